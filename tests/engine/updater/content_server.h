/*
 * Serves bodies from an in-memory tree over loopback HTTP, so that a test can also make the
 * content host slow, failing or wrong. One catch-all route looks the path up in tables that the
 * test may change while the server runs, and a mutex guards those tables and the request log
 * between the test and the server's threads. Table keys have no leading slash: Url adds it and the
 * route strips it. PlainProvider hands out the same URLs through the IUrlProvider interface.
 */
#pragma once

#include "engine/updater/download/safe_downloader.h"
#include "tests/support/loopback_server.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Testing
{

/// A content server: a tree of paths and bodies, with statuses forced per path.
class ContentServer
{
public:
    /// What a server that misbehaves sends for a path in place of what was put there.
    struct Answer
    {
        int status = 200;
        std::string body;
        /// Such as a Location that points elsewhere.
        httplib::Headers headers;
        /// The body over and over, without a length and without an end, until the client hangs up.
        bool endless = false;
    };

    ContentServer()
    {
        server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.path.substr(1);
            // DelayOf takes the mutex itself, and the mutex is not recursive, so this has to come
            // before the lock below. Sleeping unlocked also lets other paths be answered and the
            // tables be changed meanwhile.
            if (const std::chrono::milliseconds wait = DelayOf(path); wait.count() > 0)
            {
                std::this_thread::sleep_for(wait);
            }
            const std::lock_guard lock(mutex);
            requests.push_back(path);
            // A forced status wins over a wrong answer, and that over the tree: a path that was
            // put, misanswered and forced to 503 gives a 503 without a body.
            if (const auto forced = statuses.find(path); forced != statuses.end())
            {
                response.status = forced->second;
                return;
            }
            if (const auto wrong = answers.find(path); wrong != answers.end())
            {
                return Send(wrong->second, response);
            }
            const auto found = tree.find(path);
            if (found == tree.end())
            {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
        server.Start();
    }

    void Put(const std::string& path, const std::string& body)
    {
        const std::lock_guard lock(mutex);
        tree[path] = body;
    }
    void Force(const std::string& path, std::optional<int> status)
    {
        const std::lock_guard lock(mutex);
        status ? void(statuses[path] = *status) : void(statuses.erase(path));
    }
    /// Answers `path` with `answer` until it is lifted with none.
    void Misanswer(const std::string& path, std::optional<Answer> answer)
    {
        const std::lock_guard lock(mutex);
        answer ? void(answers[path] = std::move(*answer)) : void(answers.erase(path));
    }
    /// Answers `path` only after `wait`.
    void Delay(const std::string& path, std::chrono::milliseconds wait)
    {
        const std::lock_guard lock(mutex);
        delays[path] = wait;
    }
    // Empties the log as it returns it, so a call gives only the paths logged since the call
    // before, those answered with an error included.
    std::vector<std::string> Requests()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(requests, {});
    }
    std::string Url(const std::string& path) const { return server.Url("/" + path); }

private:
    static void Send(const Answer& answer, httplib::Response& response)
    {
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers)
        {
            response.set_header(name, value);
        }
        if (!answer.endless)
        {
            response.body = answer.body;
            return;
        }
        // The provider is called again while it returns true, and sink.write returns false once
        // the client is gone, which ends the loop. The body is copied because the provider runs
        // after the handler has returned and dropped the lock, when `answers` may have changed.
        response.set_chunked_content_provider("application/octet-stream",
                                              [body = answer.body](std::size_t, httplib::DataSink& sink) {
                                                  return sink.write(body.data(), body.size());
                                              });
    }

    std::chrono::milliseconds DelayOf(const std::string& path)
    {
        const std::lock_guard lock(mutex);
        const auto found = delays.find(path);
        return found == delays.end() ? std::chrono::milliseconds(0) : found->second;
    }

    std::mutex mutex;
    std::map<std::string, std::chrono::milliseconds> delays;
    std::map<std::string, std::string> tree;
    std::map<std::string, int> statuses;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    LoopbackServer server;
};

class PlainProvider final : public OrvelEngine::UpdateSystem::IUrlProvider
{
public:
    // Keeps a reference, so the server must outlive the provider.
    explicit PlainProvider(const ContentServer& server) : server(server) {}
    std::string GetUrl(const std::string& path, bool) override { return server.Url(path); }
    void UpdatePolicy() override {}

private:
    const ContentServer& server;
};

} // namespace Testing
