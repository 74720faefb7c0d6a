#pragma once

// Random choices, all drawn from the game's dice.

#include "engine/core/vocabulary.h"
#include "platform/os/random.h"

#include <iterator>
#include <ranges>
#include <span>

namespace OrvelEngine::Utils
{

/// In [min, max).
inline int RandomRange(int min, int max)
{
    return Random::Range(min, max);
}

/// Draws an index with a chance of its weight in `sum`; a negative `sum` stands for the weights' total.
/// -1 when the draw falls beyond the weights, or there is nothing to draw.
int GetRandomElementIndex(std::span<const int> list, int sum = -1);

/// Shuffles the items in [beginIndex, endIndex).
void RandomShuffle(auto& list, int beginIndex, int endIndex)
{
    if (beginIndex < endIndex)
    {
        std::ranges::subrange items(std::begin(list) + beginIndex, std::begin(list) + endIndex);
        Random::Shuffle(items);
    }
}

} // namespace OrvelEngine::Utils
