#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/time/time_span.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// Turns a time span into countdown text, through localised templates. Main thread only.
/// Units have the indexes 0 days, 1 hours, 2 minutes and 3 seconds.
class TimeTools
{
public:
    enum class TimeFormat
    {
        /// 0:02:05
        DigitsHmsFixed,
        /// 02:05, with hours only when there are any.
        DigitsHmsAuto,
        /// These two switch to words, "2d 3h", from one day on.
        TextAndDigitsHmsFixed,
        TextAndDigitsHmsAuto,
        /// 1h 5m 40s
        TextFull,
        /// The two largest units, rounded: 1h 6m.
        TextShort,
    };

    /// `dFullTemplate` takes hours, minutes and seconds, `dShortTemplate` minutes and seconds. `textTemplates[f][i]`
    /// begins at unit f and leaves out the i smallest units, so the lists have 4, 3, 2 and 1 entries.
    static void Initialize(std::string dFullTemplate, std::string dShortTemplate,
                           std::vector<std::vector<std::string>> textTemplates);
    /// Forgets the templates, as a new process would.
    static void Reset();

    static std::string TimeToString(TimeSpan time, TimeFormat timeFormat);
    /// Rounds to unit `to`, one unit at a time: 1:29:30 to hours is 2:00:00.
    static TimeSpan RoundTime(TimeSpan time, int to);

    static void Describe(Type<TimeTools>& type);
};

namespace Utils
{

/// "1:02:05", or "02:05" under an hour.
std::string TimeSecondsToString(int seconds);
/// Reads a period such as "P1M" or "PT90M". A year counts 365 days and a month 30.
std::optional<TimeSpan> TryParseIso8601Duration(std::string_view period);

} // namespace Utils
} // namespace OrvelEngine
