#pragma once

#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "engine/core/vocabulary.h"
#include "engine/store/ads/ad_pause.h"
#include "platform/core/callback.h"
#include "platform/objects/component.h"
#include "platform/services/ad_sdk.h"
#include "platform/time/clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine
{
class IAppMain;
class ILoadingScreenProvider;
class IScenesManager;
class ISessionManager;
} // namespace OrvelEngine

namespace Game::Ads
{

/// What the ad network reports of a video that was shown.
using ImpressionData = Platform::AdImpression;

/// For scripts; the game's own code does not use them.
enum class AdState
{
    Fail = 0,
    Show = 1,
    Open = 2,
    Close = 3,
    Click = 4,
    Reward = 5,
};

enum class GameAdType
{
    Interstitial = 0,
    RewardedVideo = 1,
    Banner = 2,
    RewardedInterstitial = 3,
};

/// Rewarded videos. A game may run without them: use `Container::TryGet`, and hide the control while it gives null.
class IGameAdManager : public virtual Object
{
public:
    OrvelEvent<> OnRewardedVideoLoaded;
    /// Each with the source that the caller named.
    OrvelEvent<const std::string&> OnRewardedVideoDisplayed;
    OrvelEvent<const std::string&> OnRewardedVideoHidden;
    OrvelEvent<const std::string&> OnRewardedVideoClicked;
    /// The placement's source, and the error's text.
    OrvelEvent<const std::string&, const std::string&> OnRewardedVideoFailed;
    /// The placement's source, the placement, and the impression if there is one.
    OrvelEvent<const std::string&, const std::string&, const ImpressionData*> OnRewardedVideoReward;
    OrvelEvent<const std::string&, const ImpressionData&> OnImpressionSuccess;
    OrvelEvent<const ImpressionData&> OnImpressionDataReady;

    /// The ad network has been started.
    virtual bool Enabled() const = 0;
    virtual bool CanShowRewardedAd() const = 0;
    /// Shows a video only when one is ready, else the error dialog whose OK runs `onFail`. Each callback may be empty;
    /// a new request replaces those of the last.
    virtual void ShowRewardedVideoAd(const std::string& source, Callback<void()> onShow, Callback<void()> onFail,
                                     Callback<void()> onClicked, Callback<void()> onReward, Callback<void()> onHide);
    /// Waits a while for a video if none is ready. `completeAction` learns whether the reward was earned.
    virtual void ShowRewardedVideoAd(const std::string& source, Callback<void(bool)> completeAction) = 0;
    /// Logs that there is none.
    virtual void ShowDebugger();

    void RemoveAllEventListeners();

    static void Describe(Type<IGameAdManager>& type);
};

/// Empty: the ad manager needs no settings of a game.
class IGameAdsSettings : public virtual Object
{
};

class GameAdsSettings final : public IGameAdsSettings
{
};

/// The game's one way to show a rewarded video. It pauses the game behind the quick loading screen while the network
/// plays the video, and tells the caller whether the reward was earned. It lives on the persistent node
/// "GameAdManager" for the whole process, so that a soft restart finds the network started.
class GameAdManager final : public Component, public IGameAdManager
{
public:
    static constexpr const char* RewardedVideoPlacementId = "DefaultRewardedVideo";
    /// The setting that holds the network's application key: 8 lower-case hexadecimal digits.
    static constexpr const char* AppKeySetting = "AdsAppKey";
    /// How long after the video closed its reward may still come.
    static constexpr int RewardWaitMilliseconds = 500;

    static void Describe(Type<GameAdManager>& type);

    /// Finds or makes the persistent node and starts its manager. With a delay above 0, the very first session of
    /// this installation starts the network that many seconds after start-up.
    static GameAdManager& CreateAdManager(ILoadingScreenProvider* loadingScreenProvider, IAppMain* appMain,
                                          ISessionManager* sessionManager, bool showRewardedAds,
                                          double defferedInitOnFirstSessionTime);
    static std::string AppKey();

