/*
 * Packs a UTC instant into one decimal number and reads it back; writing sets bit 62 and reading
 * masks it away.
 */
#include "engine/core/time/stored_time.h"

#include "engine/core/vocabulary.h"
#include "platform/text/strings.h"

#include <charconv>
#include <cstdint>

namespace OrvelEngine::Utils
{

namespace
{

constexpr std::int64_t UtcMark = std::int64_t{1} << 62;
constexpr std::int64_t TicksMask = UtcMark - 1;

} // namespace

std::string ToStoredTime(DateTime time)
{
    return std::to_string(time.ToUniversalTime().Ticks() | UtcMark);
}

std::optional<DateTime> FromStoredTime(std::string_view text)
{
    text = Strings::Trim(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    // The mask drops the sign bit as well as the mark. What remains can reach 2^62 - 1, so it is
    // checked against the range before a DateTime is built.
    if ((value & TicksMask) > DateTime::MaxTicks)
    {
        return std::nullopt;
    }
    return DateTime(value & TicksMask, DateTimeKind::Utc);
}

} // namespace OrvelEngine::Utils
