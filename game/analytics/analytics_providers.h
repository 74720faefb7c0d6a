#pragma once

#include "engine/core/events.h"
#include "engine/online/social/facebook.h"
#include "game/economy/game_analytics.h"
#include "platform/json/json_fwd.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/attribution_sdk.h"

#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class ISessionManager;
} // namespace OrvelEngine

namespace Game::Analytics
{

namespace Models
{

/// What the attribution SDK learnt of this install. Read from its JSON; keys it lacks are left out.
struct AppsFlyerConversionModel
{
    std::optional<std::string> Status;
    std::optional<std::string> Adset;
    std::optional<std::string> Campaign;
    std::optional<std::string> MediaSource;

    void MapJson(JsonMapper& json);
};

} // namespace Models

/// Carries every named event to the analytics SDK, with its attributes and then its metrics, and keeps the SDK's
/// "p_" user properties current. Events before the SDK is ready are dropped.
class FirebaseAnalyticsProvider final : public IFirebaseAnalyticsProvider
{
public:
    static constexpr const char* MigrationDoneKey = "analytics_migration_done";
    static constexpr const char* DaysSinceLastPurchaseSubscriber = "BankManagerDaysSinceLastPurchase";

    explicit FirebaseAnalyticsProvider(ISessionManager& sessionManager,
                                       std::shared_ptr<IAnalyticsSdk> sdk = SharedAnalyticsSdk());

    void SetDaysFromLastPurchaseProperty(int days) override;
    void SubscribeToPropertiesEvents(IAppsFlyerAnalytics* attribution, Ads::IGameAdManager* adManager,
                                     OrvelEngine::IAppMain& root) override;
    void Send(const BaseAnalyticsEvent& event) override;

    bool Initialized() const { return initialized; }
    /// Adds a rewarded video's revenue to the stored totals and publishes them; a negative one only publishes.
    void SetAdsProperties(double revenue);

private:
    Routine<> Initialize();
    void SetSessionsProperty();
    void StartDayProperty();
    /// "p_day" now, and again at each later day boundary since the install.
    Routine<> CheckDaysSinceInstall(std::int64_t installTime);
    void SetDayProperty(std::int64_t installTime);
    void OnGameInitialized();
    void SetLevelProperty(int level);
    void SetPurchaseProperties();

    std::shared_ptr<IAnalyticsSdk> sdk;
    Ref<ISessionManager> sessionManager;
    /// Kept for the next event.
    std::vector<AnalyticsParameter> parameters;
    bool initialized = false;
    bool dayPropertyStarted = false;
};

/// Hears the attribution SDK on the root's node, and turns an accepted conversion into "attr_conversion" once per
/// install and conversion.
class AppsFlyerCallbackHandler final : public Component, public IConversionDataListener
{
public:
    static constexpr const char* PlayerPrefsKeyName = "appsflyer_attr_conv_event_hash";

    OrvelEvent<const Models::AppsFlyerConversionModel&> onConversionDataSuccessEvent;

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

    static void Describe(Type<AppsFlyerCallbackHandler>& type);

protected:
    void OnCreate() override;

private:
    void Accept(const std::string& conversionData);

    Ref<IGameAnalyticsManager> analyticsManager;
};

/// The attribution service's provider: named events with their metrics and attributes as texts, and validated
/// purchases as its revenue event.
class IAppsFlyerAnalytics : public IAnalyticsProvider, public virtual OrvelEngine::IDisposable
{
public:
    OrvelEvent<const Models::AppsFlyerConversionModel&> OnConversionSuccess;

    virtual bool IsAvailable() const = 0;
    virtual std::string Id() const = 0;
};

class AppsFlyerAnalytics final : public IAppsFlyerAnalytics
{
public:
    /// The service's key for this application is a setting of this name; the local SDK needs none.
    static constexpr const char* DevKeySetting = "AppsFlyerDevKey";

    explicit AppsFlyerAnalytics(Node& root, std::shared_ptr<IAttributionSdk> sdk = SharedAttributionSdk());

    bool IsAvailable() const override { return true; }
    std::string Id() const override { return sdk->InstallId(); }
    void Send(const BaseAnalyticsEvent& event) override;
    void Dispose() override;

private:
    void SendEvent(const AnalyticsEvent& event);
    void SendPurchaseEvent(const PurchaseAnalyticsEvent& event);

    std::shared_ptr<IAttributionSdk> sdk;
    Ref<AppsFlyerCallbackHandler> handler;
    /// Kept for the next event: its values, and the texts of its metrics that they point into.
    AttributionEventValues values;
    std::vector<std::string> numbers;
    bool disposed = false;
};

/// Passes the milestone events, those named "mst_...", to the social network.
class FacebookAnalytics final : public IAnalyticsProvider
{
public:
    explicit FacebookAnalytics(OrvelEngine::Social::IFacebook& facebook) : facebook(&facebook) {}

    void Send(const BaseAnalyticsEvent& event) override;

private:
    Ref<OrvelEngine::Social::IFacebook> facebook;
};

} // namespace Game::Analytics
