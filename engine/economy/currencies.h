#pragma once

#include "engine/economy/enum_id.h"

#include <cstdint>
#include <string>

namespace OrvelEngine::Currencies
{

/// One of the game's currencies.
using CurrencyId = EnumId;

struct CurrencyInfo
{
    CurrencyId Type;
    /// Names the currency in scripts and analytics, and names the global value that stores its balance.
    std::string Key;
};

/// A rule that the player consults about one currency.
class ICurrencyHandler : public virtual Object
{
public:
    using GetMethod = Callback<std::int64_t(CurrencyId)>;
    using SetMethod = Callback<void(CurrencyId, std::int64_t value, ICurrencyHandler*)>;

    /// Called when the handler is attached, with the balances already loaded.
    virtual void Initialize(GetMethod getValue, SetMethod setValue) = 0;
    /// A forbidden change is reported as done, and changes nothing.
    virtual bool IsModificationForbidden(std::int64_t modifier) const = 0;
    /// Called after each stored change, with the new balance.
    virtual void CurrencyChanged(std::int64_t value) = 0;
};

} // namespace OrvelEngine::Currencies
