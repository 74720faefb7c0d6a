/*
 * Keeps two time limits in the settings: when the next update check is due, and how long an
 * application update may be put off. Both checkers write a UTC time through StoredTimeText and
 * read it through ReadStoredTime, which treats unusable values as absent.
 */
#include "game/updater/update_time_checker.h"

#include "engine/core/logger.h"
#include "engine/core/time/orvel_time.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"

namespace Game::UpdateSystem
{

namespace
{

// DateTime ticks stay below 2^62, so this bit can be added and masked off again without changing
// the time.
constexpr std::int64_t UtcMark = std::int64_t{1} << 62;
constexpr std::int64_t TicksMask = UtcMark - 1;
constexpr std::string_view GeneralDateTime = "G";

TimeSpan Hours(int hours)
{
    return TimeSpan(static_cast<std::int64_t>(hours) * TimeSpan::TicksPerHour);
}

} // namespace

std::string StoredTimeText(DateTime utc)
{
    return std::to_string(utc.Ticks() | UtcMark);
}

std::optional<DateTime> ReadStoredTime(std::string_view key)
{
    const std::optional<std::int64_t> stored = Strings::ParseInt64(Settings::GetString(key));
    if (!stored)
    {
        return std::nullopt;
    }
    const std::int64_t ticks = *stored & TicksMask;
    if (ticks > DateTime::MaxTicks)
    {
        return std::nullopt;
    }
    const DateTime time(ticks, DateTimeKind::Utc);
    // A time in the future, as after the clock was set back, counts as absent; otherwise it would
    // stretch the waiting period.
    if (time > OrvelTime::UtcNow())
    {
        return std::nullopt;
    }
    return time;
}

UpdateTimeChecker::UpdateTimeChecker(int forceCheckPerHours) : forceCheckPerHours(forceCheckPerHours) {}

bool UpdateTimeChecker::IsTimeToUpdate() const
{
    const std::optional<DateTime> last = ReadStoredTime(Key);
    // With 24 hours, a check made at 10:00 is due again at 10:00 the next day, that moment
    // included; without a stored time it is due now.
    return !last || OrvelTime::UtcNow() >= *last + Hours(forceCheckPerHours);
}

void UpdateTimeChecker::RenewLastUpdateTime()
{
    const DateTime now = OrvelTime::UtcNow();
    EngineLog.Info(std::string(LogPrefix) + " Next update check will be at " +
                   (now.ToLocalTime() + Hours(forceCheckPerHours)).ToString(GeneralDateTime));
    Settings::SetString(Key, StoredTimeText(now));
}

void UpdateTimeChecker::ResetLastUpdateTime()
{
    EngineLog.Info(std::string(LogPrefix) + " Update time has been reset");
    Settings::DeleteKey(Key);
}

AppUpdateSkipTimeChecker::AppUpdateSkipTimeChecker(int hours) : hours(hours) {}

bool AppUpdateSkipTimeChecker::CanSkip()
{
    std::optional<DateTime> start = ReadStoredTime(Key);
    // The first call starts the period: with 72 hours it stores the present time and returns true,
    // and once 72 hours have passed the answer is false.
    if (!start)
    {
        RenewTime();
        start = OrvelTime::UtcNow();
    }
    const DateTime deadline = *start + Hours(hours);
    if (OrvelTime::UtcNow() < deadline)
    {
        EngineLog.Info("Application update can be skipped and will be forced at time: " +
                       deadline.ToLocalTime().ToString(GeneralDateTime));
        return true;
    }
    EngineLog.Info("Application update will be forced");
    return false;
}

void AppUpdateSkipTimeChecker::RenewTime()
{
    Settings::SetString(Key, StoredTimeText(OrvelTime::UtcNow()));
}

void AppUpdateSkipTimeChecker::ResetTime()
{
    Settings::DeleteKey(Key);
}

} // namespace Game::UpdateSystem
