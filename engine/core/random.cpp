/*
 * Picks an index by weight: it draws a number below the sum and takes the weights off in turn
 * until the rest is negative.
 */
#include "engine/core/random.h"

#include <numeric>

namespace OrvelEngine::Utils
{

int GetRandomElementIndex(std::span<const int> list, int sum)
{
    if (sum < 0)
    {
        sum = std::accumulate(list.begin(), list.end(), 0);
    }
    if (sum <= 0)
    {
        return -1;
    }
    int draw = RandomRange(0, sum);
    for (std::size_t index = 0; index < list.size(); ++index)
    {
        draw -= list[index];
        // Weights 2, 0, 3 give index 0 for draws 0 and 1, and index 2 for 2 to 4.
        if (draw < 0)
        {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace OrvelEngine::Utils
