#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace OrvelEngine
{
/// Sorts ascending by `orderOf(element)`. Content relies on where equal orders end up (it decides
/// which component initialises first and which polygon is on top), so no other sort may stand in.
template <class T, class OrderOf>
void SelectionSortByOrder(std::vector<T>& list, OrderOf orderOf)
{
    for (std::size_t count = list.size(); count > 1; --count)
    {
        const std::size_t last = count - 1;
        std::size_t best = last;
        auto bestOrder = orderOf(list[last]);
        for (std::size_t i = last; i-- > 0;)
        {
            if (const auto order = orderOf(list[i]); order > bestOrder)
            {
                best = i;
                bestOrder = order;
            }
        }
        std::swap(list[last], list[best]);
    }
}
} // namespace OrvelEngine
