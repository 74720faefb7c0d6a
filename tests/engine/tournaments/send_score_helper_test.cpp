/*
 * Checks how points are gathered until a threshold is reached and then handed on. AddScore answers
 * whether to tell of the threshold, and the stored text must bring back the same state.
 */
#include "engine/tournaments/send_score_helper.h"
#include "platform/json/json_mapper.h"
#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

#include <limits>

namespace OrvelEngine
{
namespace
{

TEST(SendScoreHelperTest, ItTellsAtTheThresholdUntilToldBackAndRefusesPointsAfterTheHandOn)
{
    SendScoreHelper helper(100);
    // It tells at 110 and again at 120, since reaching the threshold doesn't silence it; only
    // LimitNotificationReceived does.
    for (const auto& [points, tells, total] : {std::tuple{60, false, 60}, {50, true, 110}, {10, true, 120}})
    {
        EXPECT_EQ(helper.AddScore(points), tells) << points;
        EXPECT_EQ(helper.Score(), total);
    }
    helper.LimitNotificationReceived();
    EXPECT_FALSE(helper.AddScore(5));
    EXPECT_EQ(helper.Score(), 125);
    EXPECT_EQ(ToJsonText(helper), R"({"Score":125,"LimitNotified":true})");

    // Equal counts as reached.
    EXPECT_TRUE(SendScoreHelper(0).AddScore(0));

    Testing::ExpectError("SendScoreHelper: Scores already sent!");
    helper.ScoreSent();
    // Null, not 0, marks the points as handed on, and a refused addition leaves it null.
    EXPECT_EQ(ToJsonText(helper), R"({"Score":null,"LimitNotified":true})");
    EXPECT_FALSE(helper.AddScore(5));
    EXPECT_EQ(helper.Score(), std::nullopt);

    // A save restores into one made with the event's threshold of now.
    SendScoreHelper restored(10);
    ASSERT_TRUE(FillFromJsonText(R"({"Score":null,"LimitNotified":false})", restored));
    EXPECT_EQ(restored.Score(), std::nullopt);
    // The stored text has no threshold, so 8 + 2 meets the 10 given here.
    SendScoreHelper gathering(10);
    ASSERT_TRUE(FillFromJsonText(R"({"Score":8,"LimitNotified":false})", gathering));
    EXPECT_TRUE(gathering.AddScore(2));

    // A damaged save's total that no further point fits stays at the most.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    SendScoreHelper damaged(10);
    ASSERT_TRUE(FillFromJsonText(R"({"Score":9223372036854775807,"LimitNotified":true})", damaged));
    EXPECT_FALSE(damaged.AddScore(5));
    EXPECT_EQ(damaged.Score(), most);
}

} // namespace
} // namespace OrvelEngine
