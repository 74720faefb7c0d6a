#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <cstdint>

namespace OrvelEngine::Tools
{

/// Converts between a score and a progress value over a table of steps. The value's whole part is the current step,
/// and its fraction is how far that step is done. Steps beyond the table are as large as its last one.
class ScoreNormalizer
{
public:
    using ScoreTable = Callback<std::int64_t(int step)>;

    ScoreNormalizer() = default;
    ScoreNormalizer(bool absolutely, double currentValue, int tableLength, ScoreTable getScoreFromTable);

    /// With `absolutely` the table holds the total score at the end of each step, otherwise each step's own size.
    void Initialize(bool absolutely, double currentValue, int tableLength, ScoreTable getScoreFromTable);
    /// Gives the new score. A negative value, or a step without a size on the way, is logged and changes nothing.
    std::int64_t AddScore(int value);

    double CurrentValue() const { return curValue; }
    std::int64_t CurrentScore() const { return curScore; }
    std::int64_t CalcCurScoreAbs() const;
    std::int64_t CalcCurScoreRel() const;

    static void Describe(Type<ScoreNormalizer>& type);

private:
    std::int64_t TableValue(int step) const;
    std::int64_t StepSize(int step) const;

    int tableSize = 0;
    double curValue = 0;
    ScoreTable getScoreFunc;
    bool absValues = false;
    std::int64_t curScore = 0;
};

} // namespace OrvelEngine::Tools
