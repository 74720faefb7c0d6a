/*
 * Checks the two timers of the updater: one says when to look for new content, the other how long
 * an application update may be put off. Both keep a single time as text in the settings and
 * compare it with the clock, so the tests write ages into the settings or move the clock instead
 * of waiting.
 */
#include "engine/core/time/orvel_time.h"
#include "game/updater/update_time_checker.h"
#include "platform/os/settings.h"
#include "tests/support/platform_test.h"

#include <gtest/gtest.h>

namespace Game::UpdateSystem
{
namespace
{

using Testing::LogCount;
using Testing::PlatformTest;

class UpdateTimeCheckerTest : public PlatformTest
{
protected:
    static void StoreAgo(const char* key, TimeSpan age)
    {
        Settings::SetString(key, StoredTimeText(OrvelTime::UtcNow() + TimeSpan(-age.Ticks())));
    }
};

TEST_F(UpdateTimeCheckerTest, AContentCheckIsDueOnceItsHoursHavePassed)
{
    UpdateTimeChecker checker(12);
    const struct
    {
        // Missing, empty and unreadable texts all make a check due. "12x" shows that digits at the
        // front are not enough.
        const char* stored;
        bool due;
    } texts[] = {{nullptr, true}, {"", true}, {"soon", true}, {"12x", true}};
    for (const auto& each : texts)
    {
        each.stored ? Settings::SetString(UpdateTimeChecker::Key, each.stored)
                    : Settings::DeleteKey(UpdateTimeChecker::Key);
        EXPECT_EQ(checker.IsTimeToUpdate(), each.due) << (each.stored ? each.stored : "missing");
    }

    // The limit itself counts as passed: exactly 12 hours is due, and one tick less is not.
    StoreAgo(UpdateTimeChecker::Key, TimeSpan(12, 0, 0));
    EXPECT_TRUE(checker.IsTimeToUpdate());
    StoreAgo(UpdateTimeChecker::Key, TimeSpan(TimeSpan(12, 0, 0).Ticks() - 1));
    EXPECT_FALSE(checker.IsTimeToUpdate());

    checker.RenewLastUpdateTime();
    EXPECT_FALSE(checker.IsTimeToUpdate());
    // The test clock stands at noon, so 12 hours on is the next midnight.
    EXPECT_EQ(LogCount("UpdateTimeChecker: Next update check will be at 06/02/2026 00:00:00"), 1);
    checker.ResetLastUpdateTime();
    EXPECT_FALSE(Settings::HasKey(UpdateTimeChecker::Key));
}

TEST_F(UpdateTimeCheckerTest, StoredTimesCarryTheUtcMarkAndATimeAheadOfTheClockCountsAsMissing)
{
    const DateTime now = OrvelTime::UtcNow();
    const std::string text = StoredTimeText(now);
    // Bit 62 marks the time as UTC, as in .NET's binary form of a DateTime. Ticks stay below that
    // bit, so both can be read back.
    EXPECT_EQ(std::stoll(text), now.Ticks() | (std::int64_t{1} << 62));
    Settings::SetString("t", text);
    EXPECT_EQ(ReadStoredTime("t"), now);

    UpdateTimeChecker checker(12);
    checker.RenewLastUpdateTime();
    // The stored time is now a day ahead. Taken at face value, it would hold off the next check
    // for 36 hours.
    Clock::SetUtcNow(now + TimeSpan(-1, 0, 0, 0));
    EXPECT_TRUE(checker.IsTimeToUpdate());

    AppUpdateSkipTimeChecker skip(72);
    Settings::SetString(AppUpdateSkipTimeChecker::Key, text);
    // The start that lies ahead is dropped, and asking writes the present time in its place.
    EXPECT_TRUE(skip.CanSkip());
    EXPECT_EQ(ReadStoredTime(AppUpdateSkipTimeChecker::Key), OrvelTime::UtcNow());
}

TEST_F(UpdateTimeCheckerTest, TheSkipWindowStartsAtTheFirstAskAndEndsAfterItsHours)
{
    AppUpdateSkipTimeChecker skip(72);
    EXPECT_TRUE(skip.CanSkip());
    EXPECT_TRUE(Settings::HasKey(AppUpdateSkipTimeChecker::Key));
    EXPECT_EQ(LogCount("will be forced at time: 06/04/2026 12:00:00"), 1);

    // One second short of 72 hours still allows a skip. The next step adds that second, and
    // reaching the limit ends the window.
    Clock::SetUtcNow(OrvelTime::UtcNow() + TimeSpan(71, 59, 59));
    EXPECT_TRUE(skip.CanSkip());
    Clock::SetUtcNow(OrvelTime::UtcNow() + TimeSpan(0, 0, 1));
    EXPECT_FALSE(skip.CanSkip());
    EXPECT_EQ(LogCount("Application update will be forced"), 1);

    skip.ResetTime();
    EXPECT_FALSE(Settings::HasKey(AppUpdateSkipTimeChecker::Key));
    EXPECT_TRUE(skip.CanSkip());
    skip.RenewTime();
    EXPECT_EQ(ReadStoredTime(AppUpdateSkipTimeChecker::Key), OrvelTime::UtcNow());
}

} // namespace
} // namespace Game::UpdateSystem
