#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "engine/store/ads/ad_network.h"
#include "engine/store/ads/ad_pause.h"
#include "engine/store/ads/ad_units.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class IAppMain;
class ILoadingScreenProvider;
class IScenesManager;
} // namespace OrvelEngine

namespace OrvelEngine::Ads
{

/// The reward that a rewarded placement promises.
struct RewardInfo
{
    std::string rewardName;
    int amount = 0;
};

/// Interstitials and rewarded videos by placement, and one banner, over the network that a game supplies.
/// Every operation but the banner's show, hide and destroy needs the manager initialised and enabled: otherwise
/// queries answer false, loads false, and shows call their onFailed at once.
class IAdManager : public virtual Object
{
public:
    OrvelEvent<bool> OnRewardedVideoAvailabilityChanged;

    virtual bool Initialized() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialCapped(const std::string& placement) = 0;
    virtual bool LoadInterstitial() = 0;
    virtual bool TryToLoadInterstitial(int retryCount, float retryDelaySeconds) = 0;
    virtual void ShowInterstitial(const std::string& placement, Callback<void()> onOpened, Callback<void()> onClosed,
                                  Callback<void()> onClicked, Callback<void()> onFailed) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoCapped(const std::string& placement) = 0;
    virtual std::optional<RewardInfo> GetRewardedVideoRewardInfo(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, Callback<void()> onOpened, Callback<void()> onClosed,
                                   Callback<void()> onClicked, Callback<void(const std::string&, int)> onRewarded,
                                   Callback<void()> onEnded, Callback<void()> onFailed) = 0;
    virtual bool IsBannerReady() = 0;
    virtual bool IsBannerCapped(const std::string& placement) = 0;
    /// `onLoadEnd` gets the error, or null when the banner loaded.
    virtual bool LoadBanner(const std::string& placement, bool top, Callback<void(const std::string*)> onLoadEnd,
                            Callback<void()> onClicked, Callback<void()> onPresented, Callback<void()> onDismissed) = 0;
    virtual bool TryToLoadBanner(const std::string& placement, bool top, Callback<void(const std::string*)> onLoadEnd,
                                 Callback<void()> onClicked, Callback<void()> onPresented, Callback<void()> onDismissed,
                                 int retryCount, float retryDelaySeconds) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

/// Pauses the game behind the quick loading screen while a full-screen ad shows, keeps one full-screen unit per
/// placement (names compared without regard to case), retries failed loads after a fixed delay, and logs an ad that
/// does not appear within the network's hang time-out.
class AdManager : public IAdManager, public IDisposable
{
public:
    /// Without settings or a network, or when the network does not start, the manager stays uninitialised.
    /// `forcedAppKey`, when given, replaces the settings' key.
    explicit AdManager(IAdsSettings* settings, std::optional<std::string> forcedAppKey = std::nullopt);
    ~AdManager() override;

    bool Initialized() const override { return initialized; }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    bool IsInterstitialReady() override;
    bool IsInterstitialCapped(const std::string& placement) override;
    bool LoadInterstitial() override;
    bool TryToLoadInterstitial(int retryCount, float retryDelaySeconds) override;
    void ShowInterstitial(const std::string& placement, Callback<void()> onOpened, Callback<void()> onClosed,
                          Callback<void()> onClicked, Callback<void()> onFailed) override;
    bool IsRewardedVideoAvailable() override;
    bool IsRewardedVideoCapped(const std::string& placement) override;
    std::optional<RewardInfo> GetRewardedVideoRewardInfo(const std::string& placement) override;
    void ShowRewardedVideo(const std::string& placement, Callback<void()> onOpened, Callback<void()> onClosed,
                           Callback<void()> onClicked, Callback<void(const std::string&, int)> onRewarded,
                           Callback<void()> onEnded, Callback<void()> onFailed) override;
    bool IsBannerReady() override;
    bool IsBannerCapped(const std::string& placement) override;
    bool LoadBanner(const std::string& placement, bool top, Callback<void(const std::string*)> onLoadEnd,
                    Callback<void()> onClicked, Callback<void()> onPresented, Callback<void()> onDismissed) override;
    bool TryToLoadBanner(const std::string& placement, bool top, Callback<void(const std::string*)> onLoadEnd,
                         Callback<void()> onClicked, Callback<void()> onPresented, Callback<void()> onDismissed,
                         int retryCount, float retryDelaySeconds) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void Dispose() override;

