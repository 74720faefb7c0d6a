/*
 * Reads memory figures from Linux proc files and turns byte counts into short texts. The readers
 * split the text into pieces, take the second piece of a line as its number and scale it to bytes.
 * The formatters choose one unit by the size of the value, and the variants with a prefix return
 * nothing when the change would not show. No state is kept between calls.
 */
#include "engine/diagnostics/memory_info.h"

#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

#include <cmath>

namespace OrvelEngine::Memory
{
namespace
{

constexpr std::int64_t Kibibyte = 1024;

struct Unit
{
    float bytes;
    std::string_view suffix;

    float Count(std::int64_t value) const { return static_cast<float>(value) / bytes; }
};

// Powers of two are exact in a float, and as constants they pass the narrowing check of the
// braces.
constexpr Unit Kib{Kibibyte, "Kib"};
constexpr Unit Mib{Kibibyte * Kibibyte, "Mib"};
constexpr Unit Gib{Kibibyte * Kibibyte * Kibibyte, "Gib"};

const Unit& UnitFor(std::int64_t value)
{
    // The comparison is strict, so exactly 1048576 bytes stay in the smaller unit and read
    // "1024Kib". Negative values also end up in Kib.
    return Gib.Count(value) > 1 ? Gib : Mib.Count(value) > 1 ? Mib : Kib;
}

std::optional<std::int64_t> SecondNumber(const std::vector<std::string>& pieces)
{
    return pieces.size() < 2 ? std::nullopt : Strings::ParseInt64(pieces[1]);
}

} // namespace

std::optional<std::int64_t> MemoryInfo::TryGetUsedMemory(const std::filesystem::path& statm)
{
    // The second field of statm counts resident pages: 3000 pages of 4096 bytes give 12288000. An
    // unreadable file becomes an empty text, which has no second piece.
    const auto residentPages = SecondNumber(Strings::SplitAny(Files::ReadText(statm).ValueOr(""), " \t\n"));
    return residentPages ? std::optional(*residentPages * Device::MemoryPageBytes()) : std::nullopt;
}

std::optional<std::int64_t> MemoryInfo::TryGetFreeMemory(const std::filesystem::path& meminfo)
{
    const Result<std::string> text = Files::ReadText(meminfo);
    if (!text)
    {
        return std::nullopt;
    }

    // The kernel's own estimate is preferred; the sum of free and cached memory serves when that
    // line is absent or has no number.
    std::optional<std::int64_t> available;
    std::int64_t freeAndCached = 0;
    for (const std::string& line : Strings::SplitLines(*text))
    {
        const auto pieces = Strings::SplitAny(line, " :\t", Strings::SplitOptions::RemoveEmpty);
        const std::string name = pieces.empty() ? "" : Strings::ToLower(pieces[0]);
        const std::optional<std::int64_t> kibibytes = SecondNumber(pieces);
        if (name == "memavailable")
        {
            available = kibibytes;
        }
        else if (name == "memfree" || name == "cached")
        {
            if (!kibibytes)
            {
                return std::nullopt;
            }
            freeAndCached += *kibibytes;
        }
        if (name == "cached")
        {
            // In /proc/meminfo the other two lines come before this one, so the rest need not be
            // read.
            break;
        }
    }
    return available.value_or(freeAndCached) * Kibibyte;
}

std::string MemoryInfo::GetFormattedStr(std::int64_t value)
{
    const Unit& unit = UnitFor(value);
    // Units are told apart by address, which works because UnitFor returns a reference to one of
    // the three constants.
    return Format(&unit == &Kib ? "{0:F0}{1}" : "{0:F2}{1}", unit.Count(value), unit.suffix);
}

std::optional<std::string> MemoryInfo::GetFormattedStr(std::int64_t value, std::string_view prefix)
{
    // In Kib, -1 byte truncates to zero just as 0 does, so 0 to 10 bytes give nothing, while 11
    // bytes give "0.01Kib".
    return GetChangedFormattedStr(value, -1, prefix);
}

std::optional<std::string> MemoryInfo::GetChangedFormattedStr(std::int64_t value, std::int64_t prevValue,
                                                              std::string_view prefix)
{
    constexpr int Decimals = 2;
    constexpr float Invisible = 0.001f;
    const Unit& unit = UnitFor(value);
    // Both values are counted in the unit of the new one. The threshold lies well below the
    // smallest visible step of 0.01 and absorbs float noise.
    if (std::abs(Truncate(unit.Count(value), Decimals) - Truncate(unit.Count(prevValue), Decimals)) < Invisible)
    {
        return std::nullopt;
    }
    return Format("{0}{1:F2}{2}", prefix, unit.Count(value), unit.suffix);
}

float MemoryInfo::Truncate(float value, int digits)
{
    // Cuts toward zero: with two digits 1.239 becomes 1.23, and -1.239 becomes -1.23.
    const double scale = std::pow(10.0, digits);
    return static_cast<float>(std::trunc(value * scale) / scale);
}

} // namespace OrvelEngine::Memory
