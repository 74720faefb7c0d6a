/*
 * Passes links between running copies over a Unix socket and registers the program as the
 * desktop's handler for them. Send() writes one link and a newline to the socket in the shared
 * folder. In the listening copy, Poll() accepts connections into a fixed set of slots and
 * ReadFrom() gathers the bytes of each over as many frames as it takes, then gives a complete,
 * acceptable line to the listener. Both ends apply IsAcceptable(), so neither relies on the
 * other's check. The current link is a plain variable without a lock, so it must stay on one
 * thread.
 */
#include "platform/os/launch_link.h"

#include "platform/core/console.h"
#include "platform/os/files.h"
#include "platform/os/write_steps.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform
{

namespace
{

std::string currentLink;

/// Room for a whole line and its end, and for telling a line that is too long.
constexpr std::size_t LineCapacity = LaunchLink::MaxLength + 2;
constexpr int MaxConnections = 4;
/// A peer that has not finished its line in this time is dropped.
constexpr double ConnectionTimeoutSeconds = 2;

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = socket.string();
    // A path as long as the array is refused too, since the terminating zero needs a byte: with
    // the 108 bytes that Linux has here, 107 characters is the longest path that fits.
    if (text.size() >= sizeof address.sun_path)
    {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

} // namespace

const std::string& LaunchLink::Current()
{
    return currentLink;
}

void LaunchLink::Set(std::string link)
{
    currentLink = std::move(link);
}

bool LaunchLink::IsAcceptable(std::string_view link)
{
    // The range leaves out control characters, so an acceptable link holds no newline and Send()
    // can use one to mark its end.
    return !link.empty() && link.size() <= MaxLength &&
           std::ranges::all_of(link, [](unsigned char character) { return character >= 0x20 && character < 0x7F; });
}

struct LinkListener::Connection
{
    // Negative marks a free slot. Poll() looks for that when it hands out slots, and ReadFrom()
    // sets it again when it closes one.
    int descriptor = -1;
    std::size_t length = 0;
    double openedAt = 0;
    std::array<char, LineCapacity> line{};
};

std::filesystem::path LinkListener::SocketPathIn(const std::filesystem::path& folder)
{
    return folder / "link.socket";
}

LinkListener::LinkListener(const std::filesystem::path& folder)
    : path(SocketPathIn(folder)), connections(std::make_unique<Connection[]>(MaxConnections))
{
    // Each early return below leaves `descriptor` at -1, which makes Poll() do nothing and the
    // destructor leave the socket file alone.
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address)
    {
        Console::Warning(Format("Links from other copies can't be taken: the path '{0}' is too long", path.string()));
        return;
    }
    descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
    {
        return;
    }
    // The folder is locked by this copy, so a socket left there is that of a copy that has ended.
    {
        const WriteSteps::Step step(WriteSteps::Kind::Remove, path.native());
        ::unlink(path.c_str());
    }
    // Created owner-only from the start, so that nobody else can connect in between.
    const mode_t old = ::umask(0177);
    // The mask 0177 leaves 0600 of the full 0777. It applies to the whole process, so it is put
    // back directly after the bind, whether that worked or not.
    const bool bound = [&] {
        const WriteSteps::Step step(WriteSteps::Kind::Create, path.native());
        return ::bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    }();
    ::umask(old);
    // Listening comes last: until then a connection attempt is refused, so the permissions are
    // settled before the first peer can get in.
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(descriptor, MaxConnections) != 0)
    {
        Console::Warning(Format("Links from other copies can't be taken: {0}", std::strerror(errno)));
        ::close(descriptor);
        descriptor = -1;
    }
}

LinkListener::~LinkListener()
{
    for (int i = 0; i < MaxConnections; ++i)
    {
        if (connections[i].descriptor >= 0)
        {
            ::close(connections[i].descriptor);
        }
    }
    // The file is removed only by an object that is listening on it; one whose setup failed has no
    // claim to that name.
    if (descriptor >= 0)
    {
        ::close(descriptor);
        const WriteSteps::Step step(WriteSteps::Kind::Remove, path.native());
        ::unlink(path.c_str());
    }
}

