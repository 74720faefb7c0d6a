#pragma once

#include "engine/economy/currencies.h"
#include "game/economy/currency.h"
#include "platform/text/maps.h"

#include <string>

namespace Game
{

/// The currency table, and the names that saves, scripts and remote services depend on. None of them may change.
class Constants
{
public:
    /// The icons are sprite names, empty for a currency that has none.
    struct CurrencyInfo : Currencies::CurrencyInfo
    {
        /// For counters, prices and texts.
        std::string IconName;
        std::string RewardIconName;

        static void Describe(Platform::Type<CurrencyInfo>& type);
    };

    /// Every currency but Unknown.
    static const OrderedMap<CurrencyType, CurrencyInfo>& Currency();
    /// The same by key, in any letter case.
    static const IgnoreCaseMap<CurrencyInfo>& CurrencyByName();

    /// Follows the sandbox flag.
    static std::string StarsLeaderboardId();

    static std::string MergeGameScriptsFolder();
    static std::string MergeEvent1ScriptsFolder();
    static std::string MergeEvent2ScriptsFolder();
    static std::string MergeEvent3ScriptsFolder();

    static constexpr const char* PuzzleCompleteFuncName = "extern_OnPuzzleSolved";
    static constexpr const char* PurchaseConfigCurrencyCode = "USD";
    static constexpr const char* InfiniteEnergyLuaName = "inf_energy";
    static constexpr const char* InfiniteEnergyRewardIconName = "infinite_energy_icon";
    static constexpr const char* MergeGameRewardItemsName = "mg_items";
    static constexpr const char* PurchaseSource = "purchase";
    static constexpr const char* MergeGameBlockerType = "#";
    static constexpr const char* ConversationLocaleResGroup = "@conversations";
    static constexpr const char* PlayerAssetServiceAppId = "mg";
    /// The number of balance entities that keep an A/B variant.
    static constexpr int BalanceEntitiesCount = 2;

    // Scenes.
    static constexpr const char* MainScreenSceneName = "main_screen";
    static constexpr const char* MergeGameSceneName = "merge_game";
    static constexpr const char* IntroSceneName = "intro";
    static constexpr const char* MergeEvent1SceneName = "event_merge1";
    static constexpr const char* MergeEvent2SceneName = "event_merge2";
    static constexpr const char* MergeEvent3SceneName = "event_merge3";

    // Global values of the database.
    static constexpr const char* PlayerNameDbKeyName = "player_name";
    static constexpr const char* PlayerLevelDbKeyName = "player_level";
    static constexpr const char* MergeGameDbKeyName = "merge_game";
    static constexpr const char* MergeGameAdsEntitiesDbKeyName = "mg_ads_entities";
    static constexpr const char* AppInstallDateDbKeyName = "app_install_date";
    static constexpr const char* BankManagerDbKeyName = "bank_manager";
    static constexpr const char* BalancesDbKeyName = "balances";
    static constexpr const char* RateUsShownFlagDbKeyName = "rate_us_shown_flag";
    /// Set once the intro has ended or been skipped.
    static constexpr const char* IntroSeenDbKeyName = "intro_seen";

    // Remote configuration.
    static constexpr const char* RemoteConfigMgAdsKey = "mg_ads";
    static constexpr const char* RemoteConfigEnergyAdsRemainShowKey = "adreward_energy_show_remain";
    static constexpr const char* RemoteConfigRateUsConfigKey = "rate_us_config";
    static constexpr const char* RemoteConfigStoryShowKey = "story_show";
    static constexpr const char* RemoteConfigInitialDiamondsKey = "initial_diamonds";
    static constexpr const char* RemoteConfigEnergyPriceKey = "energy_price";
    static constexpr const char* RemoteConfigEventEnergyPriceKey = "event_energy_price";
    static constexpr const char* RemoteConfigEventMerge1 = "event_merge1";
    static constexpr const char* RemoteConfigBalanceName = "balance_name";

    // User properties of the analytics provider.
    static constexpr const char* PIapLtvKey = "p_iap_ltv";
    static constexpr const char* PIapsKey = "p_iaps";
    static constexpr const char* PAdLtvKey = "p_ad_ltv";
    static constexpr const char* PAdsKey = "p_ads";
    static constexpr const char* PSessionsKey = "p_sessions";
    static constexpr const char* PSandboxKey = "p_sandbox";
    static constexpr const char* PLevelKey = "p_level";
    static constexpr const char* PDayKey = "p_day";
    static constexpr const char* PCampaignKey = "p_campaign";
    static constexpr const char* PMediaSourceKey = "p_mediasource";
    static constexpr const char* PAdSetKey = "p_adset";
    static constexpr const char* PAdEcpmKey = "p_ecpm";
    static constexpr const char* PDaysLastIapKey = "p_days_iap";

    static void Describe(Type<Constants>& type);
};

} // namespace Game
