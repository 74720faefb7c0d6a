#pragma once

#include <httplib.h>
#include <memory>
#include <string>
#include <thread>

namespace Testing
{

/// A real HTTP server on a free loopback port. Add its routes, then call Start. Handlers run on other threads.
class LoopbackServer
{
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>());
    ~LoopbackServer();

    httplib::Server* operator->() const { return server.get(); }
    void Start();
    /// Afterwards, connections to the address are refused.
    void Stop();

    /// "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path = {}) const;

private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

} // namespace Testing