    bool Enabled() const override { return enabled; }
    bool CanShowRewardedAd() const override;
    void ShowRewardedVideoAd(const std::string& source, Callback<void()> onShow, Callback<void()> onFail,
                             Callback<void()> onClicked, Callback<void()> onReward, Callback<void()> onHide) override;
    void ShowRewardedVideoAd(const std::string& source, Callback<void(bool)> completeAction) override;

    bool IsLoadingScreenShown() const { return pause.IsLoadingScreenShown(); }
    int RewardedAdTryViewCounter() const { return rewardedAdTryViewCounter; }
    /// Milliseconds that the next request waits for a video when none is ready.
    int NextWaitMilliseconds() const;

    /// Lets go of the network's events and the app; at quit only, for the network lives with the process.
    void Dispose();

protected:
    void OnCreate() override;

private:
    /// One call of the result form.
    struct Request;

    void Init(ILoadingScreenProvider* provider, IAppMain* app, ISessionManager* sessionManager, bool showAds,
              double delaySeconds);
    void WaitForDeferredInit();
    void InternalInit();
    void InitializeRewardedAds();
    void UnsubscribeFromAgent();
    void ShowStep(Callback<void()> onShow, Callback<void()> onFail, Callback<void()> onClicked,
                  Callback<void()> onReward, Callback<void()> onHide);
    /// Runs `step` with the request each frame, until it calls `StopListening`.
    void Listen(const std::shared_ptr<Request>& request, void (GameAdManager::*step)(const std::shared_ptr<Request>&));
    void StopListening(const std::shared_ptr<Request>& request);
    /// Waits for a video to become ready, or for the request's wait to run out.
    void Waiter(const std::shared_ptr<Request>& request);
    void TryShowRewardedAd(const std::shared_ptr<Request>& request);
    /// Waits a little for a reward that comes after the close.
    void RewardWait(const std::shared_ptr<Request>& request);
    void RewardWaiter(const std::shared_ptr<Request>& request);
    void Complete(const std::shared_ptr<Request>& request, bool isRewarded);
    void MarkRewarded(Request& request);

    void BeforeAdShow();
    void AfterAdShow();
    void ShowErrorWindow(Callback<void()> onClose);

    void OnVideoAvailable();
    void OnVideoShowFailed(const Platform::AdError& error);
    void OnVideoOpened();
    void OnVideoClicked(const Platform::AdPlacement& placement);
    void OnVideoClosed();
    void OnVideoRewarded(const Platform::AdPlacement& placement);
    void OnImpressionSucceeded(const Platform::AdImpression& impression);
    void OnImpressionReady(const Platform::AdImpression& impression);
    void OnAppPause(bool paused);

    IScenesManager* ScenesManager();

    Ref<ILoadingScreenProvider> loadingScreenProvider;
    Ref<IAppMain> appMain;
    AdPause pause;
    bool enabled = false;
    ConsoleLogger logger{"GameAdManager"};
    std::shared_ptr<Platform::IAdSdk> agent;
    /// The requests that wait a frame at a time. Each one's waiter holds it, so disposing lets go of them here.
    std::vector<std::shared_ptr<Request>> listening;
    bool showRewardedAds = false;
    ImpressionData impressionData;
    std::string rewardedSource;
    Callback<void()> onRewardedShow;
    Callback<void()> onRewardedFail;
    Callback<void()> onRewardedClicked;
    Callback<void()> onRewardedReward;
    Callback<void()> onRewardedHide;
    std::int32_t rewardedAdTryViewCounter = 0;
    /// The video asked for last has opened: a reward before that is an earlier video's.
    bool videoOpened = false;
    /// The result-form request whose video is shown last, and the one before it while it still waits after its
    /// close for its reward.
    std::shared_ptr<Request> shownRequest;
    std::shared_ptr<Request> earlierRequest;
    /// Pauses that are not yet undone: `AfterAdShow` answers only a `BeforeAdShow`.
    int pausesShown = 0;
    double initDeadline = 0;
    /// Per-frame listeners of the app, each removed by itself when done.
    Callback<void()> initWaiter;
};

} // namespace Game::Ads
