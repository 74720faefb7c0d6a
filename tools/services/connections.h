#pragma once

#include "tools/services/local_services.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <httplib.h>
#include <list>
#include <map>
#include <mutex>
#include <thread>

namespace Services
{

/// The HTTP server the services listen with. A slow client cannot hold a thread for longer than the request deadline,
/// however it spaces its bytes, and the threads grow with the connections, so that a crowd of slow clients leaves
/// threads for everyone else.
class GuardedHttpServer final : public httplib::Server
{
public:
    explicit GuardedHttpServer(ConnectionLimits limits);
    ~GuardedHttpServer() override;

    /// The request on this thread's connection has been read whole: the deadline no longer runs for it.
    static void RequestRead();
    /// Ends the connections whose request is still being read, as a stop does.
    void CutReading();
    /// The most connections that were open at once.
    int MostOpen() const;
    /// The connections open now, counted against their addresses' share.
    int Open() const;

private:
    struct Connection
    {
        /// A copy of the socket's descriptor, so that the number is not reused while the deadline can still cut it.
        int socket = -1;
        std::chrono::steady_clock::time_point deadline;
        bool armed = true;
        std::string address;
    };

    bool process_and_close_socket(socket_t sock) override;
    void Watch();
    void Arm(Connection& connection);

    ConnectionLimits limits;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::list<Connection> open;
    std::map<std::string, int> perAddress;
    int mostOpen = 0;
    bool stopping = false;
    std::thread watcher;
};

/// Serves each job on a thread of its own: an idle thread where there is one, else a new one up to the limit, past
/// which jobs wait. Threads beyond the first few end after a while without work.
class GrowingThreadPool final : public httplib::TaskQueue
{
public:
    explicit GrowingThreadPool(int mostThreads);
    ~GrowingThreadPool() override;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

private:
    void Work();

    int mostThreads;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::list<std::thread> threads;
    std::list<std::thread::id> finished;
    int idle = 0;
    bool stopping = false;
};

} // namespace Services
