#pragma once

#include "tests/support/loopback_server.h"

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace Testing
{

/// A loopback server for the downloaders: "/file" serves `content` and honours "Range: bytes=N-", "/whole" ignores
/// ranges, "/chunked" sends `content` without a length, "/missing" is a 404, "/forbidden" a 403, "/silent" never
/// answers and "/stall" sends two bytes of four, both until the server goes; "/flaky" and "/signed" as below.
class DownloadServer
{
public:
    explicit DownloadServer(std::string content);
    ~DownloadServer();

    std::string Url(const std::string& path) const { return server.Url(path); }
    /// The Range headers of the requests so far, "" for none.
    std::vector<std::string> Ranges() const;
    /// The targets requested so far, with their queries.
    std::vector<std::string> Targets() const;
    int Requests() const { return static_cast<int>(Ranges().size()); }

    std::string content;
    /// "/flaky" answers `failStatus` this many times, then serves like "/file".
    std::atomic<int> failuresLeft = 0;
    std::atomic<int> failStatus = 500;
    /// "/signed" serves only a query that holds this text, and is a 403 otherwise.
    void Accept(std::string query);

private:
    void Seen(const httplib::Request& request);

    mutable std::mutex mutex;
    std::vector<std::string> ranges;
    std::vector<std::string> targets;
    std::string acceptedQuery;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future();
    LoopbackServer server;
};

} // namespace Testing
