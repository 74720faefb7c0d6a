#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>

namespace OrvelEngine::Types
{

/// A live, read-only view of a `std::set` or `std::unordered_set`, which must outlive it.
/// The comparisons take any sequence and ignore its order and duplicates.
template <class Set>
class ReadOnlySet
{
public:
    using Element = typename Set::value_type;

    explicit ReadOnlySet(const Set& set) : set(&set) {}

    auto begin() const { return set->begin(); }
    auto end() const { return set->end(); }
    std::size_t Count() const { return set->size(); }
    bool Contains(const Element& element) const { return set->contains(element); }

    void CopyTo(std::span<Element> array, std::size_t startIndex) const
    {
        if (startIndex + Count() > array.size())
        {
            throw std::out_of_range("The array is too short for the set.");
        }
        std::ranges::copy(*set, array.subspan(startIndex).begin());
    }

    bool IsSubsetOf(const auto& other) const
    {
        const Set otherSet(std::begin(other), std::end(other));
        return ReadOnlySet(otherSet).IsSupersetOf(*set);
    }

    bool IsSupersetOf(const auto& other) const
    {
        return std::ranges::all_of(other, [this](const Element& element) { return Contains(element); });
    }

    bool Overlaps(const auto& other) const
    {
        return std::ranges::any_of(other, [this](const Element& element) { return Contains(element); });
    }

    bool IsProperSubsetOf(const auto& other) const { return IsSubsetOf(other) && !IsSupersetOf(other); }
    bool IsProperSupersetOf(const auto& other) const { return IsSupersetOf(other) && !IsSubsetOf(other); }
    bool SetEquals(const auto& other) const { return IsSupersetOf(other) && IsSubsetOf(other); }

private:
    const Set* set;
};

} // namespace OrvelEngine::Types
