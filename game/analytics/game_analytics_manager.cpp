/*
 * Builds the game's analytics events and adds shared fields such as player, version, session and
 * balances before handing them to the base manager. The event methods and the rewarded-ad
 * callbacks fill an AnalyticsEvent and pass it to Send, which works on a copy and moves to the
 * main thread when called from elsewhere. Ad impressions take a separate path: they go straight to
 * the provider given at subscription and carry none of the shared fields. The number of rewarded
 * ads is kept in Settings and triggers milestone events.
 */
#include "game/analytics/game_analytics_manager.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/core/time/session_manager.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "game/data/balance_info_provider.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/store/game_ad_manager.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <array>

namespace Game::Analytics
{
namespace
{
constexpr const char* RewardedCountKey = "ad_rewarded_success_count";
constexpr std::array RewardedMilestones{5, 10, 30};
} // namespace

void IGameAnalyticsManager::Describe(Type<IGameAnalyticsManager>& type)
{
    using Self = IGameAnalyticsManager;
    type.Base<IAnalyticsManager>()
        .Method("CurrencyAddEvent", &Self::CurrencyAddEvent)
        .Method("SpendEvent", &Self::SpendEvent)
        .Method("GetCurrencyName", &Self::GetCurrencyName)
        .Method("SendTaskCompletedEvent", &Self::SendTaskCompletedEvent);
}

GameAnalyticsManager::GameAnalyticsManager(IScenesManager& scenesManager, IPlayerIdHolder& playerIdHolder,
                                           ISessionManager& sessionManager, IBalanceInfoProvider& balanceInfo)
    : scenesManager(&scenesManager), playerIdHolder(&playerIdHolder), sessionManager(&sessionManager),
      balanceInfo(&balanceInfo)
{
}

void GameAnalyticsManager::Send(const BaseAnalyticsEvent& event)
{
    // The caller's event is const and may be gone before a posted task runs, so the shared fields
    // go onto a clone that the task can own.
    const std::shared_ptr<BaseAnalyticsEvent> copy = event.Clone();
    if (Workers::IsMainThread())
    {
        // The qualified call below goes to the base implementation; an unqualified one would come
        // back to this override and recurse without end.
        AddBaseAnalytics(*copy);
        AnalyticsManager::Send(*copy);
        return;
    }
    // The services behind the common fields belong to the main thread.
    Workers::PostToMainThread([manager = handle, copy] {
        // The handle is tested when the task runs, because the manager may have been destroyed
        // since posting. Send then takes the main-thread branch, so balances, scene and session
        // time are those of that moment, not of the original call. The posted copy must not have
        // the shared fields yet, or adding them a second time would throw.
        if (manager)
        {
            manager->Send(*copy);
        }
    });
}

void GameAnalyticsManager::AddBaseAnalytics(BaseAnalyticsEvent& event) const
{
    event.AddAttribute("player_id", playerIdHolder->Id())
        .AddMetric("sandbox", AppGlobal::IsSandbox() ? 1 : 0)
        .AddAttribute("resources_version", ResourceSystem::AssetBundlesManager::ResourcesVersion())
        .AddAttribute("balance_name", balanceInfo->GetBalanceNames())
        .AddMetric("balance_version", balanceInfo->BalanceVersion())
        .AddMetric("session_no", static_cast<double>(sessionManager->SessionNumber()))
        .AddMetric("session_time", static_cast<double>(sessionManager->SessionTime()));

    // Without a registered player, the level and the balances are left out instead of being sent
    // as zeros.
    if (IPlayerGame* player = Container::TryGet<IPlayerGame>())
    {
        event.AddMetric("active_level", player->Level());
        for (const auto type : {CurrencyType::Diamonds, CurrencyType::Energy, CurrencyType::Gold, CurrencyType::Stars})
        {
            // The buffer is a member reused by each pass, which is one more reason to call this on
            // the main thread only. Gold, when it has no entry in the currency table, gives
            // "gold_balance".
            balanceKey.assign(GetCurrencyName(type)).append("_balance");
            event.AddMetric(balanceKey, static_cast<double>(player->GetCurrencyValue(type)));
        }
    }
    if (!scenesManager->CurSceneName().empty())
    {
        event.AddAttribute("active_scene", scenesManager->CurSceneName());
    }
}

void GameAnalyticsManager::CurrencyAddEvent(CurrencyType currencyType, std::int64_t quantity, const std::string& source)
{
    if (CheckQuantity(quantity))
    {
        Send(AnalyticsEvent("currency_add")
                 .AddAttribute("currency_name", GetCurrencyName(currencyType))
                 .AddAttribute("currency_source",
                               OrNotDefined(source, "CurrencyAddEvent. Argument \"source\" is null or empty"))
                 .AddMetric("quantity", static_cast<double>(quantity)));
    }
}

void GameAnalyticsManager::SpendEvent(CurrencyType currencyType, std::int64_t quantity, const std::string& spentOn)
{
    if (CheckQuantity(quantity))
    {
        Send(
            AnalyticsEvent("currency_spend")
                .AddAttribute("currency_name", GetCurrencyName(currencyType))
                .AddMetric("quantity", static_cast<double>(quantity))
                .AddAttribute("spent_on", OrNotDefined(spentOn, "SpendEvent. Argument \"$spentOn\" is null or empty")));
    }
}

// Zero is refused as well as negative amounts: the caller then sends no event, and the logged
// error is the only trace.
bool GameAnalyticsManager::CheckQuantity(std::int64_t quantity) const
{
    if (quantity <= 0)
    {
        Logger.ErrorFormat("Incorrect quantity \"{0}\"", quantity);
    }
    return quantity > 0;
}

std::string GameAnalyticsManager::OrNotDefined(const std::string& text, std::string_view errorWhenEmpty) const
{
    if (text.empty())
    {
        Logger.Error(errorWhenEmpty);
        return "not_defined";
    }
    return text;
}

// A currency found in the table uses its Key; one that is absent falls back to the lower-cased
// enum name, so a new enum value still gets a usable name.
std::string GameAnalyticsManager::GetCurrencyName(CurrencyType currencyType) const
{
    const auto* currency = FindValue(Constants::Currency(), currencyType);
    return currency ? currency->Key : Strings::ToLower(EnumName(currencyType));
}

void GameAnalyticsManager::SendTaskCompletedEvent(const std::string& gameId, const std::string& taskId)
{
    Send(AnalyticsEvent("task_completed").AddAttribute("entity_source", gameId).AddAttribute("entity_id", taskId));
}

void GameAnalyticsManager::SubscribeToAdManagerEvents(Ads::IGameAdManager& adManager,
                                                      IFirebaseAnalyticsProvider& provider)
{
    // Set before the listeners are added, so a reward callback finds the provider in place.
    impressionsProvider = &provider;
    adManager.OnRewardedVideoFailed.AddListener(this, &GameAnalyticsManager::OnRewardedVideoFailed);
    adManager.OnRewardedVideoReward.AddListener(this, &GameAnalyticsManager::OnRewardedVideoReward);
}

void GameAnalyticsManager::OnRewardedVideoFailed(const std::string& source, const std::string& error)
{
    AnalyticsEvent event("ad_rewarded_error");
    event.AddAttribute("entity_source", source);
    if (!error.empty())
    {
        event.AddAttribute("error_text", error);
    }
    Send(event);
}

// A reward yields two events. When the impression is null, both are still sent, but without
// network, unit or revenue.
void GameAnalyticsManager::OnRewardedVideoReward(const std::string& source, const std::string&,
                                                 const Ads::ImpressionData* impression)
{
    AnalyticsEvent completion("ad_rewarded_complete");
    completion.AddAttribute("entity_source", source);
    AnalyticsEvent impressionEvent("ad_impression");
    impressionEvent.AddAttribute("ad_platform", "ironsource");
    if (impression)
    {
        // Revenue that was not reported counts as 0 in both events.
        const double revenue = impression->revenue.value_or(0);
        completion.AddAttribute("entity_id", impression->adNetwork).AddMetric("entity_value", revenue);
        impressionEvent.AddAttribute("ad_source", impression->adNetwork)
            .AddAttribute("ad_unit_name", impression->adUnit)
            .AddAttribute("ad_format", impression->instanceName)
            .AddAttribute("currency", "USD")
            .AddMetric("value", revenue);
    }
    Send(completion);
    if (impressionsProvider)
    {
        impressionsProvider->Send(impressionEvent);
    }

    // The stored count is raised before the comparison, so a stored 4 becomes 5 and sends
    // "mst_ads5", while 6 to 9 send nothing. Saving the new value is what keeps a milestone from
    // repeating on the next reward.
    const int count = Settings::GetInt(RewardedCountKey) + 1;
    Settings::SetInt(RewardedCountKey, count);
    if (std::ranges::count(RewardedMilestones, count) > 0)
    {
        Send(AnalyticsEvent("mst_ads" + std::to_string(count)));
    }
    Settings::Flush();
}
} // namespace Game::Analytics
