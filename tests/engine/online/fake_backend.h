/*
 * Runs an HTTP server on the loopback and points the platform's global state at it for the length
 * of a test. A request is recorded first, then matched to a route by method and path, and the
 * route's Answer is turned into the response. Server threads and the test share the routes and the
 * records, so both are reached under one mutex. Tests set routes, start routines, step frames
 * through Finish or Run, and then read Seen.
 */
#pragma once

#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/online/services_endpoint.h"
#include "platform/os/device.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_test.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Testing
{

/// One request as the backend saw it.
struct SeenRequest
{
    std::string method;
    std::string path;
    /// The raw query, before decoding.
    std::string query;
    std::string body;
    std::multimap<std::string, std::string> headers;
    /// The path and query as they went over the wire, before decoding.
    std::string target;

    // The lookup minds letter case, since the map compares plain strings, so the name must be
    // spelled as it was received. A missing header and an empty one both give an empty string.
    std::string Header(const std::string& name) const
    {
        const auto found = headers.find(name);
        return found != headers.end() ? found->second : std::string();
    }
};

/// An answer that a route gives.
struct Answer
{
    int status = 200;
    std::string body;
    /// Declares the body encoded, whatever it is.
    std::string encoding;
    /// Sent as the "Location" header, as a redirect's.
    std::string location;
};

/// A backend on the loopback whose routes a test sets, and which records what it receives. The platform runs with a
/// network, a player id and the run's services set to it.
class BackendTest : public PlatformTest
{
protected:
    struct PlayerId final : OrvelEngine::IPlayerIdHolder
    {
        const std::string& Id() const override { return id; }
        // Public, so tests can build expected bodies from the same id that the services send.
        std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    };

    BackendTest()
    {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            // The members are set by position, so their order in SeenRequest matters here. The
            // query starts empty and is filled from the target below.
            SeenRequest seen{request.method, request.path, {}, request.body, {}};
            const auto mark = request.target.find('?');
            // For a target of "/x?a=1" this keeps "a=1"; without a question mark the query stays
            // empty.
            seen.query = mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
            seen.target = request.target;
            for (const auto& [name, value] : request.headers)
            {
                seen.headers.emplace(name, value);
            }
            // The route is copied under the lock and called after it is released. A slow route
            // then doesn't block other requests, and a route may itself call Route or Seen, which
            // would deadlock on this non-recursive mutex.
            std::function<Answer(const SeenRequest&)> route;
            {
                const std::lock_guard lock(mutex);
                // Recorded before the lookup, so a request that ends in the 404 below is seen too.
                seen_.push_back(seen);
                const auto found = routes.find(request.method + " " + request.path);
                if (found != routes.end())
                {
                    route = found->second;
                }
            }
            const Answer answer = route ? route(seen) : Answer{404, R"({"error":"not_found","message":"no route"})"};
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
            if (!answer.encoding.empty())
            {
                response.set_header("Content-Encoding", answer.encoding);
            }
            if (!answer.location.empty())
            {
                response.set_header("Location", answer.location);
            }
        };
        // The pattern matches whatever path is asked, which leaves the choice of the route to the
        // handler. The handlers are set before the server starts.
        server->Get(".*", handle);
        server->Put(".*", handle);
        server->Post(".*", handle);
        server.Start();
        OrvelEngine::Device::OverrideReachability(OrvelEngine::NetworkReachability::ReachableViaLocalAreaNetwork);
        OrvelEngine::Services::ServicesEndpoint endpoint;
        endpoint.base = server.Url();
        endpoint.signing = {{"app.merge", "6f1c2a4e-3b5d-4c7e-9a8b-1d2e3f4a5b6c"},
                            {"app.merge.dev", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"}};
        endpoint.passwordMarkers = {0x5A, 0xA5};
        endpoint.scrambleOffset = 7;
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(endpoint);
        OrvelEngine::Container::Register<OrvelEngine::IPlayerIdHolder>(playerId);
    }

    // The container, the current endpoint and the reachability are global and would otherwise
    // carry over into the next test.
    ~BackendTest() override
    {
        OrvelEngine::Container::Dispose();
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);
        OrvelEngine::Device::OverrideReachability(std::nullopt);
    }

    // Replaces an earlier route of the same key, also while the server runs. The key is the
    // method, a space and the path without its query, as in "GET /time".
    void Route(const std::string& methodAndPath, std::function<Answer(const SeenRequest&)> route)
    {
        const std::lock_guard lock(mutex);
        routes[methodAndPath] = std::move(route);
    }

    void Route(const std::string& methodAndPath, Answer answer)
    {
        Route(methodAndPath, [answer](const SeenRequest&) { return answer; });
    }

    // Returns copies, so the caller can go through them while more requests arrive. The path is
    // compared without its query and the method isn't compared at all, so a GET and a POST of one
    // path come back together.
    std::vector<SeenRequest> Seen(const std::string& path = {}) const
    {
        const std::lock_guard lock(mutex);
        std::vector<SeenRequest> found;
        for (const SeenRequest& request : seen_)
        {
            if (path.empty() || request.path == path)
            {
                found.push_back(request);
            }
        }
        return found;
    }

    /// Transfers take real time, which stepped frames do not.
    static bool Finish(const std::function<bool()>& done, int frames = 3000)
    {
        // Each round sleeps 2 ms, so the default of 3000 frames allows at least 6 s. The condition
        // is tested before a frame is stepped, and once more after the last one.
        for (int frame = 0; frame < frames && !done(); ++frame)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            StepFrames();
        }
        return done();
    }

    // Takes the routine by value, so a stored one must be moved in. Running out of frames is
    // reported as a test failure.
    template <class T>
    static T Run(Platform::Routine<T> routine)
    {
        EXPECT_TRUE(Finish([&] { return routine.IsDone(); }));
        if constexpr (!std::is_void_v<T>)
        {
            return routine.Result();
        }
    }

    // Services built on this address send paths that begin with "/prod", so their routes must be
    // set with that prefix.
    std::string Backend() const { return server.Url("/prod"); }

    LoopbackServer server;
    std::shared_ptr<PlayerId> playerId = std::make_shared<PlayerId>();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::function<Answer(const SeenRequest&)>> routes;
    std::vector<SeenRequest> seen_;
};

} // namespace Testing
