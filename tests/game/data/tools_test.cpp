/*
 * Checks the text that Tools makes of numbers and seconds, using locale strings from the fixture's
 * loader, which a test brings in by calling LoadCommon.
 */
#include "game/data/tools.h"

#include "engine/persistence/locale/locale_manager.h"
#include "platform/routines/frame_rest.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Helpers
{
namespace
{

class ToolsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LocaleManager::Initialize("en-US", [](const std::string&) {
            return "THOUSANDS_SEPARATOR = \" \"\nTIME_UNLIMITED = forever\nTIME_D_H = {0}d {1}h\n"
                   "TIME_HH_MM_SS = {0}:{1:00}:{2:00}\nTIME_MM_SS = {0:00}:{1:00}";
        });
    }

    void TearDown() override { LocaleManager::Instance()->DestroyObject(); }

    static void LoadCommon() { LocaleManager::Instance()->LoadStrings("Assets/GameData/common"); }
};

TEST_F(ToolsTest, NumbersAreGroupedOnceTheSeparatorIsKnown)
{
    Testing::ExpectError("THOUSANDS_SEPARATOR");
    // Called before the strings are loaded: the failed lookup must not be remembered, or the
    // grouping below would lack its separator.
    Tools::NumberToString(1000);
    LoadCommon();

    EXPECT_EQ(Tools::NumberToString(1234567), "1 234 567");
    EXPECT_EQ(Tools::NumberToString(-1234), "-1 234");
    EXPECT_EQ(Tools::NumberToString(999), "999");
    // The lowest value has no positive counterpart in 64 bits, so the sign cannot be dropped by
    // plain negation.
    EXPECT_EQ(Tools::NumberToString(INT64_MIN), "-9 223 372 036 854 775 808");
}

TEST_F(ToolsTest, AStartedSecondCountsAsWhole)
{
    LoadCommon();
    // Seconds are rounded up before the format is chosen: 3599.5 becomes 3600 and gains an hours
    // part. 172800, two full days, is still shown in hours; one second more switches to days.
    const std::vector<std::pair<float, std::string>> cases{
        {0, "00:00"},        {0.2f, "00:01"},      {59.2f, "01:00"},  {3599.5f, "1:00:00"},
        {90061, "25:01:01"}, {172800, "48:00:00"}, {172801, "2d 0h"}, {-1, "forever"},
    };
    for (const auto& [seconds, text] : cases)
    {
        EXPECT_EQ(Tools::TimeToString(seconds), text) << seconds;
    }
    EXPECT_EQ(Tools::TimeToString(61, true), "0:01:01");
}

TEST_F(ToolsTest, ACountdownAsksForAFrameJustAfterItsNextSecond)
{
    LoadCommon();
    FrameRest::Reset();
    const double now = Clock::HardwareSeconds();
    EXPECT_EQ(Tools::TimeToString(12.4f), "00:13");
    // About 0.4 s: 12.4 shows as 13 until it falls to 12. A frame due 0.01 s sooner would still
    // draw 13.
    const auto until = static_cast<float>(FrameRest::NextDue(now, now + 10) - now);
    EXPECT_EQ(Tools::TimeToString(12.4f - until), "00:12");
    EXPECT_EQ(Tools::TimeToString(12.4f - until + 0.01f), "00:13");
}

} // namespace
} // namespace Game::Helpers
