/*
 * Holds the table of currencies, finds script folders and the leaderboard id, and publishes these
 * and the header's constants by name through the type registration. The table by key is filled
 * from the table by type, so a currency added to the first appears in both. Both tables are built
 * on first use and shared as const references for the rest of the run, while folders and the id
 * are worked out on each call.
 */
#include "game/economy/constants.h"

#include "engine/core/app_global.h"
#include "engine/core/app_paths.h"
#include "engine/core/paths.h"
#include "platform/types/type.h"

namespace Game
{

namespace
{

// The events' scripts lie one level deeper than those of the main game: for `event_merge1` the
// result is the Lua script root, then `game_events`, then `event_merge1`.
std::string EventScriptsFolder(std::string_view sceneName)
{
    return Utils::PathCombine(AppPaths::LuaScripts(), "game_events", sceneName);
}

} // namespace

// The static local is initialized once, on the first call, even when several threads ask at the
// same time. Callers may therefore keep the reference.
const OrderedMap<CurrencyType, Constants::CurrencyInfo>& Constants::Currency()
{
    static const auto table = [] {
        OrderedMap<CurrencyType, CurrencyInfo> infos;
        // The inner braces fill the base `Currencies::CurrencyInfo`, and the one icon serves both
        // icon fields. So the line for gold gives the key `gold`, with `gold_icon` as `IconName`
        // and as `RewardIconName`. A currency that needs a different reward icon has to be entered
        // without this helper.
        const auto add = [&](CurrencyType type, const char* key, const char* icon) {
            infos.emplace(type, {{type, key}, icon, icon});
        };
        add(CurrencyType::Energy, "energy", "energy_icon");
        add(CurrencyType::EventEnergy, "event_energy", "event_energy_icon");
        add(CurrencyType::Diamonds, "diamonds", "diamonds_icon");
        add(CurrencyType::Gold, "gold", "gold_icon");
        add(CurrencyType::Spins, "spins", "spins_icon");
        // Stars have a key but no sprite, so code that draws an icon from this table must be ready
        // for an empty name.
        add(CurrencyType::Stars, "stars", "");
        return infos;
    }();
    return table;
}

const IgnoreCaseMap<Constants::CurrencyInfo>& Constants::CurrencyByName()
{
    static const auto table = [] {
        IgnoreCaseMap<CurrencyInfo> infos;
        // Calling `Currency()` here builds the first table if nothing has asked for it yet, so it
        // does not matter which table is used first. The entries are copies, and the keys must
        // differ by more than letter case, because this map ignores case.
        for (const auto& [type, info] : Currency())
        {
            infos.emplace(info.Key, info);
        }
        return infos;
    }();
    return table;
}

// The flag is read at each call and the result is not cached. `StarsHandler` posts under this id,
// so sandbox totals go to a board of their own.
std::string Constants::StarsLeaderboardId()
{
    return AppGlobal::IsSandbox() ? "merge.stars.dev" : "merge.stars";
}

std::string Constants::MergeGameScriptsFolder()
{
    // The scene's name is also the folder's name, so a change of `MergeGameSceneName` would move
    // the place where the scripts are looked for. The event folders depend on their scene names in
    // the same way.
    return Utils::PathCombine(AppPaths::LuaScripts(), MergeGameSceneName);
}

std::string Constants::MergeEvent1ScriptsFolder()
{
    return EventScriptsFolder(MergeEvent1SceneName);
}

std::string Constants::MergeEvent2ScriptsFolder()
{
    return EventScriptsFolder(MergeEvent2SceneName);
}

std::string Constants::MergeEvent3ScriptsFolder()
{
    return EventScriptsFolder(MergeEvent3SceneName);
}

void Constants::CurrencyInfo::Describe(Platform::Type<CurrencyInfo>& type)
{
    // `Type` and `Key` come from the base struct, so they are listed here again to make the whole
    // entry readable through this type.
    type.Property("Type", &CurrencyInfo::Type)
        .Property("Key", &CurrencyInfo::Key)
        .Property("IconName", &CurrencyInfo::IconName)
        .Property("RewardIconName", &CurrencyInfo::RewardIconName);
}

void Constants::Describe(Type<Constants>& type)
{
    // `StaticProperty` gets the functions themselves, not their results, so registering builds no
    // table and does not read the sandbox flag. `Constant` gets the value itself. The names are
    // plain strings that the compiler does not compare with the members: a renamed or added
    // constant needs its line here changed or added by hand.
    type.StaticProperty("Currency", &Currency)
        .StaticProperty("CurrencyByName", &CurrencyByName)
        .StaticProperty("StarsLeaderboardId", &StarsLeaderboardId)
        .StaticProperty("MergeGameScriptsFolder", &MergeGameScriptsFolder)
        .StaticProperty("MergeEvent1ScriptsFolder", &MergeEvent1ScriptsFolder)
        .StaticProperty("MergeEvent2ScriptsFolder", &MergeEvent2ScriptsFolder)
        .StaticProperty("MergeEvent3ScriptsFolder", &MergeEvent3ScriptsFolder)
        .Constant("BalanceEntitiesCount", BalanceEntitiesCount)
        .Constant("PuzzleCompleteFuncName", PuzzleCompleteFuncName)
        .Constant("PurchaseConfigCurrencyCode", PurchaseConfigCurrencyCode)
        .Constant("InfiniteEnergyLuaName", InfiniteEnergyLuaName)
        .Constant("InfiniteEnergyRewardIconName", InfiniteEnergyRewardIconName)
        .Constant("MergeGameRewardItemsName", MergeGameRewardItemsName)
        .Constant("PurchaseSource", PurchaseSource)
        .Constant("MergeGameBlockerType", MergeGameBlockerType)
        .Constant("ConversationLocaleResGroup", ConversationLocaleResGroup)
        .Constant("PlayerAssetServiceAppId", PlayerAssetServiceAppId)
        .Constant("MainScreenSceneName", MainScreenSceneName)
        .Constant("MergeGameSceneName", MergeGameSceneName)
        .Constant("IntroSceneName", IntroSceneName)
        .Constant("MergeEvent1SceneName", MergeEvent1SceneName)
        .Constant("MergeEvent2SceneName", MergeEvent2SceneName)
        .Constant("MergeEvent3SceneName", MergeEvent3SceneName)
        .Constant("PlayerNameDbKeyName", PlayerNameDbKeyName)
        .Constant("PlayerLevelDbKeyName", PlayerLevelDbKeyName)
        .Constant("IntroSeenDbKeyName", IntroSeenDbKeyName)
        .Constant("MergeGameDbKeyName", MergeGameDbKeyName)
        .Constant("MergeGameAdsEntitiesDbKeyName", MergeGameAdsEntitiesDbKeyName)
        .Constant("AppInstallDateDbKeyName", AppInstallDateDbKeyName)
        .Constant("BankManagerDbKeyName", BankManagerDbKeyName)
        .Constant("BalancesDbKeyName", BalancesDbKeyName)
        .Constant("RateUsShownFlagDbKeyName", RateUsShownFlagDbKeyName)
        .Constant("RemoteConfigMgAdsKey", RemoteConfigMgAdsKey)
        .Constant("RemoteConfigEnergyAdsRemainShowKey", RemoteConfigEnergyAdsRemainShowKey)
        .Constant("RemoteConfigRateUsConfigKey", RemoteConfigRateUsConfigKey)
        .Constant("RemoteConfigStoryShowKey", RemoteConfigStoryShowKey)
        .Constant("RemoteConfigInitialDiamondsKey", RemoteConfigInitialDiamondsKey)
        .Constant("RemoteConfigEnergyPriceKey", RemoteConfigEnergyPriceKey)
        .Constant("RemoteConfigEventEnergyPriceKey", RemoteConfigEventEnergyPriceKey)
        .Constant("RemoteConfigEventMerge1", RemoteConfigEventMerge1)
        .Constant("RemoteConfigBalanceName", RemoteConfigBalanceName)
        .Constant("PIapLtvKey", PIapLtvKey)
        .Constant("PIapsKey", PIapsKey)
        .Constant("PAdLtvKey", PAdLtvKey)
        .Constant("PAdsKey", PAdsKey)
        .Constant("PSessionsKey", PSessionsKey)
        .Constant("PSandboxKey", PSandboxKey)
        .Constant("PLevelKey", PLevelKey)
        .Constant("PDayKey", PDayKey)
        .Constant("PCampaignKey", PCampaignKey)
        .Constant("PMediaSourceKey", PMediaSourceKey)
        .Constant("PAdSetKey", PAdSetKey)
        .Constant("PAdEcpmKey", PAdEcpmKey)
        .Constant("PDaysLastIapKey", PDaysLastIapKey);
}

} // namespace Game
