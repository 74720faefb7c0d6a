/*
 * Keeps one balance variant per entity, in a list indexed by `BalanceEntity` and stored as JSON in
 * the global data. Construction reads the remote variant once, loads or completes the stored list,
 * then takes two numbers from a Lua script. From then on an entity moves to the remote variant
 * only through `SetActualBalanceName`, which saves the list before it raises `BalanceChanged`.
 */
#include "game/data/balance_info_provider.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/data/game_remote_config.h"
#include "platform/json/json_mapper.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game
{
namespace
{
const ConsoleLogger Logger("BalanceInfoProvider");

constexpr const char* BalancesKey = "balances";
constexpr std::size_t EntityCount = 2;

// Letter case doesn't matter: "Test_A" is lowered to "test_a" and gives A. Every text without that
// ending, such as "beta", gives B.
BalanceName ParseBalanceName(const std::string& name)
{
    const std::string lower = Strings::ToLower(name);
    return lower == "a" || lower.ends_with("_a") ? BalanceName::A : BalanceName::B;
}

BalanceName ReadCurrentBalance()
{
    const std::string name = Container::Get<IGameRemoteConfig>()->GetStringValue(BalanceInfoProvider::BalanceNameKey);
    if (name.empty())
    {
        Logger.Error("GetBalanceName. name is null or empty");
        return BalanceName::A;
    }
    return ParseBalanceName(name);
}

/// A text that is no list of variants counts as absent.
std::vector<BalanceName> ParseBalances(const std::string& json)
{
    const auto balances = FromJsonText<std::vector<BalanceName>>(json).ValueOr({});
    const auto isVariant = [](BalanceName name) { return name == BalanceName::A || name == BalanceName::B; };
    // One unknown value discards the whole list; dropping just that entry would shift the later
    // variants to the wrong entities.
    return std::ranges::all_of(balances, isVariant) ? balances : std::vector<BalanceName>();
}

int ReadSetting(const LuaScriptHelper& script, std::string_view name)
{
    constexpr int DefaultSetting = 1;
    const Value value = script.GetGlobal(name);
    if (!value.IfInteger())
    {
        Logger.ErrorFormat("Can't get \"{0}\" setting", name);
        return DefaultSetting;
    }
    return static_cast<int>(*value.IfInteger());
}
} // namespace

void IBalanceInfoProvider::Describe(Type<IBalanceInfoProvider>& type)
{
    using Self = IBalanceInfoProvider;
    type.Method("GetBalanceName", &Self::GetBalanceName)
        .Method("SetActualBalanceName", &Self::SetActualBalanceName)
        .Property("BalanceVersion", &Self::BalanceVersion)
        .Property("MergeGameLevelsCount", &Self::MergeGameLevelsCount)
        .Method("GetBalanceNames", &Self::GetBalanceNames)
        .Method("ToString", [](Self&, BalanceName name) { return ToString(name); })
        .Property("BalanceChanged", &Self::BalanceChanged);
}

// The current variant must be read before the body runs, because `LoadBalances` fills gaps with
// it.
BalanceInfoProvider::BalanceInfoProvider() : currentBalance(ReadCurrentBalance())
{
    LoadBalances();
    ReadSettings();
    Logger.InfoFormat("{0}.{1}, balances: \"{2}\"", EnumName(currentBalance), balanceVersion, GetBalanceNames());
}

void BalanceInfoProvider::LoadBalances()
{
    DataAccess& data = *DataAccess::Instance();
    balances = ParseBalances(data.GlobalValueGetAs<std::string>(BalancesKey));
    if (balances.size() >= EntityCount)
    {
        return;
    }

    // Clearing the old key and storing the list belong together: with the first alone, the
    // player's old variant would be lost.
    const TransactionScope transaction;
    BalanceName missing = currentBalance;
    const auto oldName = data.GlobalValueGetAs<std::string>(BalanceNameKey);
    // The old single value counts only when no list is stored. With "x_a" there and B as the
    // remote variant, both entities start on A.
    if (balances.empty() && !oldName.empty())
    {
        data.GlobalValueSet(BalanceNameKey, std::string());
        missing = ParseBalanceName(oldName);
        Logger.InfoFormat("Migrate old balance name \"{0}\" -> {1}", oldName, EnumName(missing));
    }
    // Stored entries stay and only the missing end is filled: [A] with B as the current variant
    // becomes [A, B].
    balances.resize(EntityCount, missing);
    SaveBalances();
}

void BalanceInfoProvider::SaveBalances() const
{
    DataAccess::Instance()->GlobalValueSet(BalancesKey, ToJsonText(balances));
}

void BalanceInfoProvider::ReadSettings()
{
    LuaScriptHelper script;
    // When the script doesn't load, both numbers keep their initial 0; the default of 1 is for a
    // setting that a loaded script lacks.
    if (script.LoadScript(Utils::PathCombine(AppPaths::LuaScripts(), "merge_game", "_balance_info.lua"), nullptr))
    {
        balanceVersion = ReadSetting(script, "BalanceVersion");
        mergeGameLevelsCount = ReadSetting(script, "MergeGameLevelsCount");
    }
}

BalanceName BalanceInfoProvider::GetBalanceName(BalanceEntity id) const
{
    const auto index = static_cast<std::size_t>(id);
    // A negative id becomes a huge unsigned index, so this one comparison covers both ends.
    if (index >= EntityCount)
    {
        Logger.Error("GetBalanceName. Error get balance name");
        return BalanceName::A;
    }
    return balances[index];
}

bool BalanceInfoProvider::SetActualBalanceName(BalanceEntity id)
{
    const auto index = static_cast<std::size_t>(id);
    if (index >= EntityCount || balances[index] == currentBalance)
    {
        return false;
    }
    const BalanceName previous = std::exchange(balances[index], currentBalance);
    SaveBalances();
    // Raised after the change is stored, so a listener that calls `GetBalanceName` gets the new
    // variant.
    BalanceChanged.Invoke(id, currentBalance);
    Logger.InfoFormat("Balance {0} changed {1} -> {2}", EnumName(id), EnumName(previous), EnumName(currentBalance));
    return true;
}

std::string BalanceInfoProvider::GetBalanceNames() const
{
    std::string names;
    // A stored list may be longer than `EntityCount`; its extra entries are kept but not shown.
    for (std::size_t index = 0; index < EntityCount; ++index)
    {
        names += ToString(balances[index]);
    }
    return names;
}
} // namespace Game
