#include "engine/economy/player.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/player_id_holder.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_app_scripts.h"
#include "platform/text/maps.h"
#include "platform/types/type.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace OrvelEngine
{

using Currencies::CurrencyId;
using Currencies::ICurrencyHandler;

namespace
{

std::int64_t StartBalance(const std::string& key)
{
    const auto settings = LuaAppConfig::Get<std::shared_ptr<LuaTable>>("new_player_settings");
    const auto balance = settings ? LuaScriptHelper::TryGetTableValue<std::int64_t>(*settings, key) : std::nullopt;
    return std::max<std::int64_t>(balance.value_or(0), 0);
}

auto& DataOf(auto& currencies, CurrencyId currencyType, const std::type_info& player)
{
    auto* data = FindValue(currencies, currencyType.Number());
    if (!data)
    {
        throw std::logic_error(
            Format("{0}: Currency with type '{1}' is not implemented!", SimpleClassName(player), currencyType));
    }
    return *data;
}

} // namespace

void IPlayer::Describe(Type<IPlayer>& type)
{
    type.Property("PlayerNameKeyName", &IPlayer::PlayerNameKeyName)
        .Property("Id", &IPlayer::Id)
        .Property("Name", &IPlayer::Name, &IPlayer::SetName)
        .Property("DefaultName", &IPlayer::DefaultName)
        .Property("OnCurrencyChanged", &IPlayer::OnCurrencyChanged)
        .Method("GetCurrencyValue", &IPlayer::GetCurrencyValue)
        .Method("ModifyCurrency", &IPlayer::ModifyCurrency)
        .Method("SetCustomCurrencyHandler", &IPlayer::SetCustomCurrencyHandler)
        .Method("GetCustomCurrencyHandler",
                [](IPlayer& player, CurrencyId currency) { return player.GetCustomCurrencyHandler(currency); });
}

void PlayerAbstract::Initialize(const std::vector<Currencies::CurrencyInfo>& currenciesInfo)
{
    if (const auto* holder = Container::Get<IPlayerIdHolder>())
    {
        id = holder->Id();
    }
    name = DataAccess::Instance()->GlobalValueGetAs(PlayerNameKeyName(), DefaultName());
    InitializeCurrencies(currenciesInfo);
    // A script call that fails inside an action undoes its spends and grants in the database alone; the balance kept
    // here would store them again at the currency's next change.
    DataRequesterLocal::ReadBackOnRollback(this, &PlayerAbstract::ReadBackBalances);
}

void PlayerAbstract::InitializeCurrencies(const std::vector<Currencies::CurrencyInfo>& currenciesInfo)
{
    const TransactionScope transaction;
    for (const Currencies::CurrencyInfo& info : currenciesInfo)
    {
        std::optional<std::int64_t> balance = ReadBalance(info.Key);
        if (!balance)
        {
            balance = StartBalance(info.Key);
            DataAccess::Instance()->GlobalValueSet(info.Key, *balance);
        }
        currencies.insert_or_assign(info.Type.Number(), CurrencyData{info.Type, *balance, info.Key});
    }
}

std::optional<std::int64_t> PlayerAbstract::ReadBalance(const std::string& key) const
{
    const std::optional<DbValue> stored = DataAccess::Instance()->GlobalValueTryGet(key);
    if (!stored)
    {
        return std::nullopt;
    }
    if (const auto* number = stored->GetIf<std::int64_t>())
    {
        return std::max<std::int64_t>(*number, 0);
    }
    ConsoleLogger(typeid(*this))
        .ErrorFormat("Invalid value type '{0}'! (Currency {1})", DbValue::KindName(stored->GetKind()), key);
    return 0;
}

void PlayerAbstract::ReadBackBalances()
{
    struct Change
    {
        CurrencyId type;
        std::int64_t previous;
        std::int64_t value;
    };
    // Every balance is set before anyone hears of one, so that a handler's write that fails, and rolls back in turn,
    // finds nothing more to change.
    std::vector<Change> changes;
    for (auto& [number, data] : currencies)
    {
        // A start balance whose first write was undone has nothing to go back to.
        const std::int64_t stored = ReadBalance(data.key).value_or(data.value);
        if (stored != data.value)
        {
            changes.push_back({data.type, std::exchange(data.value, stored), stored});
        }
    }
    for (const Change& change : changes)
    {
        // A handler's own state, such as a refill's timer, follows the balance as it does after a change.
        if (ICurrencyHandler* handler = FindHandler(change.type))
        {
            handler->CurrencyChanged(change.value);
        }
        OnCurrencyChanged.InvokeGuarded(change.type, change.previous, change.value);
    }
}

void PlayerAbstract::SetName(const std::string& newName)
{
    name = newName;
    DataAccess::Instance()->GlobalValueSet(PlayerNameKeyName(), name);
}

std::int64_t PlayerAbstract::GetCurrencyValue(CurrencyId currencyType) const
{
    return DataOf(currencies, currencyType, typeid(*this)).value;
}

bool PlayerAbstract::ModifyCurrency(CurrencyId currencyType, std::int64_t modifier)
{
    ICurrencyHandler* handler = FindHandler(currencyType);
    if (handler && handler->IsModificationForbidden(modifier))
    {
        return true;
    }

    std::int64_t balance = 0;
    if (__builtin_add_overflow(GetCurrencyValue(currencyType), modifier, &balance))
    {
        balance = modifier > 0 ? std::numeric_limits<std::int64_t>::max() : -1;
    }
    if (balance < 0)
    {
        return false;
    }
    SetCurrencyValue(currencyType, balance, handler);
    return true;
}

void PlayerAbstract::SetCurrencyValue(CurrencyId currencyType, std::int64_t value, ICurrencyHandler* currencyHandler)
{
    CurrencyData& data = DataOf(currencies, currencyType, typeid(*this));
    ICurrencyHandler* handler = currencyHandler ? currencyHandler : FindHandler(currencyType);
    if (handler && handler->IsModificationForbidden(value - data.value))
    {
        return;
    }

    const std::int64_t previous = std::exchange(data.value, value);
    {
        // A handler's timers are stored together with the balance that started or stopped them.
        const TransactionScope transaction;
        DataAccess::Instance()->GlobalValueSet(data.key, value);
        if (handler)
        {
            handler->CurrencyChanged(value);
        }
    }
    if (data.value != value)
    {
        // A failed write rolled back and read the balance back, and told of that: this change never happened.
        return;
    }
    // A counter that throws must not roll back the grant or payment around this change.
    OnCurrencyChanged.InvokeGuarded(currencyType, previous, value);
}

void PlayerAbstract::SetCustomCurrencyHandler(CurrencyId currencyType, std::shared_ptr<ICurrencyHandler> handler)
{
    if (!handler || FindHandler(currencyType))
    {
        throw std::logic_error(Format("Can't attach a custom currency handler to '{0}'!", currencyType));
    }
    handler->Initialize({this, &PlayerAbstract::GetCurrencyValue}, {this, &PlayerAbstract::SetCurrencyValue});
    customHandlers.emplace(currencyType.Number(), std::move(handler));
}

ICurrencyHandler* PlayerAbstract::GetCustomCurrencyHandler(CurrencyId currencyType) const
{
    ICurrencyHandler* handler = FindHandler(currencyType);
    if (!handler)
    {
        ConsoleLogger(typeid(*this)).ErrorFormat("Custom currency handler for '{0}' is not defined!", currencyType);
    }
    return handler;
}

ICurrencyHandler* PlayerAbstract::FindHandler(CurrencyId currencyType) const
{
    const auto* handler = FindValue(customHandlers, currencyType.Number());
    return handler ? handler->get() : nullptr;
}

} // namespace OrvelEngine
