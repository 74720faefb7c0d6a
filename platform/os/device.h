#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform
{

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// Facts about the machine the game runs on.
class Device
{
public:
    /// The host name.
    static std::string Name();
    static std::string Model();
    /// "Desktop".
    static std::string TypeName();
    /// Such as "Debian GNU/Linux 12 (bookworm), Linux 6.1.0 x86_64".
    static std::string OperatingSystem();
    /// 32 hexadecimal digits, stable for this machine and of no use to other applications.
    static std::string UniqueIdentifier();

    static std::string ProcessorType();
    static int ProcessorCount();
    static int SystemMemoryMegabytes();
    static int64_t AvailableMemoryBytes();
    /// The resident size of this process.
    static int64_t UsedMemoryBytes();
    static int64_t MemoryPageBytes();
    /// Bytes available on the storage of the data folder; -1 when unknown.
    static int64_t FreeStorageBytes();

    /// The user's locale from the environment, such as "pt_BR"; "en_US" when none is set.
    static std::string Locale();
    /// The locale's two parts: "pt" and "BR". The country may be empty.
    static std::string LanguageCode();
    static std::string CountryCode();

    /// Whether a network interface is up. It says nothing about the internet behind it.
    static NetworkReachability Reachability();
    /// Makes Reachability give a fixed answer, or the real one again.
    static void OverrideReachability(std::optional<NetworkReachability> reachability);
    /// Lets an interface on the loopback count, for a run whose services are on this machine.
    static void CountLoopback(bool counts);
};

} // namespace Platform
