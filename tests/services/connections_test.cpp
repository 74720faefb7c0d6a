/*
 * Talks to the services over raw sockets to check two limits the fixture sets: a request has to be
 * complete within 800 ms, and one address may hold three connections at a time. Connect opens a
 * socket and leaves it to the fixture, and ClosedWithin watches it for the moment the services
 * hang up.
 */
#include "tests/services/services_test.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

class ConnectionsTest : public Testing::ServicesTest
{
protected:
    ConnectionsTest()
        : ServicesTest(
              Services::Options{.connections = {.requestDeadline = std::chrono::milliseconds(800), .perAddress = 3}})
    {
    }

    // Closes the sockets even when an assertion ended the test early. A test must not close one
    // itself, or its number would be closed twice.
    ~ConnectionsTest() override
    {
        for (int socket : sockets)
        {
            ::close(socket);
        }
    }

    int Connect()
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(services.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        sockets.push_back(socket);
        return socket;
    }

    /// Whether the services close the connection within `time`, while it sends a byte of a request head that never
    /// ends every tenth of a second.
    static bool ClosedWithin(int socket, std::chrono::milliseconds time, bool trickle)
    {
        const Clock::time_point until = Clock::now() + time;
        while (Clock::now() < until)
        {
            // Without MSG_NOSIGNAL, sending on a closed connection would raise SIGPIPE and end the
            // test process.
            if (trickle && ::send(socket, "x", 1, MSG_NOSIGNAL) != 1)
            {
                return true;
            }
            pollfd watch{socket, POLLIN, 0};
            char byte = 0;
            // A readable socket that yields no byte has been closed or reset, while a byte that
            // does arrive is dropped and the wait goes on. The poll of up to 100 ms also sets the
            // pace of the trickle.
            if (::poll(&watch, 1, 100) > 0 && ::recv(socket, &byte, 1, MSG_DONTWAIT) <= 0)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<int> sockets;
};

TEST_F(ConnectionsTest, ASlowClientIsCutAtTheDeadlineHoweverItSpacesItsBytes)
{
    const int slow = Connect();
    // The request line is complete, but the blank line that ends a head never comes.
    ASSERT_EQ(::send(slow, "GET /time HTTP/1.1\r\n", 20, MSG_NOSIGNAL), 20);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(ClosedWithin(slow, std::chrono::milliseconds(500), true)) << "not before the deadline";
    // The first wait ended 300 ms before the deadline and this one runs past it. A deadline that
    // each byte renewed would never be reached here.
    EXPECT_TRUE(ClosedWithin(slow, std::chrono::seconds(3), true));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(Get("/time").status, 200);
}

TEST_F(ConnectionsTest, OneAddressHoldsAtMostItsShareOfConnections)
{
    for (int i = 0; i < 3; ++i)
    {
        Connect();
    }
    // The services take the three before the fourth comes.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(500);
    while (services.OpenConnections() < 3 && Clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(services.OpenConnections(), 3);
    EXPECT_TRUE(ClosedWithin(Connect(), std::chrono::milliseconds(300), false)) << "the fourth is closed at once";
    // This request comes from the same loopback address and so counts against the same share.
    EXPECT_NE(Get("/time").status, 200) << "as is a request beside them";

    // The first three sockets are the ones that were let in; the refused fourth stands after them.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(ClosedWithin(sockets[i], std::chrono::seconds(3), false)) << "idle ones go at the deadline";
    }
    EXPECT_EQ(Get("/time").status, 200);
}

} // namespace
