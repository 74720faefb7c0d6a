#pragma once

#include "engine/diagnostics/analytics/analytics_manager.h"

#include <cstdint>
#include <string>

namespace Game
{
enum class CurrencyType;
} // namespace Game

namespace Game::Ads
{
class IGameAdManager;
} // namespace Game::Ads

namespace OrvelEngine
{
class IAppMain;
} // namespace OrvelEngine

namespace Game::Analytics
{
using namespace OrvelEngine::Analytics;

// The economy reports its currency events here, so it owns the interface; game/analytics implements it.

class IAppsFlyerAnalytics;

/// The provider that feeds the analytics SDK; the one that is told of ad impressions. It also keeps the SDK's user
/// properties up to date.
class IFirebaseAnalyticsProvider : public IAnalyticsProvider
{
public:
    /// Sets "p_days_iap" when `days` is above 0.
    virtual void SetDaysFromLastPurchaseProperty(int days) = 0;
    /// Keeps the properties of sessions, the install's conversion, rewarded videos, the level and purchases. Either
    /// of the first two may be null where this build has none.
    virtual void SubscribeToPropertiesEvents(IAppsFlyerAnalytics* attribution, Ads::IGameAdManager* adManager,
                                             OrvelEngine::IAppMain& root) = 0;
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

} // namespace Game::Analytics
