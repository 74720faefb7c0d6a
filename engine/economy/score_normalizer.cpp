/*
 * Converts between a fractional position in a score table, curValue, and the points it stands for,
 * curScore. Whole numbers count finished steps and the fraction is progress within the current
 * one. In absolute mode table entries are running totals; in relative mode each entry is the size
 * of its own step. Initialize derives the score from the position, and AddScore then moves both
 * forward together.
 */
#include "engine/economy/score_normalizer.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace OrvelEngine::Tools
{

namespace
{

/// A half rounds to the even number.
std::int64_t PartOf(std::int64_t size, double fraction)
{
    // Under the default rounding mode, half of 5 gives 2 and half of 7 gives 4.
    return std::llrint(fraction * static_cast<double>(size));
}

} // namespace

void ScoreNormalizer::Describe(Type<ScoreNormalizer>& type)
{
    type.Constructor<bool, double, int, ScoreTable>()
        .Property("CurrentValue", &ScoreNormalizer::CurrentValue)
        .Property("CurrentScore", &ScoreNormalizer::CurrentScore)
        .Method("Initialize", &ScoreNormalizer::Initialize)
        .Method("AddScore", &ScoreNormalizer::AddScore)
        .Method("CalcCurScoreAbs", &ScoreNormalizer::CalcCurScoreAbs)
        .Method("CalcCurScoreRel", &ScoreNormalizer::CalcCurScoreRel);
}

ScoreNormalizer::ScoreNormalizer(bool absolutely, double currentValue, int tableLength, ScoreTable getScoreFromTable)
{
    Initialize(absolutely, currentValue, tableLength, std::move(getScoreFromTable));
}

void ScoreNormalizer::Initialize(bool absolutely, double currentValue, int tableLength, ScoreTable getScoreFromTable)
{
    absValues = absolutely;
    curValue = currentValue;
    tableSize = tableLength;
    getScoreFunc = std::move(getScoreFromTable);
    // Comes last, because both calculations read the fields set above.
    curScore = absValues ? CalcCurScoreAbs() : CalcCurScoreRel();
}

std::int64_t ScoreNormalizer::TableValue(int step) const
{
    // Steps past the end reuse the last entry; a negative step, or any step of an empty table,
    // gives 0 without calling the function.
    step = std::min(step, tableSize - 1);
    return step < 0 ? 0 : getScoreFunc(step);
}

std::int64_t ScoreNormalizer::StepSize(int step) const
{
    // Clamped before the subtraction, so that steps past the end repeat the last difference rather
    // than shrink to 0.
    step = std::min(step, tableSize - 1);
    return TableValue(step) - (absValues ? TableValue(step - 1) : 0);
}

std::int64_t ScoreNormalizer::CalcCurScoreAbs() const
{
    // With totals 100, 300, 600, position 1.5 gives 100 + 0.5 * 200 = 200. Past the end the step
    // is held but the fraction grows beyond 1: position 4 gives 300 + 2 * 300 = 900.
    const int step = std::min(static_cast<int>(curValue), tableSize - 1);
    const std::int64_t base = TableValue(step - 1);
    return base + PartOf(TableValue(step) - base, curValue - step);
}

std::int64_t ScoreNormalizer::CalcCurScoreRel() const
{
    const int current = static_cast<int>(curValue);
    std::int64_t score = PartOf(TableValue(current), curValue - current);
    for (int step = 0; step < current; ++step)
    {
        score += TableValue(step);
    }
    return score;
}

std::int64_t ScoreNormalizer::AddScore(int value)
{
    int step = static_cast<int>(curValue);
    std::int64_t size = StepSize(step);
    std::int64_t points = PartOf(size, curValue - step) + value;
    // With the same totals, adding 150 at 1.5 makes 250 points in a step of 200; 50 carry over
    // into the next step of 300, so the position becomes about 2.17 and the score 350. Exactly
    // filling a step does not carry. A size of 0 ends the loop, which could otherwise run forever.
    while (size > 0 && points > size)
    {
        points -= size;
        size = StepSize(++step);
    }
    // Only locals have changed so far, so a rejected call leaves position and score as they were.
    if (value < 0 || size <= 0)
    {
        EngineLog.Error("ScoreNormalizer AddScore(): Illegal value!");
        return curScore;
    }
    curValue = step + static_cast<double>(points) / static_cast<double>(size);
    return curScore += value;
}

} // namespace OrvelEngine::Tools
