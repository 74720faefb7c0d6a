// Clients that hold connections open by sending a request a byte at a time, as a crowd of slow or hostile ones would.
#include "tools/load/load.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Load
{

namespace
{

int Connect(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
    {
        return socket;
    }
    if (socket >= 0)
    {
        ::close(socket);
    }
    return -1;
}

/// Whether the services closed the connection: it reads as ended, or a send fails.
bool Closed(int socket)
{
    pollfd watch{socket, POLLIN, 0};
    if (::poll(&watch, 1, 0) > 0)
    {
        char byte = 0;
        return ::recv(socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }
    return false;
}

} // namespace

SlowFigures RunSlowClients(int port, int clients, std::chrono::milliseconds spacing, Clock::time_point deadline)
{
    // A head that never ends, since no blank line follows it.
    static constexpr std::string_view head = "GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    std::mutex mutex;
    SlowFigures figures;
    {
        std::vector<std::jthread> threads;
        for (int client = 0; client < clients; ++client)
        {
            threads.emplace_back([&, client] {
                // Spread over one spacing, so that the clients do not all send at once.
                std::this_thread::sleep_for(spacing * client / std::max(clients, 1));
                while (Clock::now() < deadline)
                {
                    const int socket = Connect(port);
                    if (socket < 0)
                    {
                        std::this_thread::sleep_for(spacing);
                        continue;
                    }
                    const Clock::time_point opened = Clock::now();
                    bool cut = false;
                    for (std::size_t sent = 0; Clock::now() < deadline && !cut; ++sent)
                    {
                        const char byte = sent < head.size() ? head[sent] : 'z';
                        cut = ::send(socket, &byte, 1, MSG_NOSIGNAL) != 1 || Closed(socket);
                        if (!cut)
                        {
                            std::this_thread::sleep_for(spacing);
                        }
                    }
                    const double held = std::chrono::duration<double>(Clock::now() - opened).count();
                    ::close(socket);
                    std::lock_guard lock(mutex);
                    ++figures.connections;
                    if (cut)
                    {
                        ++figures.cut;
                        figures.longestHeldSeconds = std::max(figures.longestHeldSeconds, held);
                    }
                }
            });
        }
    }
    return figures;
}

} // namespace Load
