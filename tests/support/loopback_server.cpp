/*
 * Runs an httplib server on a thread of its own, from Start until Stop or destruction.
 */
#include "tests/support/loopback_server.h"

#include <stdexcept>

namespace Testing
{

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server) : server(std::move(server)) {}

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::Start()
{
    // Binding happens before the thread starts, so Url has the real port once Start returns.
    port = server->bind_to_any_port("127.0.0.1");
    if (port < 0)
    {
        throw std::runtime_error("No loopback port is free");
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // A stop that comes before the server runs would be lost.
    while (!server->is_running())
    {
        std::this_thread::yield();
    }
}

void LoopbackServer::Stop()
{
    // A server never started, or already stopped, has no thread to join.
    if (thread.joinable())
    {
        server->stop();
        thread.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const
{
    const bool secure = dynamic_cast<httplib::SSLServer*>(server.get()) != nullptr;
    return (secure ? "https" : "http") + ("://127.0.0.1:" + std::to_string(port)) + path;
}

} // namespace Testing