void LinkListener::SetOnLink(Callback<void(const std::string&)> listener)
{
    onLink = std::move(listener);
}

void LinkListener::Poll()
{
    if (descriptor < 0)
    {
        return;
    }
    // Asked first whether anyone is waiting: an accept that finds nobody still makes and drops a socket in the
    // kernel, and this runs every frame.
    pollfd waiting{descriptor, POLLIN, 0};
    // A timeout of 0 makes this a look, not a wait.
    const bool connecting = ::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0;
    // Takes all waiting peers in one call. The listening socket does not block, so the accept that
    // finds nobody left fails and ends the loop. An accepted socket does not inherit that mode on
    // Linux, hence the flag here: without it a silent peer would stop the frame in ReadFrom().
    for (int accepted = connecting ? ::accept4(descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC) : -1;
         accepted >= 0; accepted = ::accept4(descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC))
    {
        Connection* free = nullptr;
        for (int i = 0; i < MaxConnections && !free; ++i)
        {
            free = connections[i].descriptor < 0 ? &connections[i] : nullptr;
        }
        // With all four slots taken, a fifth peer is closed at once instead of waiting for a slot.
        if (!free)
        {
            ::close(accepted);
            continue;
        }
        free->descriptor = accepted;
        free->length = 0;
        free->openedAt = Clock::HardwareSeconds();
    }
    // Runs even when nobody new connected, because earlier peers may have sent more or run out of
    // time. A peer accepted just above is read in the same call.
    for (int i = 0; i < MaxConnections; ++i)
    {
        if (connections[i].descriptor >= 0)
        {
            ReadFrom(connections[i]);
        }
    }
}

void LinkListener::ReadFrom(Connection& connection)
{
    // Closes the connection and frees its slot. An empty refusal means success and logs nothing.
    const auto finish = [&connection](std::string_view refusal) {
        if (!refusal.empty())
        {
            Console::Warning(Format("Refused a link from another copy: {0}", refusal));
        }
        ::close(connection.descriptor);
        connection.descriptor = -1;
    };
    // Loops until the socket has no more to give, the line ends or the buffer is full.
    while (connection.length < LineCapacity)
    {
        const ssize_t count =
            ::read(connection.descriptor, connection.line.data() + connection.length, LineCapacity - connection.length);
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            // Nothing to read for now: the part received so far stays in the slot for the next
            // Poll(). The age counts from the accept, not from the last byte, so a peer can't
            // extend its time by sending slowly.
            if (Clock::HardwareSeconds() - connection.openedAt > ConnectionTimeoutSeconds)
            {
                finish("it did not arrive in time");
            }
            return;
        }
        // Zero means that the peer closed its side before sending a newline; what it did send is
        // dropped.
        if (count <= 0)
        {
            finish("the line has no end");
            return;
        }
        // Only the new bytes are searched, since an earlier newline would have ended the
        // connection. After "mg:a", a read of "b\n" has start 4 and length 6, finds the end at 5
        // and yields "mg:ab".
        const std::size_t start = connection.length;
        connection.length += static_cast<std::size_t>(count);
        const std::string_view received(connection.line.data(), connection.length);
        if (const std::size_t end = received.find('\n', start); end != std::string_view::npos)
        {
            if (!LaunchLink::IsAcceptable(received.substr(0, end)))
            {
                finish("not one line of at most 4 KiB of printable text");
                return;
            }
            // Copied out of the slot and the slot freed before the listener runs, so the
            // listener's argument does not depend on a buffer that another connection may take
            // over. Bytes after the newline are ignored.
            const std::string link(received.substr(0, end));
            finish({});
            onLink(link);
            return;
        }
    }
    // Reached with 4098 bytes and no newline. A longest link takes 4097 with its newline, so it
    // can't end up here.
    finish("longer than 4 KiB");
}

