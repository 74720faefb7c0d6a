/*
 * Tests how a second copy of the program hands a link to the running one over a Unix socket, and
 * the text of the entry that registers the link scheme. The listener's callback appends to
 * `received` when Poll runs, so checks on it come after a Poll. Write goes around
 * LinkListener::Send, to try the receiving side's own checks.
 */
#include "platform/os/files.h"
#include "platform/os/launch_link.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace Platform
{
namespace
{

class LinkListenerTest : public Testing::PlatformTest
{
protected:
    LinkListenerTest()
    {
        listener.SetOnLink([this](const std::string& link) { received.push_back(link); });
    }

    /// Connects and writes `bytes` as they are, then closes.
    bool Write(const std::string& bytes) const
    {
        const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroed, so that the path copied in below is followed by a null byte.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = listener.SocketPath().string();
        std::copy(path.begin(), path.end(), address.sun_path);
        // MSG_NOSIGNAL makes a closed connection a failed send; without it, SIGPIPE would end the
        // test process.
        const bool sent =
            connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
        close(connection);
        return sent;
    }

    LinkListener listener{dataFolder.Path()};
    std::vector<std::string> received;
};

TEST_F(LinkListenerTest, ASecondCopyHandsOverOneLineThroughASocketOnlyItsOwnerCanReach)
{
    ASSERT_TRUE(listener.IsListening());
    struct stat status{};
    ASSERT_EQ(stat(listener.SocketPath().c_str(), &status), 0);
    // st_mode also holds the file's type, so the mask keeps just the permission bits.
    EXPECT_EQ(status.st_mode & 0777, 0600);

    // Succeeds before Poll has run: the sender does not wait for the link to be handled.
    EXPECT_TRUE(LinkListener::Send(dataFolder.Path(), "mg://n_gift?dt=20260601120000&gold=5"));
    listener.Poll();
    EXPECT_THAT(received, testing::ElementsAre("mg://n_gift?dt=20260601120000&gold=5"));
    EXPECT_FALSE(LinkListener::Send(dataFolder.Path(), "two\nlines")) << "the sender checks too";
    EXPECT_FALSE(LinkListener::Send(dataFolder.Path() / "elsewhere", "mg://n_x")) << "nobody listens there";
}

TEST_F(LinkListenerTest, WhatIsNoLineOfPrintableTextUpTo4KiBIsDropped)
{
    // In turn: a control character, one byte over the limit, too long with no end, a short text
    // with no end, and an empty line.
    for (const std::string& bytes : {std::string("mg://n_a\x01\n"), std::string(4097, 'a') + "\n",
                                     std::string(5000, 'a'), std::string("no end"), std::string("\n")})
    {
        ASSERT_TRUE(Write(bytes));
        listener.Poll();
    }
    // Exactly at the limit, as the line's end does not count. It also shows that the listener
    // still works after the five bad inputs.
    ASSERT_TRUE(Write(std::string(4096, 'b') + "\n"));
    listener.Poll();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], std::string(4096, 'b'));
}

TEST(LinkHandlerRegistration, TheEntryQuotesTheProgramAndHandsTheLinkOn)
{
    const std::string entry = LinkHandlerRegistration::EntryText("/opt/my \"game\"/orvel-merge", "/home/a/data 100%");
    EXPECT_THAT(entry, testing::HasSubstr("MimeType=x-scheme-handler/mg;\n"));
    // A quote in the path gets two backslashes and a percent sign is doubled, so that the one real
    // placeholder is the %u that stands for the link.
    EXPECT_THAT(entry, testing::HasSubstr(
                           R"(Exec="/opt/my \\"game\\"/orvel-merge" --data-dir "/home/a/data 100%%" --link %u)"));
}

} // namespace
} // namespace Platform
