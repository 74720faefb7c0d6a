/*
 * Declares the manager that turns game actions and rewarded-ad results into analytics events.
 * Callers use the event methods or Send directly, and both ways end in Send, where the shared
 * fields are added. SubscribeToAdManagerEvents has to be called before ad results are reported.
 */
#pragma once

#include "engine/diagnostics/analytics/analytics_manager.h"
#include "game/economy/game_analytics.h"

#include <cstdint>
#include <string>

namespace OrvelEngine
{
class IPlayerIdHolder;
class IScenesManager;
class ISessionManager;
} // namespace OrvelEngine

namespace Game
{
class IBalanceInfoProvider;
// This declaration fixes the underlying type as int, so the full definition must not choose
// another.
enum class CurrencyType;
} // namespace Game

namespace Platform
{
struct AdImpression;
}

namespace Game::Ads
{
class IGameAdManager;
using ImpressionData = Platform::AdImpression;
} // namespace Game::Ads

namespace Game::Analytics
{
using namespace OrvelEngine::Analytics;

class GameAnalyticsManager final : public AnalyticsManager, public IGameAnalyticsManager
{
public:
    GameAnalyticsManager(IScenesManager& scenesManager, IPlayerIdHolder& playerIdHolder,
                         ISessionManager& sessionManager, IBalanceInfoProvider& balanceInfo);

    /// Throws std::invalid_argument for an event that has one of the common keys.
    void Send(const BaseAnalyticsEvent& event) override;

    void SubscribeToAdManagerEvents(Ads::IGameAdManager& adManager, IFirebaseAnalyticsProvider& provider) override;
    void CurrencyAddEvent(CurrencyType currencyType, std::int64_t quantity, const std::string& source) override;
    void SpendEvent(CurrencyType currencyType, std::int64_t quantity, const std::string& spentOn) override;
    std::string GetCurrencyName(CurrencyType currencyType) const override;
    void SendTaskCompletedEvent(const std::string& gameId, const std::string& taskId) override;

private:
    // Main thread only: it reads services that belong to that thread and writes balanceKey without
    // a lock, although it is const.
    void AddBaseAnalytics(BaseAnalyticsEvent& event) const;
    bool CheckQuantity(std::int64_t quantity) const;
    // Returns the text itself, or logs the given error and returns "not_defined", so the event is
    // still sent.
    std::string OrNotDefined(const std::string& text, std::string_view errorWhenEmpty) const;
    void OnRewardedVideoFailed(const std::string& source, const std::string& error);
    void OnRewardedVideoReward(const std::string& source, const std::string& placement,
                               const Ads::ImpressionData* impression);

    Ref<IScenesManager> scenesManager;
    Ref<IPlayerIdHolder> playerIdHolder;
    Ref<ISessionManager> sessionManager;
    Ref<IBalanceInfoProvider> balanceInfo;
    /// Kept for the next event's balance keys.
    mutable std::string balanceKey;
    // Empty until SubscribeToAdManagerEvents is called; impressions are skipped while it is.
    Ref<IFirebaseAnalyticsProvider> impressionsProvider;
    /// Made here, because other threads may copy a handle but not make one.
    const Ref<GameAnalyticsManager> handle = this;
};
} // namespace Game::Analytics
