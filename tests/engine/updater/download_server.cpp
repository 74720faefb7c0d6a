/*
 * Sets up the routes of a loopback server from which a download can be resumed, refused, cut short
 * or left hanging. Each route first records its request through Seen, and those that honour ranges
 * then share one local handler, `file`. Handlers run on the server's threads, so a mutex guards
 * the records and the accepted query, while a shared future holds the hanging routes until the
 * destructor releases them.
 */
#include "tests/engine/updater/download_server.h"

namespace Testing
{

DownloadServer::DownloadServer(std::string content) : content(std::move(content))
{
    using httplib::Request;
    using httplib::Response;
    const auto file = [this](const Request& request, Response& response) {
        const std::string range = request.get_header_value("Range");
        if (!range.starts_with("bytes="))
        {
            response.set_content(this->content, "application/octet-stream");
            return;
        }
        const size_t from = std::stoul(range.substr(6));
        const size_t length = this->content.size();
        if (from >= length)
        {
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(length));
            return;
        }
        response.status = 206;
        response.set_header("Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(length - 1) + "/" +
                                                 std::to_string(length));
        response.set_content(this->content.substr(from), "application/octet-stream");
    };
    server->Get("/file", [this, file](const Request& request, Response& response) {
        Seen(request);
        file(request, response);
    });
    server->Get("/flaky", [this, file](const Request& request, Response& response) {
        Seen(request);
        // The decrement yields the old value in one atomic step: set to 2, two requests fail and
        // the third is served.
        if (failuresLeft-- > 0)
        {
            response.status = failStatus;
            return;
        }
        file(request, response);
    });
    server->Get("/signed", [this, file](const Request& request, Response& response) {
        Seen(request);
        std::unique_lock lock(mutex);
        // Any target contains the empty text, so without the first check a server that was told of
        // no query would serve everybody.
        const bool accepted = !acceptedQuery.empty() && request.target.find(acceptedQuery) != std::string::npos;
        lock.unlock();
        if (!accepted)
        {
            response.status = 403;
            return;
        }
        file(request, response);
    });
    server->Get("/whole", [this](const Request& request, Response& response) {
        Seen(request);
        response.set_content(this->content, "application/octet-stream");
    });
    server->Get("/chunked", [this](const Request& request, Response& response) {
        Seen(request);
        response.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
            sink.write(this->content.data(), this->content.size());
            sink.done();
            return true;
        });
    });
    server->Get("/missing", [this](const Request& request, Response& response) {
        Seen(request);
        response.status = 404;
        response.set_content("no such file", "text/plain");
    });
    server->Get("/forbidden", [this](const Request& request, Response& response) {
        Seen(request);
        response.status = 403;
    });
    server->Get("/silent", [this](const Request& request, Response&) {
        Seen(request);
        released.wait();
    });
    server->Get("/stall", [this](const Request& request, Response& response) {
        Seen(request);
        response.set_content_provider(4, "application/octet-stream", [this](size_t, size_t, httplib::DataSink& sink) {
            sink.write("ab", 2);
            // Four bytes were declared and two sent, so the client goes on reading; the false
            // returned after the release breaks the transfer off.
            released.wait();
            return false;
        });
    });
    server.Start();
}

DownloadServer::~DownloadServer()
{
    // Has to happen before the members go: `server` is declared last and so destroyed first, while
    // handlers may still be waiting on `released`.
    release.set_value();
}

// Has to run before the route answers, since httplib parses the ranges ahead of the handler and
// could cut the body by itself. The Range header stays in the request, so `file` can still read
// it.
void DownloadServer::Seen(const httplib::Request& request)
{
    // The routes answer ranges themselves, or ignore them, as a server of their own would.
    const_cast<httplib::Request&>(request).ranges.clear();
    const std::lock_guard lock(mutex);
    ranges.push_back(request.get_header_value("Range"));
    targets.push_back(request.target);
}

void DownloadServer::Accept(std::string query)
{
    const std::lock_guard lock(mutex);
    acceptedQuery = std::move(query);
}

std::vector<std::string> DownloadServer::Ranges() const
{
    const std::lock_guard lock(mutex);
    return ranges;
}

std::vector<std::string> DownloadServer::Targets() const
{
    const std::lock_guard lock(mutex);
    return targets;
}

} // namespace Testing
