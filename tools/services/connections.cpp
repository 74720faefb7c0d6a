/*
 * Serves each accepted socket on a pool thread, while a watcher thread shuts down connections
 * whose request is not read in time. A job from the pool reaches process_and_close_socket, which
 * counts the socket against its address, arms a deadline and passes it to the library. A
 * thread-local function then disarms the deadline when RequestRead is called and arms it again
 * after each answer. RequestRead must therefore run on the thread that serves the connection. One
 * mutex guards the connections, counts and deadlines; the pool has its own.
 */
#include "tools/services/connections.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The library's own body of the hook below. Its header declares it private, but the library exports it, and a
// subclass that sees each accepted socket must hand the socket on to it.
bool ServeHttpSocket(httplib::Server* server, int socket) __asm__("_ZN7httplib6Server24process_and_close_socketEi");

namespace Services
{

namespace
{

/// What this thread serves, while it serves a connection.
thread_local std::function<void(bool reading)> currentConnection;

constexpr int keptThreads = 16;
constexpr auto idleThreadLife = std::chrono::seconds(5);

// The port is left out, so all connections from one address share one count.
std::string PeerAddress(int socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        return {};
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
    {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof(text));
    }
    else if (address.ss_family == AF_INET6)
    {
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof(text));
    }
    return text;
}

} // namespace

// The watcher starts here and uses the other members at once, so it must stay the last one
// declared.
GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits(limits), watcher([this] { Watch(); })
{
    new_task_queue = [mostThreads = limits.mostThreads] { return new GrowingThreadPool(mostThreads); };
    // The logger runs once an answer has gone out: the next request on the connection has a deadline of its own,
    // which the keep-alive wait for it counts towards.
    set_logger([](const httplib::Request&, const httplib::Response&) {
        if (currentConnection)
        {
            currentConnection(true);
        }
    });
}

// The flag is set under the mutex so that the watcher cannot miss it between its check and its
// wait. The join comes before the members it uses are destroyed.
GuardedHttpServer::~GuardedHttpServer()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    watcher.join();
}

void GuardedHttpServer::RequestRead()
{
    if (currentConnection)
    {
        currentConnection(false);
    }
}

// Connections waiting for their next request are armed too and are cut as well; a request already
// read is left to finish.
void GuardedHttpServer::CutReading()
{
    std::lock_guard lock(mutex);
    for (Connection& connection : open)
    {
        if (connection.armed)
        {
            ::shutdown(connection.socket, SHUT_RDWR);
            connection.armed = false;
        }
    }
}

int GuardedHttpServer::MostOpen() const
{
    std::lock_guard lock(mutex);
    return mostOpen;
}

int GuardedHttpServer::Open() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(open.size());
}

// The caller must hold the mutex. The watcher is woken because the new deadline may come before
// the moment it sleeps until.
void GuardedHttpServer::Arm(Connection& connection)
{
    connection.deadline = std::chrono::steady_clock::now() + limits.requestDeadline;
    connection.armed = true;
    wake.notify_all();
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    std::list<Connection>::iterator connection;
    {
        std::lock_guard lock(mutex);
        std::string address = PeerAddress(sock);
        int& fromAddress = perAddress[address];
        // With a limit of 8, a ninth connection from the same address is closed without an answer.
        if (fromAddress >= limits.perAddress)
        {
            ::shutdown(sock, SHUT_RDWR);
            ::close(sock);
            return false;
        }
        ++fromAddress;
        // The function below keeps this iterator while other threads add and remove connections,
        // which a list allows.
        connection = open.insert(open.end(), Connection{.socket = ::dup(sock), .address = std::move(address)});
        Arm(*connection);
        mostOpen = std::max(mostOpen, static_cast<int>(open.size()));
    }
    currentConnection = [this, connection](bool reading) {
        std::lock_guard lock(mutex);
        if (reading)
        {
            Arm(*connection);
        }
        else
        {
            connection->armed = false;
        }
    };
    // Runs without the mutex, since the function set above takes it during the call.
    const bool served = ServeHttpSocket(this, sock);
    // Cleared before the entry is erased, or the thread would keep an iterator to a connection
    // that is gone.
    currentConnection = nullptr;
    std::lock_guard lock(mutex);
    if (connection->socket >= 0)
    {
        ::close(connection->socket);
    }
    // Entries that reach zero are removed, so the map holds no address for longer than its
    // connections last.
    if (--perAddress[connection->address] == 0)
    {
        perAddress.erase(connection->address);
    }
    open.erase(connection);
    return served;
}

