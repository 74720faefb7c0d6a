#pragma once

#include "platform/text/strings.h"

#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Platform
{

/// Lets a map with text keys be searched with a string_view.
struct StringHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct IgnoreCaseHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return Strings::HashIgnoreCase(text); }
};

struct IgnoreCaseEqual
{
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const
    {
        return Strings::EqualsIgnoreCase(left, right);
    }
};

struct IgnoreCaseLess
{
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const
    {
        return Strings::CompareIgnoreCase(left, right) < 0;
    }
};

namespace MapsDetail
{

template <class Key>
struct LookupOf
{
    using Type = Key;
};

template <class Traits, class Allocator>
struct LookupOf<std::basic_string<char, Traits, Allocator>>
{
    using Type = std::string_view;
};

} // namespace MapsDetail

/// A hash map that is walked in insertion order, with the standard maps' interface. Iterators and
/// references stay valid until their own entry is erased. `Allocator` gives the entries and the index their memory.
template <class Key, class Mapped,
          class Hash = std::conditional_t<std::is_same_v<Key, std::string>, StringHash, std::hash<Key>>,
          class Equal = std::equal_to<>, template <class> class Allocator = std::allocator>
class OrderedMap
{
    /// Text keys are indexed and looked up as views of the key inside the entry.
    using Lookup = typename MapsDetail::LookupOf<Key>::Type;

public:
    using key_type = Key;
    using mapped_type = Mapped;
    using value_type = std::pair<const Key, Mapped>;
    using iterator = typename std::list<value_type, Allocator<value_type>>::iterator;
    using const_iterator = typename std::list<value_type, Allocator<value_type>>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> values) { insert(values.begin(), values.end()); }
    OrderedMap(const OrderedMap& other) { insert(other.begin(), other.end()); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    auto rbegin() const { return entries.rbegin(); }
    auto rend() const { return entries.rend(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    iterator find(const Lookup& key)
    {
        const auto found = index.find(key);
        return found == index.end() ? end() : found->second;
    }
    const_iterator find(const Lookup& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const Lookup& key) const { return index.contains(key); }

    Mapped& at(const Lookup& key) { return index.at(key)->second; }
    const Mapped& at(const Lookup& key) const { return index.at(key)->second; }
    Mapped& operator[](const Lookup& key) { return try_emplace(key).first->second; }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const Lookup& key, Arguments&&... arguments)
    {
        if (const iterator found = find(key); found != end())
        {
            return {found, false};
        }
        const iterator added = entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                               std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        index.emplace(added->first, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const Lookup& key, Mapped value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }

    template <class Iterator>
    void insert(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
        {
            try_emplace(first->first, first->second);
        }
    }

    /// An existing key keeps its place.
    std::pair<iterator, bool> insert_or_assign(const Lookup& key, Mapped value)
    {
        if (const iterator found = find(key); found != end())
        {
            found->second = std::move(value);
            return {found, false};
        }
        return try_emplace(key, std::move(value));
    }

    iterator erase(const_iterator position)
    {
        index.erase(position->first);
        return entries.erase(position);
    }

    size_t erase(const Lookup& key)
    {
        const iterator found = find(key);
        if (found == end())
        {
            return 0;
        }
        erase(const_iterator(found));
        return 1;
    }

    void clear()
    {
        index.clear();
        entries.clear();
    }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    std::list<value_type, Allocator<value_type>> entries;
    std::unordered_map<Lookup, iterator, Hash, Equal, Allocator<std::pair<const Lookup, iterator>>> index;
};

/// Text keys that ignore ASCII case, walked in insertion order. A key keeps its first spelling.
template <class Mapped>
using IgnoreCaseMap = OrderedMap<std::string, Mapped, IgnoreCaseHash, IgnoreCaseEqual>;
using IgnoreCaseSet = std::unordered_set<std::string, IgnoreCaseHash, IgnoreCaseEqual>;

/// For maps that are only searched: no order, and `find` takes a string_view.
template <class Mapped>
using StringMap = std::unordered_map<std::string, Mapped, StringHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

/// The value under a key in any map, or null.
template <class Map, class Key>
auto* FindValue(Map& map, const Key& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace Platform
