#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/json/json_fwd.h"

#include <string>

namespace Game
{

/// Stored as its number.
enum class CurrencyType
{
    Unknown = 0,
    Energy = 1,
    Diamonds = 2,
    Gold = 3,
    Stars = 4,
    EventEnergy = 5,
    Spins = 6,
};

/// An amount of a currency: a price, or a part of a reward.
struct CurrencyValue
{
    CurrencyType Currency = CurrencyType::Unknown;
    int Value = 0;

    static CurrencyValue Zero() { return {}; }
    bool operator==(const CurrencyValue&) const = default;

    /// "Gold = 100".
    std::string ToString() const;
    /// The same names in JSON and for scripts. Defined where they are read.
    template <class List>
    static void Members(List& list);
    void MapJson(JsonMapper& json);
    static void Describe(Type<CurrencyValue>& type);
};

} // namespace Game