bool LinkListener::Send(const std::filesystem::path& folder, std::string_view link)
{
    const std::optional<sockaddr_un> address = AddressOf(SocketPathIn(folder));
    if (!LaunchLink::IsAcceptable(link) || !address)
    {
        return false;
    }
    // Blocking, unlike the listener's sockets: the sending copy has no frames to keep up.
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
    {
        return false;
    }
    bool sent = ::connect(connection, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    const std::string line = std::string(link) + '\n';
    // A send may take just part of the line, so the rest is offered again. MSG_NOSIGNAL turns a
    // peer that has closed into an error; otherwise SIGPIPE would end this process.
    for (std::size_t written = 0; sent && written < line.size();)
    {
        const ssize_t count = ::send(connection, line.data() + written, line.size() - written, MSG_NOSIGNAL);
        sent = count > 0;
        written += sent ? static_cast<std::size_t>(count) : 0;
    }
    ::close(connection);
    // True means that the system took the whole line, not that the other copy has read or accepted
    // it.
    return sent;
}

std::filesystem::path LinkHandlerRegistration::EntryPath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME. With neither usable the path is
    // empty, which callers must check before they write or remove anything.
    const std::filesystem::path base = dataHome && dataHome[0] == '/' ? std::filesystem::path(dataHome)
                                       : home                         ? std::filesystem::path(home) / ".local/share"
                                                                      : std::filesystem::path();
    return base.empty() ? base : base / "applications" / EntryName;
}

std::string LinkHandlerRegistration::EntryText(const std::filesystem::path& program,
                                               const std::filesystem::path& dataFolder)
{
    // Arguments of Exec are quoted, with the characters that quoting leaves special escaped.
    const auto quote = [](const std::string& text) {
        std::string quoted = "\"";
        for (const char character : text)
        {
            if (character == '"' || character == '`' || character == '$' || character == '\\')
            {
                quoted += "\\\\";
            }
            // A percent sign starts a field code in Exec, so a literal one is doubled:
            // "/opt/50%/game" is written as "/opt/50%%/game".
            quoted += character == '%' ? std::string("%%") : std::string(1, character);
        }
        return quoted + "\"";
    };
    std::string exec = quote(program.string());
    if (!dataFolder.empty())
    {
        exec += " --data-dir " + quote(dataFolder.string());
    }
    // "%u" is added outside quote(), which would double its percent sign; the desktop puts the
    // link in its place.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Orvel Merge\n"
           "NoDisplay=true\n"
           "MimeType=x-scheme-handler/mg;\n"
           "Exec=" +
           exec + " --link %u\n";
}

bool LinkHandlerRegistration::Register(const std::filesystem::path& program, const std::filesystem::path& dataFolder)
{
    const std::filesystem::path entry = EntryPath();
    if (entry.empty())
    {
        Console::Warning("No applications folder to write the link handler into");
        return false;
    }
    // The entry has to exist before xdg-mime is told to make it the default.
    if (const Result<> written = Files::WriteAtomically(entry, EntryText(program, dataFolder)); !written)
    {
        Console::Warning(written.Error());
        return false;
    }
    // Kept as mutable strings because the spawn call takes char* arguments; the list must end in a
    // null pointer. No shell is involved, so nothing here needs quoting.
    std::array<std::string, 4> words = {"xdg-mime", "default", EntryName, "x-scheme-handler/mg"};
    std::array<char*, 5> arguments = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    pid_t child = 0;
    int status = 0;
    // Waits for xdg-mime to end, which also reaps the child. Success needs a normal exit with
    // status 0; on failure the entry stays written although the result is false.
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        Console::Warning("Wrote the link handler, but xdg-mime could not make it the default");
        return false;
    }
    return true;
}

bool LinkHandlerRegistration::Unregister()
{
    const std::filesystem::path entry = EntryPath();
    // With no applications folder the result is false; an entry that was never written counts as
    // removed.
    return !entry.empty() && Files::Remove(entry);
}

} // namespace Platform
