/*
 * Connects a game's ad calls to the network wrapper and turns the wrapper's events back into state
 * and callbacks. A show passes the checks in StartFullScreen, pauses the game, and stays
 * registered under its placement until a close or a failure reaches FinishFullScreen, which ends
 * the pause. Interstitial and banner loads finish by event: success clears the attempts that are
 * left, while failure starts a delayed routine as long as some remain. The wrapper is set only
 * after the network has started, so code that uses it first tests Usable() or the wrapper itself.
 */
#include "engine/store/ads/ad_manager.h"

#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scenes/switching/loading_screen.h"
#include "platform/objects/waits.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <memory>

namespace OrvelEngine::Ads
{

// Orders the unit maps byte by byte on lowered characters. "Main" and "main" are neither less than
// the other, so they are one key and share one unit.
bool AdManager::CaseInsensitiveLess::operator()(const std::string& left, const std::string& right) const
{
    return std::ranges::lexicographical_compare(left, right, [](char a, char b) {
        // The casts matter: std::tolower is undefined for a negative char other than EOF, which a
        // non-ASCII byte can be where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) < std::tolower(static_cast<unsigned char>(b));
    });
}

// An early return leaves the wrapper null and both flags false, so Usable() then refuses loads and
// full-screen shows.
AdManager::AdManager(IAdsSettings* settings, std::optional<std::string> forcedAppKey)
{
    IAdNetworkWrapper* network = settings ? settings->Wrapper() : nullptr;
    // The settings are read only once the network is known, which implies that they exist.
    // AppKey() is called even when a forced key replaces its result.
    if (!network || !network->Initialize(forcedAppKey.value_or(settings->AppKey()), settings->UseRewardedVideo(),
                                         settings->UseInterstitial(), settings->UseBanner()))
    {
        return;
    }
    wrapper = network;
    network->InterstitialAdReadyEvent.AddListener(this, &AdManager::OnInterstitialReady);
    network->InterstitialAdLoadFailedEvent.AddListener(this, &AdManager::OnInterstitialLoadFailed);
    // Passed on whatever the enabled flag says, so listeners may hear of availability while
    // IsRewardedVideoAvailable() answers false.
    network->RewardedVideoAvailabilityChangedEvent.AddListener(
        this, [this](bool available) { OnRewardedVideoAvailabilityChanged.Invoke(available); });
    network->BannerAdLoadedEvent.AddListener(this, &AdManager::OnBannerLoaded);
    network->BannerAdLoadFailedEvent.AddListener(this, &AdManager::OnBannerLoadFailed);
    loadingScreenProvider = Container::TryGet<ILoadingScreenProvider>();
    appMain = Container::TryGet<IAppMain>();
    if (appMain)
    {
        // Tests the wrapper rather than Usable(), so a disabled manager still tells the network
        // about pauses.
        appMain->OnApplicationPauseUnsafeEvent.AddListener(
            this, [this](bool paused) { wrapper ? wrapper->OnApplicationPause(paused) : void(); });
    }
    initialized = true;
    enabled = true;
}

// A virtual call from a destructor stops at this class, so a derived Dispose(bool) is not reached
// from here.
AdManager::~AdManager()
{
    Dispose();
}

void AdManager::DebugLog(const std::string& text) const
{
    logger.Warning(Clock::Now().ToString("HH:mm:ss.fff") + " " + text);
}

void AdManager::DebugLogError(const std::string& text) const
{
    logger.Error(Clock::Now().ToString("HH:mm:ss.fff") + " " + text);
}

IScenesManager* AdManager::ScenesManager()
{
    // Asked each time: each run after a soft restart has a scene manager of its own.
    return Container::TryGet<IScenesManager>();
}

// Dereferences the wrapper without a test, because StartFullScreen calls it only after Usable().
// An override must return a unit, since the caller shows it at once.
std::shared_ptr<AdInterstitial> AdManager::CreateInterstitialAd(const std::string& placement)
{
    return std::make_shared<AdInterstitial>(*wrapper, &logger, placement);
}

std::shared_ptr<AdRewardedVideo> AdManager::CreateRewardedVideoAd(const std::string& placement)
{
    return std::make_shared<AdRewardedVideo>(*wrapper, &logger, placement);
}

// Interstitials.

bool AdManager::IsInterstitialReady()
{
    // Usable() has to come first: it keeps a null wrapper from being dereferenced.
    return Usable() && wrapper->IsInterstitialReady();
}

bool AdManager::IsInterstitialCapped(const std::string& placement)
{
    return Usable() && wrapper->IsInterstitialPlacementCapped(placement);
}

// Asks for a single attempt. True means that an ad is ready or a load is under way, not that this
// call has loaded one.
bool AdManager::LoadInterstitial()
{
    if (!Usable())
    {
        return false;
    }
    // Also withdraws the retries that an earlier TryToLoadInterstitial had left, so the next
    // failure is final.
    interstitialRetriesLeft = 0;
    interstitialRetryCount = 1;
    if (wrapper->IsInterstitialReady())
    {
        interstitialLoadInProgress = false;
    }
    else if (!interstitialLoadInProgress)
    {
        StartInterstitialLoad();
    }
    return true;
}

// Replaces the retry settings even while a load is running; that load then continues under the new
// ones.
bool AdManager::TryToLoadInterstitial(int retryCount, float retryDelaySeconds)
{
    if (!Usable())
    {
        return false;
    }
    // The first attempt is not a retry: a count of 3 leaves 2 retries, and counts of 1, 0 or less
    // leave none.
    interstitialRetriesLeft = retryCount < 2 ? 0 : retryCount - 1;
    interstitialRetryCount = retryCount;
    interstitialRetryDelay = retryDelaySeconds;
    if (!interstitialLoadInProgress)
    {
        StartInterstitialLoad();
    }
    return true;
}

void AdManager::StartInterstitialLoad()
{
    // An ad may have become ready during a retry's delay, in which case no request is made.
    if (wrapper->IsInterstitialReady())
    {
        interstitialLoadInProgress = false;
        return;
    }
    // Set before the request, so that an event raised from inside LoadInterstitial() can still
    // clear it.
    interstitialLoadInProgress = true;
    InterstitialLoadTime = static_cast<float>(Clock::RealSeconds());
    wrapper->LoadInterstitial();
}

void AdManager::OnInterstitialReady()
{
    interstitialRetriesLeft = 0;
    interstitialLoadInProgress = false;
}

// Spends one retry per failure. The in-progress flag stays set through the delay, which keeps
// other load calls from starting a second request meanwhile.
void AdManager::OnInterstitialLoadFailed(const std::string& error)
{
    if (interstitialRetriesLeft > 0)
    {
        logger.WarningFormat("Can't load interstitial ad: {0}. Retrying in {1} sec.", error, interstitialRetryDelay);
        --interstitialRetriesLeft;
        StartRoutine(this, RetryInterstitialLoad(interstitialRetryDelay));
        return;
    }
    logger.WarningFormat("Can't load interstitial ad after {0} attempts: {1}", interstitialRetryCount, error);
    interstitialLoadInProgress = false;
}

// Checks Usable() after the wait, since the manager may have been disabled during it.
Routine<> AdManager::RetryInterstitialLoad(float delaySeconds)
{
    co_await RealSeconds(delaySeconds);
    if (Usable())
    {
        StartInterstitialLoad();
    }
}

void AdManager::ShowInterstitial(const std::string& placement, Callback<void()> onOpened, Callback<void()> onClosed,
                                 Callback<void()> onClicked, Callback<void()> onFailed)
{
    // This local pointer keeps the unit alive through Show() even if the show ends, and leaves the
    // map, before Show() returns.
    if (const auto unit = StartFullScreen(interstitials, placement, onFailed))
    {
        // The explicit template arguments build a callback that accepts the network's error text
        // and drops it, as onFailed takes nothing.
        unit->Show(onOpened, EndingFullScreen(interstitials, placement, onClosed), onClicked, {},
                   EndingFullScreen<AdInterstitial, const std::string&>(interstitials, placement, onFailed));
    }
}

// Rewarded videos.

bool AdManager::IsRewardedVideoAvailable()
{
    return Usable() && wrapper->IsRewardedVideoAvailable();
}

bool AdManager::IsRewardedVideoCapped(const std::string& placement)
{
    return Usable() && wrapper->IsRewardedVideoPlacementCapped(placement);
}

// Empty both when the manager is not usable and when the network knows no such placement.
std::optional<RewardInfo> AdManager::GetRewardedVideoRewardInfo(const std::string& placement)
{
    if (!Usable())
    {
        return std::nullopt;
    }
    const std::optional<AdPlacementInfo> info = wrapper->GetPlacementInfo(placement);
    if (!info)
    {
        return std::nullopt;
    }
    return RewardInfo{info->RewardName, info->RewardAmount};
}

void AdManager::ShowRewardedVideo(const std::string& placement, Callback<void()> onOpened, Callback<void()> onClosed,
                                  Callback<void()> onClicked, Callback<void(const std::string&, int)> onRewarded,
                                  Callback<void()> onEnded, Callback<void()> onFailed)
{
    if (const auto unit = StartFullScreen(rewardedVideos, placement, onFailed))
    {
        unit->Show(onOpened, EndingFullScreen(rewardedVideos, placement, onClosed), onClicked,
                   PayingOnce(placement, std::move(onRewarded)), onEnded,
                   EndingFullScreen<AdRewardedVideo, const std::string&>(rewardedVideos, placement, onFailed));
    }
}

// Each call makes a new flag, so a later show of the same placement can pay again.
Callback<void(const AdPlacementInfo&)> AdManager::PayingOnce(const std::string& placement,
                                                             Callback<void(const std::string&, int)> onRewarded)
{
    // Every unit shown hears the network's one reward. It is another's when it names another placement being shown;
    // a name that no shown unit has, as the network's default placement, is taken as this one's.
    auto paid = std::make_shared<bool>(false);
    // With "A" and "B" both shown, a reward naming "B" is skipped by A's callback, because B is in
    // the map, and paid by B's. The flag is held by shared pointer, so copies of the callback
    // agree on whether it has been paid.
    return {this, [this, placement, onRewarded, paid](const AdPlacementInfo& info) {
                if (*paid || (!Strings::EqualsIgnoreCase(info.PlacementName, placement) &&
                              rewardedVideos.contains(info.PlacementName)))
                {
                    return;
                }
                *paid = true;
                // The flag is already set here, so a reward that arrives from within the handler
                // is not paid twice.
                onRewarded(info.RewardName, info.RewardAmount);
            }};
}

void AdManager::BeginFullScreen()
{
    pause.Begin(loadingScreenProvider.Get(), ScenesManager());
}

// Each refusal calls onFailed before returning null, so callers need only skip the show. The pause
// begins after the last check, and a refused show therefore has no pause to undo.
template <class Unit>
std::shared_ptr<Unit> AdManager::StartFullScreen(Units<Unit>& units, const std::string& placement,
                                                 const Callback<void()>& onFailed)
{
    constexpr bool interstitial = std::is_same_v<Unit, AdInterstitial>;
    if (!Usable())
    {
        onFailed();
        return nullptr;
    }
    if (interstitial ? !wrapper->IsInterstitialReady() : !wrapper->IsRewardedVideoAvailable())
    {
        if (interstitial)
        {
            logger.Error("Interstitial is not ready!");
        }
        else
        {
            logger.Warning("RewardedVideo is not available!");
        }
        onFailed();
        return nullptr;
    }
    // Only the same placement of the same kind blocks a show, and case is ignored; units of other
    // placements may be registered at the same time.
    if (units.contains(placement))
    {
        logger.Error(interstitial ? "Can't show interstitial while another interstitial is displayed!"
                                  : "Can't show rewarded video while another rewarded video is displayed!");
        onFailed();
        return nullptr;
    }
    BeginFullScreen();
    std::shared_ptr<Unit> unit;
    // Must be a compile-time branch: the factories return unrelated pointer types, and only one of
    // them can be assigned to unit.
    if constexpr (interstitial)
    {
        unit = CreateInterstitialAd(placement);
    }
    else
    {
        unit = CreateRewardedVideoAd(placement);
    }
    // Registered before the caller runs Show(), so an ending that comes during it finds the unit
    // and ends the pause.
    units[placement] = unit;
    return unit;
}

// The map is captured by reference and must be a member of this manager; the placement is copied,
// as the caller's string may be gone by the time the ad ends. The pause ends before `then` runs,
// so that handler may show the same placement again.
template <class Unit, class... Args>
Callback<void(Args...)> AdManager::EndingFullScreen(Units<Unit>& units, const std::string& placement,
                                                    Callback<void()> then)
{
    return {this, [this, &units, placement, then](Args...) {
                FinishFullScreen(units, placement);
                then();
            }};
}

template <class Unit>
void AdManager::FinishFullScreen(Units<Unit>& units, const std::string& placement)
{
    const auto found = units.find(placement);
    // A second ending for the same show finds nothing here, which keeps each pause.End matched to
    // one Begin.
    if (found == units.end())
    {
        return;
    }
    pause.End(loadingScreenProvider.Get());
    // Held until the unit's own callback has returned.
    const std::shared_ptr<Unit> unit = found->second;
    // Removed before Dispose(), so a call back into the manager from there already finds the
    // placement free.
    units.erase(found);
    unit->Dispose();
}

// The banner.

bool AdManager::IsBannerReady()
{
    return Usable() && banner && bannerReady;
}

bool AdManager::IsBannerCapped(const std::string& placement)
{
    return Usable() && wrapper->IsBannerPlacementCapped(placement);
}

// One attempt with no delay. A zero delay also silences the manager's own warning about the final
// failure.
bool AdManager::LoadBanner(const std::string& placement, bool top, Callback<void(const std::string*)> onLoadEnd,
                           Callback<void()> onClicked, Callback<void()> onPresented, Callback<void()> onDismissed)
{
    return TryToLoadBanner(placement, top, std::move(onLoadEnd), std::move(onClicked), std::move(onPresented),
                           std::move(onDismissed), 1, 0);
}

bool AdManager::TryToLoadBanner(const std::string& placement, bool top, Callback<void(const std::string*)> onLoadEnd,
                                Callback<void()> onClicked, Callback<void()> onPresented, Callback<void()> onDismissed,
                                int retryCount, float retryDelaySeconds)
{
    if (!Usable())
    {
        return false;
    }
    // The banner object is kept after its last failed attempt as well, so another load needs
    // DestroyBanner() first.
    if (banner)
    {
        logger.Warning("Another banner is already loaded!");
        return false;
    }
    bannerRetryCount = retryCount;
    bannerRetryDelay = retryDelaySeconds;
    bannerAttemptsLeft = retryCount;
    bannerPlacement = placement;
    bannerTop = top;
    // The callbacks and placement are stored because StartBannerLoad() builds the banner from
    // these fields.
    bannerOnLoadEnd = std::move(onLoadEnd);
    bannerOnClicked = std::move(onClicked);
    bannerOnPresented = std::move(onPresented);
    bannerOnDismissed = std::move(onDismissed);
    StartBannerLoad();
    return true;
}

void AdManager::StartBannerLoad()
{
    BannerLoadTime = static_cast<float>(Clock::RealSeconds());
    // A retry reuses the existing banner object and only asks it to load again.
    if (!banner)
    {
        banner = std::make_shared<AdBanner>(*wrapper, &logger, bannerPlacement, bannerTop, bannerOnLoadEnd,
                                            bannerOnClicked, bannerOnPresented, bannerOnDismissed);
    }
    // Counted at the start of an attempt, unlike interstitial retries, which are counted on
    // failure. A count of 3 leaves 2 after the first start, so two more attempts can follow.
    --bannerAttemptsLeft;
    bannerLoadInProgress = true;
    banner->Load();
}

void AdManager::OnBannerLoaded()
{
    bannerReady = true;
    // With no attempts left, a failure reported after this success starts no retry.
    bannerAttemptsLeft = 0;
    bannerLoadInProgress = false;
}

void AdManager::OnBannerLoadFailed(const std::string& error)
{
    const std::string text = error.empty() ? "Unknown error!" : error;
    if (bannerAttemptsLeft > 0)
    {
        logger.WarningFormat("Can't load banner ad: {0}. Retrying in {1} sec.", text, bannerRetryDelay);
        StartRoutine(this, RetryBannerLoad(bannerRetryDelay));
    }
    else if (bannerRetryDelay > 0)
    {
        logger.WarningFormat("Can't load banner ad after {0} attempts: {1}", bannerRetryCount, text);
    }
    bannerLoadInProgress = false;
}

Routine<> AdManager::RetryBannerLoad(float delaySeconds)
{
    co_await RealSeconds(delaySeconds);
    // A banner destroyed during the wait leaves nothing to reload.
    if (Usable() && banner)
    {
        StartBannerLoad();
    }
}

void AdManager::ShowBanner()
{
    // Tests the wrapper instead of Usable(), so a loaded banner can still be shown while the
    // manager is disabled.
    if (!wrapper || !banner || !bannerReady)
    {
        logger.Warning("There is no loaded banner to show!");
        return;
    }
    wrapper->DisplayBanner();
}

void AdManager::HideBanner()
{
    if (!wrapper || !banner || !bannerReady)
    {
        logger.Warning("There is no loaded banner to hide!");
        return;
    }
    wrapper->HideBanner();
}

void AdManager::DestroyBanner()
{
    if (!banner)
    {
        logger.Warning("There is no loaded banner to destroy!");
        return;
    }
    // The member is emptied before the banner is disposed, so code run by Dispose() already sees
    // no banner.
    std::exchange(banner, nullptr)->Dispose();
    bannerReady = false;
    bannerLoadInProgress = false;
}

// Disposal.

void AdManager::Dispose()
{
    Dispose(true);
}

// May run repeatedly, as it does when the destructor follows an explicit Dispose(): the maps are
// empty and the banner is null by then, and the listeners are removed once.
void AdManager::Dispose(bool)
{
    for (auto& [placement, unit] : interstitials)
    {
        unit->Dispose();
    }
    interstitials.clear();
    for (auto& [placement, unit] : rewardedVideos)
    {
        unit->Dispose();
    }
    rewardedVideos.clear();
    if (banner)
    {
        std::exchange(banner, nullptr)->Dispose();
    }
    if (!disposed && initialized)
    {
        disposed = true;
        if (IAdNetworkWrapper* network = wrapper.Get())
        {
            // These events lose the listeners of other objects too, whereas the banner and
            // application pause events lose only this manager's.
            network->InterstitialAdReadyEvent.RemoveAllListeners();
            network->InterstitialAdLoadFailedEvent.RemoveAllListeners();
            network->InterstitialAdClosedEvent.RemoveAllListeners();
            network->InterstitialAdClosedDemandOnlyEvent.RemoveAllListeners();
            network->InterstitialAdShowFailedEvent.RemoveAllListeners();
            network->InterstitialAdShowFailedDemandOnlyEvent.RemoveAllListeners();
            network->RewardedVideoAdClosedEvent.RemoveAllListeners();
            network->RewardedVideoAdClosedDemandOnlyEvent.RemoveAllListeners();
            network->RewardedVideoAdShowFailedEvent.RemoveAllListeners();
            network->RewardedVideoAdShowFailedDemandOnlyEvent.RemoveAllListeners();
            network->RewardedVideoAvailabilityChangedEvent.RemoveAllListeners();
            // The banner's, which this manager listens to as well.
            network->BannerAdLoadedEvent.RemoveListenersOf(this);
            network->BannerAdLoadFailedEvent.RemoveListenersOf(this);
        }
        if (appMain)
        {
            appMain->OnApplicationPauseUnsafeEvent.RemoveListenersOf(this);
        }
    }
    // Outside the guard, so it runs on every call. A retry still waiting would otherwise resume on
    // a destroyed manager.
    StopRoutines(this);
}

} // namespace OrvelEngine::Ads