// Holds the mutex except while it waits, so no connection can be erased during a pass over the
// list.
void GuardedHttpServer::Watch()
{
    std::unique_lock lock(mutex);
    while (!stopping)
    {
        // Sleeps a second at most, or less when a deadline is nearer: one 300 ms away wakes it
        // then.
        auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        const auto now = std::chrono::steady_clock::now();
        for (Connection& connection : open)
        {
            if (!connection.armed)
            {
                continue;
            }
            if (connection.deadline <= now)
            {
                // Ends the reads of the thread that serves it, which then closes the connection.
                ::shutdown(connection.socket, SHUT_RDWR);
                connection.armed = false;
            }
            else
            {
                next = std::min(next, connection.deadline);
            }
        }
        wake.wait_until(lock, next);
    }
}

GrowingThreadPool::GrowingThreadPool(int mostThreads) : mostThreads(mostThreads) {}

GrowingThreadPool::~GrowingThreadPool()
{
    shutdown();
}

// Threads that ended are joined here first, as a thread cannot join itself. They listed their ids
// under the mutex and need it no more, so joining while holding it cannot block on them.
void GrowingThreadPool::enqueue(std::function<void()> job)
{
    std::lock_guard lock(mutex);
    for (std::thread::id id : finished)
    {
        auto thread =
            std::find_if(threads.begin(), threads.end(), [id](const std::thread& t) { return t.get_id() == id; });
        if (thread != threads.end())
        {
            thread->join();
            threads.erase(thread);
        }
    }
    finished.clear();
    jobs.push_back(std::move(job));
    // Compared with the waiting jobs, not with zero: if one thread is idle but has not yet taken
    // its job, a second job makes 1 < 2 and starts another thread.
    if (idle < static_cast<int>(jobs.size()) && static_cast<int>(threads.size()) < mostThreads)
    {
        threads.emplace_back([this] { Work(); });
        // Counted as idle until it takes its first job, so that the next job does not start another one for it.
        ++idle;
    }
    wake.notify_one();
}

// The threads are joined outside the mutex, because they need it to finish. A second call, as from
// the destructor, finds no threads left to join.
void GrowingThreadPool::shutdown()
{
    std::list<std::thread> ending;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        ending.swap(threads);
    }
    wake.notify_all();
    for (std::thread& thread : ending)
    {
        thread.join();
    }
}

// The mutex is held except while waiting or running a job. A thread counts as idle from its
// creation on, apart from the time it spends in a job.
void GrowingThreadPool::Work()
{
    std::unique_lock lock(mutex);
    while (true)
    {
        if (jobs.empty() && !stopping)
        {
            const bool woke = wake.wait_for(lock, idleThreadLife, [this] { return !jobs.empty() || stopping; });
            if (!woke && static_cast<int>(threads.size()) > keptThreads)
            {
                --idle;
                finished.push_back(std::this_thread::get_id());
                return;
            }
            continue;
        }
        // Reached only when stopping with the queue empty, so jobs already queued are still run
        // before the threads end.
        if (jobs.empty())
        {
            --idle;
            return;
        }
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        --idle;
        // Released so that other threads can queue and take jobs while this one runs.
        lock.unlock();
        job();
        lock.lock();
        ++idle;
    }
}

} // namespace Services