    /// A warning behind the local time, "HH:mm:ss.fff".
    void DebugLog(const std::string& text) const;
    void DebugLogError(const std::string& text) const;

    bool IsLoadingScreenShown() const { return pause.IsLoadingScreenShown(); }

protected:
    virtual std::shared_ptr<AdInterstitial> CreateInterstitialAd(const std::string& placement);
    virtual std::shared_ptr<AdRewardedVideo> CreateRewardedVideoAd(const std::string& placement);

    virtual void Dispose(bool disposing);

private:
    struct CaseInsensitiveLess
    {
        bool operator()(const std::string& left, const std::string& right) const;
    };
    template <class Unit>
    using Units = std::map<std::string, std::shared_ptr<Unit>, CaseInsensitiveLess>;

    bool Usable() const { return initialized && enabled; }
    void BeginFullScreen();
    /// What both kinds of full-screen advert do before one shows: the checks, the pause, and the unit for the
    /// placement. Null, after `onFailed`, when none can show.
    template <class Unit>
    std::shared_ptr<Unit> StartFullScreen(Units<Unit>& units, const std::string& placement,
                                          const Callback<void()>& onFailed);
    /// The end of the unit's show, by `closed` or by a failure, then `then`.
    template <class Unit, class... Args>
    Callback<void(Args...)> EndingFullScreen(Units<Unit>& units, const std::string& placement, Callback<void()> then);
    template <class Unit>
    void FinishFullScreen(Units<Unit>& units, const std::string& placement);
    /// Passes a rewarded unit's reward on once per show, and only when it is that placement's.
    Callback<void(const AdPlacementInfo&)> PayingOnce(const std::string& placement,
                                                      Callback<void(const std::string&, int)> onRewarded);
    IScenesManager* ScenesManager();

    void StartInterstitialLoad();
    void OnInterstitialReady();
    void OnInterstitialLoadFailed(const std::string& error);
    Routine<> RetryInterstitialLoad(float delaySeconds);

    void StartBannerLoad();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const std::string& error);
    Routine<> RetryBannerLoad(float delaySeconds);

    Units<AdInterstitial> interstitials;
    Units<AdRewardedVideo> rewardedVideos;
    std::shared_ptr<AdBanner> banner;
    Ref<ILoadingScreenProvider> loadingScreenProvider;
    AdPause pause;
    float InterstitialLoadTime = 0;
    float BannerLoadTime = 0;
    bool initialized = false;
    bool enabled = false;
    ConsoleLogger logger{"AdManager"};
    Ref<IAdNetworkWrapper> wrapper;
    Ref<IAppMain> appMain;
    bool disposed = false;

    int interstitialRetriesLeft = 0;
    int interstitialRetryCount = 0;
    float interstitialRetryDelay = 0;
    bool interstitialLoadInProgress = false;

    bool bannerReady = false;
    int bannerAttemptsLeft = 0;
    int bannerRetryCount = 0;
    float bannerRetryDelay = 0;
    bool bannerLoadInProgress = false;
    std::string bannerPlacement;
    bool bannerTop = false;
    Callback<void(const std::string*)> bannerOnLoadEnd;
    Callback<void()> bannerOnClicked;
    Callback<void()> bannerOnPresented;
    Callback<void()> bannerOnDismissed;
};

} // namespace OrvelEngine::Ads
