#pragma once

#include "engine/diagnostics/analytics/analytics_manager.h"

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
enum class CurrencyType;
} // namespace Game

namespace Game::Ads
{
class IGameAdManager;
struct ImpressionData;
} // namespace Game::Ads

namespace Game::Analytics
{
using namespace OrvelEngine::Analytics;

/// The provider that feeds the analytics SDK; the one that is told of ad impressions.
class IFirebaseAnalyticsProvider : public IAnalyticsProvider
{
};

/// Adds the player's and the session's figures to every event, and names the events that many features send.
class IGameAnalyticsManager : public virtual IAnalyticsManager
{
public:
    static void Describe(Type<IGameAnalyticsManager>& type);

    virtual void SubscribeToAdManagerEvents(Ads::IGameAdManager& adManager, IFirebaseAnalyticsProvider& provider) = 0;
    /// Both refuse a quantity that is not positive.
    virtual void CurrencyAddEvent(CurrencyType currencyType, std::int64_t quantity, const std::string& source) = 0;
    virtual void SpendEvent(CurrencyType currencyType, std::int64_t quantity, const std::string& spentOn) = 0;
    virtual std::string GetCurrencyName(CurrencyType currencyType) const = 0;
    virtual void SendTaskCompletedEvent(const std::string& gameId, const std::string& taskId) = 0;
};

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
    void AddBaseAnalytics(BaseAnalyticsEvent& event) const;
    bool CheckQuantity(std::int64_t quantity) const;
    std::string OrNotDefined(const std::string& text, std::string_view errorWhenEmpty) const;
    void OnRewardedVideoFailed(const std::string& source, const std::string& error);
    void OnRewardedVideoReward(const std::string& source, const std::string& placement,
                               const Ads::ImpressionData* impression);

    Ref<IScenesManager> scenesManager;
    Ref<IPlayerIdHolder> playerIdHolder;
    Ref<ISessionManager> sessionManager;
    Ref<IBalanceInfoProvider> balanceInfo;
    Ref<IFirebaseAnalyticsProvider> impressionsProvider;
    /// Made here, because other threads may copy a handle but not make one.
    const Ref<GameAnalyticsManager> handle = this;
};
} // namespace Game::Analytics
