#include "platform/os/device.h"

#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <openssl/sha.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace Platform
{
namespace
{

constexpr int64_t Kilobyte = 1024;
constexpr size_t IdentifierBytes = 16;

std::atomic<std::optional<NetworkReachability>> reachabilityOverride;
std::atomic<bool> loopbackCounts = false;

/// Whether a link with these flags carries traffic off the machine, or counts as if it did.
bool Connects(unsigned flags)
{
    const bool loopback = (flags & IFF_LOOPBACK) != 0;
    return (flags & IFF_RUNNING) != 0 && (!loopback || loopbackCounts);
}

/// Asks the kernel's routing socket for every link or address and hands each answer to `visit`. The answers are
/// read into a buffer on the stack: the check runs once a second on the game's thread and takes nothing from the
/// heap. False when the socket would not answer in full.
template <class Visit>
bool DumpRoutes(int socket, std::uint16_t type, std::uint32_t sequence, Visit visit)
{
    // A link request and an address request begin alike; their family, AF_UNSPEC, asks for all.
    struct
    {
        nlmsghdr header;
        ifinfomsg body;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(type == RTM_GETLINK ? sizeof(ifinfomsg) : sizeof(ifaddrmsg));
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(socket, &request, request.header.nlmsg_len, 0, reinterpret_cast<const sockaddr*>(&kernel),
               sizeof kernel) < 0)
    {
        return false;
    }
    alignas(nlmsghdr) std::array<char, 32768> answer;
    while (true)
    {
        const ssize_t received = recv(socket, answer.data(), answer.size(), 0);
        if (received <= 0)
        {
            return false;
        }
        auto left = static_cast<unsigned>(received);
        for (auto* message = reinterpret_cast<nlmsghdr*>(answer.data()); NLMSG_OK(message, left);
             message = NLMSG_NEXT(message, left))
        {
            if (message->nlmsg_seq != sequence)
            {
                continue;
            }
            if (message->nlmsg_type == NLMSG_DONE)
            {
                return true;
            }
            if (message->nlmsg_type == NLMSG_ERROR || (message->nlmsg_flags & NLM_F_DUMP_INTR) != 0)
            {
                return false;
            }
            visit(*message);
        }
    }
}

/// Reachability as the kernel's routing socket tells it; nothing when the socket cannot be used.
std::optional<bool> ReachableByRoutes()
{
    const int routes = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (routes < 0)
    {
        return std::nullopt;
    }
    // Links by index; a machine with more is judged the other way.
    constexpr std::size_t MostLinks = 256;
    std::array<std::pair<int, unsigned>, MostLinks> links{};
    std::size_t linkCount = 0;
    bool complete = true;
    static std::atomic<std::uint32_t> sequence = 0;
    bool reachable = false;
    const auto onLink = [&](const nlmsghdr& message) {
        if (message.nlmsg_type != RTM_NEWLINK)
        {
            return;
        }
        if (linkCount == MostLinks)
        {
            complete = false;
            return;
        }
        const auto* link = static_cast<const ifinfomsg*>(NLMSG_DATA(&message));
        links[linkCount++] = {link->ifi_index, link->ifi_flags};
    };
    const auto onAddress = [&](const nlmsghdr& message) {
        const auto* address = static_cast<const ifaddrmsg*>(NLMSG_DATA(&message));
        if (message.nlmsg_type != RTM_NEWADDR || (address->ifa_family != AF_INET && address->ifa_family != AF_INET6))
        {
            return;
        }
        const auto* end = links.cbegin() + linkCount;
        const auto* link = std::find_if(links.cbegin(), end, [&](const auto& entry) {
            return entry.first == static_cast<int>(address->ifa_index);
        });
        reachable = reachable || (link != end && Connects(link->second));
    };
    // The kernel answers at once; a second is for a socket that somehow never does.
    const timeval patience{.tv_sec = 1, .tv_usec = 0};
    setsockopt(routes, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const bool answered = DumpRoutes(routes, RTM_GETLINK, ++sequence, onLink) && complete &&
                          DumpRoutes(routes, RTM_GETADDR, ++sequence, onAddress);
    close(routes);
    return answered ? std::optional(reachable) : std::nullopt;
}

std::string ReadTrimmed(const char* file)
{
    return std::string(Strings::Trim(Files::ReadText(file).ValueOr({})));
}

/// The value of a "key: value" or "key=value" line.
std::string ReadField(const char* file, std::string_view key)
{
    for (const std::string& line : Strings::SplitLines(ReadTrimmed(file)))
    {
        if (line.starts_with(key))
        {
            return std::string(Strings::Trim(std::string_view(line).substr(key.size()), " \t:=\""));
        }
    }
    return {};
}

int64_t ReadKilobytesField(const char* file, std::string_view key)
{
    return std::atoll(ReadField(file, key).c_str()) * Kilobyte;
}

utsname SystemName()
{
    utsname name{};
    uname(&name);
    return name;
}

} // namespace

std::string Device::Name()
{
    return SystemName().nodename;
}

std::string Device::Model()
{
    const std::string model = ReadTrimmed("/sys/class/dmi/id/product_name");
    return model.empty() ? "PC" : model;
}

std::string Device::TypeName()
{
    return "Desktop";
}

std::string Device::OperatingSystem()
{
    const utsname name = SystemName();
    const std::string distribution = ReadField("/etc/os-release", "PRETTY_NAME");
    return fmt::format("{}{}{} {} {}", distribution, distribution.empty() ? "" : ", ", name.sysname, name.release,
                       name.machine);
}

std::string Device::UniqueIdentifier()
{
    // The machine id must not leave the machine, so it is hashed with a text of our own.
    const std::string machineId = ReadTrimmed("/etc/machine-id");
    const std::string source = "orvel-device:" + (machineId.empty() ? Name() : machineId);
    // The digest's own functions: the one-call form goes through the library's general interface, whose first use
    // loads its configuration and providers, some 2 MiB held for the run, for these few bytes at the launch.
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256_CTX context;
    SHA256_Init(&context);
    SHA256_Update(&context, source.data(), source.size());
    SHA256_Final(digest.data(), &context);
    return Strings::ToHex(std::span(digest).first(IdentifierBytes));
}

std::string Device::ProcessorType()
{
    const std::string model = ReadField("/proc/cpuinfo", "model name");
    return model.empty() ? std::string(SystemName().machine) : model;
}

int Device::ProcessorCount()
{
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int Device::SystemMemoryMegabytes()
{
    return static_cast<int>(ReadKilobytesField("/proc/meminfo", "MemTotal") / (Kilobyte * Kilobyte));
}

int64_t Device::AvailableMemoryBytes()
{
    return ReadKilobytesField("/proc/meminfo", "MemAvailable");
}

int64_t Device::UsedMemoryBytes()
{
    return ReadKilobytesField("/proc/self/status", "VmRSS");
}

int64_t Device::MemoryPageBytes()
{
    return sysconf(_SC_PAGESIZE);
}

int64_t Device::FreeStorageBytes()
{
    return Files::FreeSpace(Folders::Data()).value_or(-1);
}

std::string Device::Locale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0')
        {
            continue;
        }
        const std::string_view setting = value;
        const std::string_view locale = setting.substr(0, setting.find_first_of(".@"));
        if (locale != "C" && locale != "POSIX")
        {
            return std::string(locale);
        }
        break;
    }
    return "en_US";
}

std::string Device::LanguageCode()
{
    return Strings::Split(Locale(), '_').front();
}

std::string Device::CountryCode()
{
    const std::vector<std::string> parts = Strings::Split(Locale(), '_');
    return parts.size() > 1 ? parts[1] : std::string();
}

NetworkReachability Device::Reachability()
{
    if (const auto fixed = reachabilityOverride.load())
    {
        return *fixed;
    }
    const auto connects = [](bool reachable) {
        return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    };
    if (const auto byRoutes = ReachableByRoutes())
    {
        return connects(*byRoutes);
    }
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        reachable = reachable || (Connects(entry->ifa_flags) && (family == AF_INET || family == AF_INET6));
    }
    freeifaddrs(interfaces);
    return connects(reachable);
}

void Device::CountLoopback(bool counts)
{
    loopbackCounts = counts;
}

void Device::OverrideReachability(std::optional<NetworkReachability> reachability)
{
    reachabilityOverride = reachability;
}

} // namespace Platform
