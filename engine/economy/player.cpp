#include "engine/economy/player.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/player_id_holder.h"
#include "engine/persistence/data_access.h"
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
}

void PlayerAbstract::InitializeCurrencies(const std::vector<Currencies::CurrencyInfo>& currenciesInfo)
{
    const TransactionScope transaction;
    DataAccess& database = *DataAccess::Instance();
    for (const Currencies::CurrencyInfo& info : currenciesInfo)
    {
        std::int64_t balance = 0;
        const std::optional<DbValue> stored = database.GlobalValueTryGet(info.Key);
        if (!stored)
        {
            balance = StartBalance(info.Key);
            database.GlobalValueSet(info.Key, balance);
        }
        else if (const auto* number = stored->GetIf<std::int64_t>())
        {
            balance = std::max<std::int64_t>(*number, 0);
        }
        else
        {
            ConsoleLogger(typeid(*this))
                .ErrorFormat("Invalid value type '{0}'! (Currency {1})", DbValue::KindName(stored->GetKind()),
                             info.Key);
        }
        currencies[info.Type.Number()] = {balance, info.Key};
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
