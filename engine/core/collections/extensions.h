#pragma once

// Helpers over standard containers and ranges.

#include "engine/core/collections/read_only_set.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace OrvelEngine
{

namespace Exceptions
{

class NoElementsException : public std::logic_error
{
public:
    NoElementsException() : std::logic_error("No elements") {}
};

} // namespace Exceptions

namespace OrvelEngineExtensions
{

template <class T>
void Resize(std::vector<T>& list, std::size_t newSize, const std::type_identity_t<T>& fillWith)
{
    list.resize(newSize, fillWith);
}

/// Calls `make` once for each element that is added.
template <class T, std::invocable Make>
void Resize(std::vector<T>& list, std::size_t newSize, Make make)
{
    if (newSize < list.size())
    {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(newSize), list.end());
        return;
    }
    list.reserve(newSize);
    std::generate_n(std::back_inserter(list), newSize - list.size(), make);
}

template <class T>
void StableSort(std::vector<T>& list)
{
    std::stable_sort(list.begin(), list.end());
}

/// `comparison(a, b)` is above 0 when `a` belongs after `b`. An insertion sort, so unlike the standard sorts it is
/// safe with a comparison that is not a strict weak ordering.
template <class T, class Comparison>
void StableSort(std::vector<T>& list, Comparison comparison)
{
    for (std::size_t i = 1; i < list.size(); ++i)
    {
        T taken = std::move(list[i]);
        std::size_t gap = i;
        for (; gap > 0 && comparison(list[gap - 1], taken) > 0; --gap)
        {
            list[gap] = std::move(list[gap - 1]);
        }
        list[gap] = std::move(taken);
    }
}

template <std::ranges::forward_range Range>
std::ranges::range_value_t<Range> First(Range&& source)
{
    if (std::ranges::empty(source))
    {
        throw Exceptions::NoElementsException();
    }
    return *std::ranges::begin(source);
}

template <std::ranges::forward_range Range>
std::ranges::range_value_t<Range> Last(Range&& source)
{
    if (std::ranges::empty(source))
    {
        throw Exceptions::NoElementsException();
    }
    return *std::ranges::next(std::ranges::begin(source), std::ranges::distance(source) - 1);
}

int Count(const auto& source, auto predicate)
{
    return static_cast<int>(std::ranges::count_if(source, predicate));
}

void AddRange(auto& target, const auto& source)
{
    std::ranges::copy(source, std::inserter(target, target.end()));
}

/// The elements of `source` that `target` lacks, in order, duplicates kept.
template <class Source>
auto GetDifferenceWith(const Source& source, const auto& target)
{
    std::vector<std::ranges::range_value_t<Source>> difference;
    std::ranges::copy_if(source, std::back_inserter(difference),
                         [&target](const auto& element) { return std::ranges::find(target, element) == target.end(); });
    return difference;
}

template <class Range>
auto ToList(const Range& source)
{
    return std::vector<std::ranges::range_value_t<Range>>(std::ranges::begin(source), std::ranges::end(source));
}

/// Casts every pointer of `source` to `T*`. Nulls stay null; any other type throws `std::bad_cast`.
template <class T>
std::vector<T*> ToListOf(const auto& source)
{
    std::vector<T*> list;
    list.reserve(static_cast<std::size_t>(std::ranges::distance(source)));
    for (const auto& element : source)
    {
        list.push_back(element ? &dynamic_cast<T&>(*element) : nullptr);
    }
    return list;
}

template <class Set>
Types::ReadOnlySet<Set> AsReadOnly(const Set& set)
{
    return Types::ReadOnlySet<Set>(set);
}

} // namespace OrvelEngineExtensions
} // namespace OrvelEngine
