#pragma once

#include "engine/updater/update_time_checker.h"
#include "platform/time/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The waiting periods of the update policy, in the settings store: how long a completed content check holds, and
/// how long a newer application version may be put off.
namespace Game::UpdateSystem
{

/// A UTC instant as it is stored: 100 ns ticks since 0001-01-01 with bit 62 marking UTC, in decimal digits.
std::string StoredTimeText(DateTime utc);
/// None for text that is not such a number, and for a time later than now: a clock set back must not hold a check
/// off, or stretch a window, until it passes that time again.
std::optional<DateTime> ReadStoredTime(std::string_view key);

class UpdateTimeChecker final : public OrvelEngine::UpdateSystem::IUpdateTimeChecker
{
public:
    static constexpr const char* Key = "check_update_time";

    explicit UpdateTimeChecker(int forceCheckPerHours);

    bool IsTimeToUpdate() const override;
    void RenewLastUpdateTime() override;
    void ResetLastUpdateTime() override;

private:
    static constexpr const char* LogPrefix = "UpdateTimeChecker:";
    int forceCheckPerHours;
};

class AppUpdateSkipTimeChecker final : public OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker
{
public:
    static constexpr const char* Key = "app_update_no_skip_time";

    explicit AppUpdateSkipTimeChecker(int hours);

    bool CanSkip() override;
    void RenewTime() override;
    void ResetTime() override;

private:
    int hours;
};

} // namespace Game::UpdateSystem
