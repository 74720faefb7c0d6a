/*
 * Checks how ScoreNormalizer turns a fractional step into a score and back, with tables of running
 * totals (true) and of step sizes (false).
 */
#include "engine/economy/score_normalizer.h"

#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace OrvelEngine::Tools
{
namespace
{

ScoreNormalizer Over(bool absolute, double value, std::vector<std::int64_t> table)
{
    return {absolute, value, static_cast<int>(table.size()), [table](int step) { return table.at(step); }};
}

TEST(ScoreNormalizer, BothTableFormsAgreeWithinAndBeyondTheTable)
{
    for (ScoreNormalizer progress : {Over(true, 1.5, {100, 250, 450}), Over(false, 1.5, {100, 150, 200})})
    {
        // 100 plus half of 150 gives 175. 275 lies 25 into the step of 200, hence 2.125; 750 is
        // 300 past the table's 450, and the last size repeats, hence 4.5.
        EXPECT_EQ(progress.CurrentScore(), 175);
        EXPECT_EQ(progress.AddScore(100), 275);
        EXPECT_EQ(progress.CurrentValue(), 2.125);
        EXPECT_EQ(progress.AddScore(475), 750);
        EXPECT_EQ(progress.CurrentValue(), 4.5);
    }
    EXPECT_EQ(Over(true, 3, {100, 250}).CurrentScore(), 400);
    // 12.5 becomes 12 and 13.5 becomes 14: halves go to the even number.
    EXPECT_EQ(Over(false, 0.5, {25}).CurrentScore(), 12);
    EXPECT_EQ(Over(false, 0.5, {27}).CurrentScore(), 14);
}

TEST(ScoreNormalizer, ANegativeScoreOrAStepWithoutASizeChangesNothing)
{
    Testing::ExpectError("ScoreNormalizer AddScore(): Illegal value!");
    ScoreNormalizer progress = Over(false, 0.5, {100, 0});
    EXPECT_EQ(progress.AddScore(-5), 50);
    EXPECT_EQ(progress.AddScore(51), 50);
    EXPECT_EQ(progress.CurrentValue(), 0.5);
    EXPECT_EQ(ScoreNormalizer().AddScore(1), 0);
}

} // namespace
} // namespace OrvelEngine::Tools
