#pragma once

#include "engine/core/vocabulary.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace OrvelEngine::Memory
{

/// Reads and formats memory figures, all in bytes. Usable from any thread.
class MemoryInfo
{
public:
    /// The resident size of this process; nothing when the file cannot be read or understood.
    static std::optional<std::int64_t> TryGetUsedMemory(const std::filesystem::path& statm = "/proc/self/statm");
    static std::optional<std::int64_t> TryGetFreeMemory(const std::filesystem::path& meminfo = "/proc/meminfo");

    /// "2Kib", "26.52Mib" or "1.50Gib".
    static std::string GetFormattedStr(std::int64_t value);
    /// With two decimals in every unit; nothing for 0.
    static std::optional<std::string> GetFormattedStr(std::int64_t value, std::string_view prefix);
    /// Nothing when the two values would look alike.
    static std::optional<std::string> GetChangedFormattedStr(std::int64_t value, std::int64_t prevValue,
                                                             std::string_view prefix);
    /// Cuts `value` after that many decimals.
    static float Truncate(float value, int digits);
};

} // namespace OrvelEngine::Memory
