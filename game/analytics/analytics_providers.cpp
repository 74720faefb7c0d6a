/*
 * Feeds game events to three services: the analytics SDK, the attribution SDK and the social
 * network. Each provider's Send picks the events it takes by their dynamic type and copies
 * attributes and metrics into the service's own form. Conversion data travels the other way:
 * AppsFlyerCallbackHandler parses it, drops a repeat of the last one by its stored hash, sends
 * "attr_conversion" through the analytics manager and raises an event, which AppsFlyerAnalytics
 * passes on and FirebaseAnalyticsProvider turns into user properties. Those properties start in
 * Initialize and are then kept current by listeners attached in SubscribeToPropertiesEvents and
 * OnGameInitialized.
 */
#include "game/analytics/analytics_providers.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/core/player_id_holder.h"
#include "engine/core/routine_starter.h"
#include "engine/core/time/orvel_time.h"
#include "engine/core/time/session_manager.h"
#include "engine/online/social/facebook.h"
#include "engine/persistence/data_access.h"
#include "engine/resources/md5_utils.h"
#include "engine/store/in_app_product.h"
#include "game/data/services_initializator.h"
#include "game/economy/bank_manager.h"
#include "game/economy/constants.h"
#include "game/economy/every_day_event.h"
#include "game/economy/player_game.h"
#include "game/store/game_ad_manager.h"
#include "platform/json/json.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/node.h"
#include "platform/objects/waits.h"
#include "platform/os/settings.h"
#include "platform/routines/frame_rest.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/time/date_time.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace Game::Analytics
{

namespace
{

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr int SessionTimeoutMinutes = 30;
// Each of these two keys names both the stored total and the user property published from it.
constexpr const char* AdLtvKey = "p_ad_ltv";
constexpr const char* AdsKey = "p_ads";

const ConsoleLogger FirebaseLogger("FirebaseAnalyticsProvider");
const ConsoleLogger AppsFlyerLogger("AppsFlyerAnalytics");
const ConsoleLogger HandlerLogger("AppsFlyerCallbackHandler");

std::string Decimal(std::int64_t number)
{
    return FormatNumber(number);
}

/// Empty texts count as absent; present ones are lower-cased.
void LowerOrDrop(std::optional<std::string>& text)
{
    // Callers test presence alone, so an empty status left in place would pass for a known one and
    // be hashed.
    if (text && text->empty())
    {
        text.reset();
    }
    if (text)
    {
        *text = Strings::ToLower(*text);
    }
}

} // namespace

void Models::AppsFlyerConversionModel::MapJson(JsonMapper& json)
{
    json.Member("af_status", Status)
        .Member("adset", Adset)
        .Member("campaign", Campaign)
        .Member("media_source", MediaSource);
}

// The analytics SDK's provider.

FirebaseAnalyticsProvider::FirebaseAnalyticsProvider(ISessionManager& sessionManager,
                                                     std::shared_ptr<IAnalyticsSdk> sdk)
    : sdk(std::move(sdk)), sessionManager(&sessionManager)
{
    // Initialize can suspend, so the constructor may return while initialized is still false.
    RoutineStarter::StartRoutine(Initialize());
}

Routine<> FirebaseAnalyticsProvider::Initialize()
{
    auto* initializator = Container::TryGet<IFirebaseServicesInitializator>();
    // A missing initializer and a failed one both end the routine here. Nothing starts it again,
    // so Send then drops events for as long as this provider lives.
    if (initializator == nullptr || !co_await initializator->IsInitialized())
    {
        FirebaseLogger.Error("Not initialized.");
        co_return;
    }
    sdk->SetAnalyticsCollectionEnabled(true);
    sdk->SetUserProperty(IAnalyticsSdk::SignUpMethodProperty, "Google");
    if (auto* playerId = Container::TryGet<IPlayerIdHolder>())
    {
        sdk->SetUserId(playerId->Id());
    }
    sdk->SetSessionTimeoutDuration(SessionTimeoutMinutes);
    SetSessionsProperty();
    sdk->SetUserProperty("p_sandbox", AppGlobal::IsSandbox() ? "1" : "0");
    // Does nothing if no install time is stored yet; OnGameInitialized calls it again.
    StartDayProperty();
    // Set last, so that Send lets the first event through only after the properties above are set.
    initialized = true;
    FirebaseLogger.Info("Initialized.");
}

void FirebaseAnalyticsProvider::StartDayProperty()
{
    DataAccess* data = DataAccess::Instance();
    // Both Initialize and OnGameInitialized come here; the flag keeps a second day-counting
    // routine from running beside the first.
    if (dayPropertyStarted || data == nullptr)
    {
        return;
    }
    if (const auto install = data->GlobalValueTryGet(Constants::AppInstallDateDbKeyName))
    {
        // Outside 1970 … the year 9999 the time is damaged, and the days since it would overflow.
        constexpr std::int64_t LastSecond = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
        const auto seconds = install->As<std::int64_t>();
        if (seconds && *seconds >= 0 && *seconds <= LastSecond)
        {
            // Only an accepted time sets the flag, so a missing or damaged one leaves the next
            // call free to try again.
            dayPropertyStarted = true;
            RoutineStarter::StartRoutine(CheckDaysSinceInstall(*seconds));
        }
        else if (seconds)
        {
            FirebaseLogger.ErrorFormat("The stored install time {0} is out of range; the days since it are not counted",
                                       *seconds);
        }
    }
}

void FirebaseAnalyticsProvider::SetSessionsProperty()
{
    if (sessionManager)
    {
        sdk->SetUserProperty("p_sessions", Decimal(sessionManager->SessionNumber()));
    }
}

void FirebaseAnalyticsProvider::SetDayProperty(std::int64_t installTime)
{
    const std::int64_t elapsed = Utils::UtcUnixTimeAsLong() - installTime;
    // Counts whole days of 86,400 seconds since the install, not calendar days: 200,000 seconds
    // give 2.
    sdk->SetUserProperty("p_day", Decimal(elapsed / SecondsPerDay));
}

Routine<> FirebaseAnalyticsProvider::CheckDaysSinceInstall(std::int64_t installTime)
{
    // Wall time decides the day, so the wait follows the clock rather than frame time. The routine is a member, so
    // destroying the provider ends it.
    while (true)
    {
        SetDayProperty(installTime);
        const std::int64_t elapsed = Utils::UtcUnixTimeAsLong() - installTime;
        // The seconds passed in the current day, kept within 0 to 86,399 even when the clock
        // stands before the install, where a single % would be negative: an elapsed time of -10
        // becomes 86,390, which puts the next boundary 10 seconds ahead, at the install itself.
        const std::int64_t intoDay = ((elapsed % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
        // For an elapsed time of 200,000, intoDay is 27,200, so the boundary lies 59,200 seconds
        // ahead, at 259,200 or three full days. Exactly on a boundary intoDay is 0 and the wait is
        // a whole day, so the loop cannot spin on the same moment.
        const std::int64_t next = installTime + elapsed + (SecondsPerDay - intoDay);
        // A frame comes by the end of the day, however long the frames rest before it.
        co_await WaitUntilSet([next] {
            // The clock is read again at each check, so moving it forward ends the wait early and
            // the loop works out the day afresh.
            const std::int64_t left = next - Utils::UtcUnixTimeAsLong();
            FrameRest::DueIn(static_cast<double>(left));
            return left <= 0;
        });
    }
}

void FirebaseAnalyticsProvider::Send(const BaseAnalyticsEvent& event)
{
    const auto* named = dynamic_cast<const AnalyticsEvent*>(&event);
    // Events of any other type are dropped as well, without a log line.
    if (!initialized || named == nullptr)
    {
        return;
    }
    // The vector outlives the call, so without this the previous event's parameters would go out
    // again with this one.
    parameters.clear();
    for (const auto& [key, value] : event.Attributes())
    {
        parameters.push_back({key, value});
    }
    for (const auto& [key, value] : event.Metrics())
    {
        parameters.push_back({key, value});
    }
    sdk->LogEvent(named->Name(), parameters);
}

void FirebaseAnalyticsProvider::SetDaysFromLastPurchaseProperty(int days)
{
    // Zero or a negative count leaves the property as it was.
    if (days > 0)
    {
        sdk->SetUserProperty("p_days_iap", Decimal(days));
    }
}

// A null attribution or adManager only leaves out the properties it would feed. The listeners for
// level and purchases are attached later, in OnGameInitialized, where the player and the bank are
// looked up.
void FirebaseAnalyticsProvider::SubscribeToPropertiesEvents(IAppsFlyerAnalytics* attribution,
                                                            Ads::IGameAdManager* adManager, IAppMain& root)
{
    if (sessionManager)
    {
        sessionManager->OnNewSession.AddListener(this, &FirebaseAnalyticsProvider::SetSessionsProperty);
    }
    if (AppGlobal::Platform() == OrvelEngine::Types::Platform::Google && attribution != nullptr &&
        attribution->IsAvailable())
    {
        attribution->OnConversionSuccess.AddListener(this, [this](const Models::AppsFlyerConversionModel& model) {
            // A value that the conversion lacks is written as empty text, so it replaces whatever
            // an earlier conversion set.
            sdk->SetUserProperty("p_mediasource", model.MediaSource.value_or(""));
            sdk->SetUserProperty("p_campaign", model.Campaign.value_or(""));
            sdk->SetUserProperty("p_adset", model.Adset.value_or(""));
        });
    }
    if (adManager != nullptr)
    {
        adManager->OnRewardedVideoReward.AddListener(
            this, [this](const std::string&, const std::string&, const Ads::ImpressionData* impression) {
                // A reward without impression data changes nothing, while one whose revenue is
                // unknown still counts as an ad worth 0.
                if (impression != nullptr)
                {
                    SetAdsProperties(impression->revenue.value_or(0));
                }
            });
    }
    root.OnGameInitializedEvent.AddListener(this, &FirebaseAnalyticsProvider::OnGameInitialized);
}

void FirebaseAnalyticsProvider::OnGameInitialized()
{
    // A new player's install time is stored by the game's scripts, after the SDK was ready.
    if (initialized)
    {
        StartDayProperty();
    }
    auto* player = Container::TryGet<IPlayerGame>();
    if (player != nullptr)
    {
        player->OnLevelChanged.AddListener(this, &FirebaseAnalyticsProvider::SetLevelProperty);
    }
    auto* bank = Container::TryGet<Bank::IBankManager>();
    if (bank != nullptr)
    {
        // The validated product itself is not used: the totals are read anew from the bank.
        bank->OnValidationCompleted.AddListener(
            this, [this](const Bank::ProductGroups::IStoreContent&) { SetPurchaseProperties(); });
        if (auto* everyDay = Container::TryGet<Helpers::IEveryDayEvent>())
        {
            everyDay->AddListener(DaysSinceLastPurchaseSubscriber, Callback<void()>(this, [this] {
                                      // The bank is looked up at each call instead of being
                                      // captured, so the callback keeps no pointer to one that may
                                      // be gone by then.
                                      if (auto* shop = Container::TryGet<Bank::IBankManager>())
                                      {
                                          SetDaysFromLastPurchaseProperty(shop->DaysSinceLastPurchase());
                                      }
                                  }));
        }
    }
    // The part below runs only while the key is missing. It publishes the present level, purchases
    // and ad totals, which the listeners above would not do until the next change.
    if (Settings::HasKey(MigrationDoneKey))
    {
        return;
    }
    if (player != nullptr)
    {
        SetLevelProperty(player->Level());
    }
    if (bank != nullptr)
    {
        SetPurchaseProperties();
    }
    SetAdsProperties(-1);
    Settings::SetInt(MigrationDoneKey, 1);
    Settings::Flush();
}

void FirebaseAnalyticsProvider::SetLevelProperty(int level)
{
    sdk->SetUserProperty("p_level", Decimal(level));
}

void FirebaseAnalyticsProvider::SetPurchaseProperties()
{
    if (auto* bank = Container::TryGet<Bank::IBankManager>())
    {
        // The bank's total is in hundredths of the published amount: 1299 goes out as 12.99.
        sdk->SetUserProperty("p_iap_ltv", FormatNumber(static_cast<float>(bank->Ltv()) / 100.0F));
        sdk->SetUserProperty("p_iaps", Decimal(bank->PurchasesCount()));
    }
}

void FirebaseAnalyticsProvider::SetAdsProperties(double revenue)
{
    DataAccess* data = DataAccess::Instance();
    if (data == nullptr)
    {
        return;
    }
    // A negative revenue is raised to 0 here and adds no ad below, so the -1 from
    // OnGameInitialized writes the stored totals back unchanged. A revenue of 0 still adds one ad.
    const double ltv = std::max(revenue, 0.0) + data->GlobalValueGetAs<double>(AdLtvKey, 0);
    data->GlobalValueSet(AdLtvKey, ltv);
    sdk->SetUserProperty(AdLtvKey, FormatNumber(ltv));
    const int ads = (revenue >= 0 ? 1 : 0) + data->GlobalValueGetAs<int>(AdsKey, 0);
    data->GlobalValueSet(AdsKey, ads);
    sdk->SetUserProperty(AdsKey, Decimal(ads));
    // Revenue per thousand ads: a total of 0.5 over 20 ads gives 0.5 * 1000 / 20, sent as "25.00".
    // Without ads there is nothing to divide by, and the property is not set.
    if (ads > 0)
    {
        sdk->SetUserProperty("p_ecpm", FormatNumber(ltv * 1000 / ads, "F2"));
    }
}

// The attribution SDK's callbacks.

void AppsFlyerCallbackHandler::Describe(Type<AppsFlyerCallbackHandler>& type)
{
    type.Base<Component>();
}

void AppsFlyerCallbackHandler::OnCreate()
{
    // There may be no manager in the container yet; Accept looks again if none was found.
    analyticsManager = Container::TryGet<IGameAnalyticsManager>();
}

void AppsFlyerCallbackHandler::OnConversionDataSuccess(const std::string& conversionData)
{
    if (conversionData.empty())
    {
        HandlerLogger.Error("onConversionDataSuccess. conversionData is null or empty");
        return;
    }
    // Whatever Accept throws, for unreadable JSON among others, ends in the log instead of passing
    // into the SDK that made the call.
    try
    {
        Accept(conversionData);
    }
    catch (const std::exception& failure)
    {
        HandlerLogger.Error(failure);
    }
}

void AppsFlyerCallbackHandler::Accept(const std::string& conversionData)
{
    Models::AppsFlyerConversionModel model;
    if (const Result<> read = FillFromJsonText(conversionData, model); !read)
    {
        throw std::runtime_error(read.Error());
    }
    // Must come before the comparison below, so that "Organic" is recognised too.
    LowerOrDrop(model.Status);
    // Stays empty for a conversion without a status. Such a one is neither compared nor
    // remembered, and its event carries no attributes.
    std::optional<std::string> hashed;
    if (model.Status == "organic")
    {
        // Replaces any source the data named, so all organic conversions share one hash.
        model.MediaSource = "organic";
        hashed = *model.MediaSource;
    }
    else if (model.Status)
    {
        LowerOrDrop(model.MediaSource);
        LowerOrDrop(model.Campaign);
        LowerOrDrop(model.Adset);
        // Joined after lower-casing and in a fixed order, so letter case makes no new conversion:
        // campaign "Summer", source "Ads" and ad set "A1" give "summeradsa1". Changing the order
        // would make stored hashes stop matching.
        hashed = model.Campaign.value_or("") + model.MediaSource.value_or("") + model.Adset.value_or("");
    }
    if (hashed)
    {
        const std::string hash = ResourceSystem::Md5Utils::GetMd5HashString(
            std::span(reinterpret_cast<const std::uint8_t*>(hashed->data()), hashed->size()));
        // The stored hash is that of the latest conversion with a status. A repeat ends here,
        // before both the event and the listeners.
        if (hash == Settings::GetString(PlayerPrefsKeyName))
        {
            HandlerLogger.Info("onConversionDataSuccess. Skip \"attr_conversion\" event.");
            return;
        }
        // Stored before the event goes out, so a restart in between cannot lead to sending it
        // twice.
        Settings::SetString(PlayerPrefsKeyName, hash);
        Settings::Flush();
    }
    HandlerLogger.Info("onConversionDataSuccess. " + conversionData);
    if (!analyticsManager)
    {
        analyticsManager = Container::TryGet<IGameAnalyticsManager>();
    }
    if (analyticsManager)
    {
        AnalyticsEvent event("attr_conversion");
        if (model.Status && model.MediaSource)
        {
            event.AddAttribute("mg_media_source", *model.MediaSource);
        }
        // The campaign of an organic conversion is kept out of the event, but stays in the model
        // that the listeners get, in its original letter case.
        if (model.Status && model.Campaign && *model.Status != "organic")
        {
            event.AddAttribute("mg_campaign", *model.Campaign);
        }
        analyticsManager->Send(event);
    }
    // Raised even when there is no analytics manager.
    onConversionDataSuccessEvent.Invoke(model);
}

// Failures and app-open data are only logged: they leave the stored hash alone and raise no event.
void AppsFlyerCallbackHandler::OnConversionDataFail(const std::string& error)
{
    HandlerLogger.Error("onConversionDataFail. " + error);
}

void AppsFlyerCallbackHandler::OnAppOpenAttribution(const std::string& attributionData)
{
    HandlerLogger.Info("onAppOpenAttribution. " + attributionData);
}

void AppsFlyerCallbackHandler::OnAppOpenAttributionFailure(const std::string& error)
{
    HandlerLogger.Error("onAppOpenAttributionFailure. " + error);
}

// The attribution SDK's provider.

AppsFlyerAnalytics::AppsFlyerAnalytics(Node& root, std::shared_ptr<IAttributionSdk> attributionSdk)
    : sdk(std::move(attributionSdk))
{
    if (AppGlobal::IsSandbox())
    {
        sdk->SetIsDebug(true);
    }
    // The handler is a component of the root's node; this class keeps only a reference to it.
    AppsFlyerCallbackHandler& callbacks = root.AddComponent<AppsFlyerCallbackHandler>();
    handler = &callbacks;
    // Attached before the SDK starts, so that a conversion reported at once still reaches
    // OnConversionSuccess.
    callbacks.onConversionDataSuccessEvent.AddListener(
        this, [this](const Models::AppsFlyerConversionModel& model) { OnConversionSuccess.Invoke(model); });
    sdk->InitSdk(Settings::GetString(DevKeySetting), "", handler);
    sdk->StartSdk();
    AppsFlyerLogger.Info("AppsFlyer SDK " + sdk->SdkVersion() + ", ID " + Id());
}

void AppsFlyerAnalytics::Send(const BaseAnalyticsEvent& event)
{
    if (const auto* named = dynamic_cast<const AnalyticsEvent*>(&event))
    {
        SendEvent(*named);
    }
    else if (const auto* purchase = dynamic_cast<const PurchaseAnalyticsEvent*>(&event))
    {
        SendPurchaseEvent(*purchase);
    }
}

void AppsFlyerAnalytics::SendEvent(const AnalyticsEvent& event)
{
    // A key may not stand for both a metric and an attribute; neither map holds a key twice.
    for (const auto& [key, value] : event.Attributes())
    {
        if (event.Metrics().contains(key))
        {
            // Thrown before the buffers or the SDK are touched, so nothing of a rejected event is
            // sent.
            throw std::invalid_argument("An item with the same key has already been added. Key: " + std::string(key));
        }
    }
    // Metrics are written with "." whatever the device's number format, so that the service reads them alike. The
    // texts are made in place, so that the values can point into them.
    numbers.resize(event.Metrics().size());
    values.clear();
    // The vector already has its final size. Growing it inside the loop could move the texts and
    // leave earlier values pointing at freed memory.
    auto number = numbers.begin();
    for (const auto& [key, value] : event.Metrics())
    {
        *number = FormatNumber(value, "0.#####");
        values.emplace_back(key, *number++);
    }
    for (const auto& [key, value] : event.Attributes())
    {
        values.emplace_back(key, value);
    }
    sdk->SendEvent(event.Name(), values);
}

void AppsFlyerAnalytics::SendPurchaseEvent(const PurchaseAnalyticsEvent& event)
{
    const auto price = event.Metrics().find("Price");
    const double cost = price != event.Metrics().end() ? price->second : 0;
    // A missing "Price" counts as 0 and is refused here together with amounts not above 0.
    if (cost <= 0)
    {
        AppsFlyerLogger.Error("SendPurchaseEvent: Incorrect cost value " + FormatNumber(cost));
        return;
    }
    const auto currency = event.Attributes().find("Currency");
    if (currency == event.Attributes().end() || currency->second.empty())
    {
        AppsFlyerLogger.Error("SendPurchaseEvent: Currency value is null or empty");
        return;
    }
    // Optional, and used only in the log line; the service does not receive it.
    const auto paymentId = event.Attributes().find("PaymentId");
    const std::string revenue = FormatNumber(cost, "F2");
    const std::string contentId = event.Product().Sku();
    // In the sandbox the purchase is logged below but not sent, which keeps test purchases out of
    // the service's revenue.
    if (!AppGlobal::IsSandbox())
    {
        sdk->SendEvent("af_purchase", {{"af_currency", currency->second},
                                       {"af_revenue", revenue},
                                       {"af_quantity", "1"},
                                       {"af_content_id", contentId}});
    }
    AppsFlyerLogger.Info(
        "Purchase " + contentId + " " + std::string(currency->second) + " " + revenue +
        ", transaction: " + (paymentId != event.Attributes().end() ? std::string(paymentId->second) : std::string()));
}

void AppsFlyerAnalytics::Dispose()
{
    // Later calls return at once, so the SDK is stopped a single time.
    if (std::exchange(disposed, true))
    {
        return;
    }
    // Drops only the reference; the component is not removed from its node here.
    handler = nullptr;
    sdk->StopSdk(false);
}

// The social network's provider.

void FacebookAnalytics::Send(const BaseAnalyticsEvent& event)
{
    const auto* named = dynamic_cast<const AnalyticsEvent*>(&event);
    // The order of the tests matters: each pointer is checked before it is used. Events that come
    // before the network is initialized are dropped, not queued.
    if (!facebook || !facebook->IsInitialized() || named == nullptr || !named->Name().starts_with("mst_"))
    {
        return;
    }
    SocialEventParameters parameters;
    for (const auto& [key, value] : event.Attributes())
    {
        parameters[std::string(key)] = std::string(value);
    }
    // Metrics come second, so where a metric and an attribute share a key, the number replaces the
    // text. SendEvent of AppsFlyerAnalytics throws in that case instead.
    for (const auto& [key, value] : event.Metrics())
    {
        parameters[std::string(key)] = value;
    }
    facebook->LogAppEvent(named->Name(), std::nullopt, std::move(parameters));
}

} // namespace Game::Analytics
