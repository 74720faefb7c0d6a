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
#include <net/if.h>
#include <openssl/sha.h>
#include <sys/utsname.h>
#include <thread>

namespace Platform
{
namespace
{

constexpr int64_t Kilobyte = 1024;
constexpr size_t IdentifierBytes = 16;

std::atomic<std::optional<NetworkReachability>> reachabilityOverride;
std::atomic<bool> loopbackCounts = false;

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
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(source.data()), source.size(), digest.data());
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
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        return NetworkReachability::NotReachable;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
    {
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const bool connected = (entry->ifa_flags & IFF_RUNNING) != 0 && (!loopback || loopbackCounts);
        reachable = reachable || (connected && (family == AF_INET || family == AF_INET6));
    }
    freeifaddrs(interfaces);
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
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
