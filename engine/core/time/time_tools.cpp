/*
 * Splits a time span into days, hours, minutes and seconds and puts them into templates, as digits
 * or as words. TimeToString picks the style, the style picks the largest unit to show, and
 * ParseTime folds everything larger into that unit. Initialize has to supply the templates first;
 * until then a fixed format is used. The templates and the error flag are shared by all calls and
 * have no lock. The two functions in Utils work without templates.
 */
#include "engine/core/time/time_tools.h"

#include "engine/core/logger.h"
#include "engine/core/text/parsing.h"
#include "platform/routines/frame_rest.h"
#include "platform/types/type.h"

#include <array>
#include <cmath>
#include <limits>

namespace OrvelEngine
{
namespace
{

// These values index Units, TimeLimits and the outer list of text templates, so all of them must
// keep the same order.
constexpr int DayUnit = 0;
constexpr int HourUnit = 1;
constexpr int MinuteUnit = 2;
constexpr int SecondUnit = 3;

using Units = std::array<std::int64_t, 4>;

/// How many of each unit make the next larger one.
constexpr Units TimeLimits = {std::numeric_limits<int>::max(), 24, 60, 60};

struct Templates
{
    std::string dFullTemplate;
    std::string dShortTemplate;
    std::vector<std::vector<std::string>> textTemplates;
};

std::optional<Templates> templates;
bool errorSent = false;

/// The span's units, with all that are larger than `first` folded into it.
Units ParseTime(TimeSpan time, int first)
{
    Units units = {time.Days(), time.Hours(), time.Minutes(), time.Seconds()};
    for (int unit = 0; unit < first; ++unit)
    {
        // Each step empties a unit into the next smaller one. For 1 day 2 hours with `first` at
        // minutes, hours become 2 + 1 * 24 = 26, then minutes gain 26 * 60 = 1560.
        units[unit + 1] += std::exchange(units[unit], 0) * TimeLimits[unit + 1];
    }
    return units;
}

/// Gives a template the units from `first` down.
std::string Fill(std::string_view format, TimeSpan time, int first)
{
    const Units units = ParseTime(time, first);
    const std::array<FormatArgument, 4> arguments = {units[0], units[1], units[2], units[3]};
    // The subspan makes placeholder {0} stand for the unit `first`, whichever that is; the units
    // cut off are 0 after the folding.
    return FormatList(format, std::span(arguments).subspan(first));
}

// Counts the zero units at the small end but stops at `first`, so a span of zero still shows its
// seconds. Exactly one hour, begun at hours, has two trailing zeros and takes textTemplates[1][2].
// A list that is too short makes `at` throw std::out_of_range.
const std::string& GetTextTemplate(const Units& units, int first)
{
    int trailingZeros = 0;
    while (SecondUnit - trailingZeros > first && units[SecondUnit - trailingZeros] == 0)
    {
        ++trailingZeros;
    }
    return templates->textTemplates.at(first).at(trailingZeros);
}

/// In words, from the largest unit that the span reaches.
std::string Words(TimeSpan time)
{
    const int first = time.TotalDays() >= 1      ? DayUnit
                      : time.TotalHours() >= 1   ? HourUnit
                      : time.TotalMinutes() >= 1 ? MinuteUnit
                                                 : SecondUnit;
    return Fill(GetTextTemplate(ParseTime(time, first), first), time, first);
}

std::string FixedDigits(TimeSpan time)
{
    return Fill(templates->dFullTemplate, time, HourUnit);
}

std::string AutoDigits(TimeSpan time)
{
    return time.TotalHours() >= 1 ? FixedDigits(time) : Fill(templates->dShortTemplate, time, MinuteUnit);
}

std::string ShortWords(TimeSpan time)
{
    // Rounds to the unit below the largest one: 1:05:40 goes to minutes and becomes 1:06:00. Words
    // then picks the largest unit afresh, because rounding can reach a new one: 23:59:40 becomes a
    // whole day.
    const int lastUnit = time.TotalDays() >= 1 ? HourUnit : time.TotalHours() >= 1 ? MinuteUnit : SecondUnit;
    return Words(TimeTools::RoundTime(time, lastUnit));
}

/// Takes one to four digits and their `designator` off the front of `text`; 0 when it does not begin so.
int TakeAmount(std::string_view& text, char designator)
{
    // Four digits keep the sum of days well inside an int: 9999 years are 3,649,635 days.
    constexpr std::size_t MaxDigits = 4;
    const std::size_t digits = text.find_first_not_of("0123456789");
    // For a text that is empty or all digits the search gives npos, which exceeds MaxDigits, so
    // the test ends before text[digits] is read.
    if (digits == 0 || digits > MaxDigits || text[digits] != designator)
    {
        return 0;
    }
    const int amount = Utils::Int32ParseFast(text, 0, digits);
    text.remove_prefix(digits + 1);
    return amount;
}

} // namespace

void TimeTools::Initialize(std::string dFullTemplate, std::string dShortTemplate,
                           std::vector<std::vector<std::string>> textTemplates)
{
    templates = Templates{std::move(dFullTemplate), std::move(dShortTemplate), std::move(textTemplates)};
}

void TimeTools::Reset()
{
    templates.reset();
    // Lets the next call without templates log the error again.
    errorSent = false;
}

std::string TimeTools::TimeToString(TimeSpan time, TimeFormat timeFormat)
{
    if (!templates)
    {
        // The exchange sets the flag as it reads it, so text that is refreshed again and again
        // logs the error once and not on every call.
        if (!std::exchange(errorSent, true))
        {
            EngineLog.Error("TimeTools class is not initialized!");
        }
        return Fill("{0:D2}.{1:D2}:{2:D2}:{3:D2}", time.Duration(), DayUnit);
    }

    // A countdown shows one second less once the fraction of a second left over has passed.
    const double seconds = time.TotalSeconds();
    // With 12.3 seconds left, the text stays right for another 0.3 seconds.
    FrameRest::ChangesIn(seconds - std::floor(seconds));
    switch (timeFormat)
    {
    case TimeFormat::DigitsHmsFixed:
        return FixedDigits(time);
    case TimeFormat::DigitsHmsAuto:
        return AutoDigits(time);
    case TimeFormat::TextAndDigitsHmsFixed:
        return time.TotalDays() >= 1 ? ShortWords(time) : FixedDigits(time);
    case TimeFormat::TextAndDigitsHmsAuto:
        return time.TotalDays() >= 1 ? ShortWords(time) : AutoDigits(time);
    case TimeFormat::TextFull:
        return Words(time);
    case TimeFormat::TextShort:
        return ShortWords(time);
    }
    // Reached only by a value that is none of the enumerators, since each of those returns above.
    EngineLog.ErrorFormat("TimeTools.TimeToString: 'TimeFormat.{0}' is not implemented!", timeFormat);
    return FixedDigits(time);
}

TimeSpan TimeTools::RoundTime(TimeSpan time, int to)
{
    Units units = ParseTime(time, DayUnit);
    // Works from seconds upwards, so a rounded unit counts in the next step. For 1:29:30 to hours,
    // 30 seconds lift the minutes to 30, and these lift the hours to 2. The std::max keeps a
    // negative `to` from taking the index below 0.
    for (int unit = SecondUnit; unit > std::max(to, DayUnit); --unit)
    {
        // A unit that overflows needs no carry: it is either rounded next or normalised by TimeSpan.
        units[unit - 1] += std::exchange(units[unit], 0) >= TimeLimits[unit] / 2 ? 1 : 0;
    }
    const auto amount = [&units](int unit) { return static_cast<int>(units[unit]); };
    return {amount(DayUnit), amount(HourUnit), amount(MinuteUnit), amount(SecondUnit)};
}

void TimeTools::Describe(Type<TimeTools>& type)
{
    type.StaticMethod("Initialize", &TimeTools::Initialize)
        .StaticMethod("TimeToString", &TimeTools::TimeToString)
        .StaticMethod("RoundTime", &TimeTools::RoundTime);
}

std::string Utils::TimeSecondsToString(int seconds)
{
    const TimeSpan time(0, 0, seconds);
    // Hours are the largest unit here and take in the days, so 90000 seconds read 25:00:00.
    return time.TotalHours() >= 1 ? Fill("{0}:{1:D2}:{2:D2}", time, HourUnit) : Fill("{0:D2}:{1:D2}", time, MinuteUnit);
}

std::optional<TimeSpan> Utils::TryParseIso8601Duration(std::string_view period)
{
    if (!period.starts_with('P'))
    {
        return std::nullopt;
    }
    period.remove_prefix(1);

    // The parts are tried in a fixed order, and one that is absent adds 0. "P1Y2M10D" gives 365 +
    // 60 + 10 = 435 days.
    int days = TakeAmount(period, 'Y') * 365;
    days += TakeAmount(period, 'M') * 30;
    days += TakeAmount(period, 'W') * 7;
    days += TakeAmount(period, 'D');
    if (!period.starts_with('T'))
    {
        return TimeSpan(days, 0, 0, 0);
    }
    // Past the T the designator M means minutes, where before it M meant months; "PT90M" therefore
    // gives 90 minutes.
    period.remove_prefix(1);
    const int hours = TakeAmount(period, 'H');
    const int minutes = TakeAmount(period, 'M');
    return TimeSpan(days, hours, minutes, TakeAmount(period, 'S'));
}

} // namespace OrvelEngine
