#pragma once

#include "platform/core/callback.h"
#include "platform/core/signal.h"
#include "platform/routines/routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform
{

/// Why the ad network could not load or show an ad.
struct AdError
{
    int code = 0;
    std::string description;

    /// "{code}: {description}", the form that analytics keeps.
    std::string ToString() const;
};

/// A placement of the ad network's dashboard, and the reward it promises.
struct AdPlacement
{
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

/// What the network reports of an ad that was shown.
struct AdImpression
{
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    /// In US dollars; absent when the network does not say.
    std::optional<double> revenue;
    std::string instanceId;
};

/// The kinds of ad that the network is asked to serve.
enum class AdUnitKind
{
    RewardedVideo,
    Interstitial,
    Banner,
};

/// The ad-mediation SDK, as the game uses it. Its state belongs to the process; its events come on the main thread.
/// The SDK loads and reloads videos by itself: nobody asks it to load.
class IAdSdk : public virtual Object
{
public:
    Signal<> OnRewardedVideoAvailable;
    Signal<const AdError&> OnRewardedVideoLoadFailed;
    Signal<const AdError&> OnRewardedVideoShowFailed;
    Signal<> OnRewardedVideoOpened;
    Signal<const AdPlacement&> OnRewardedVideoClicked;
    Signal<> OnRewardedVideoClosed;
    Signal<const AdPlacement&> OnRewardedVideoRewarded;
    Signal<const AdImpression&> OnImpressionSuccess;
    Signal<const AdImpression&> OnImpressionDataReady;

    /// Events come through the game's own frame rather than the SDK's threads.
    virtual void SetClientSideCallbacks(bool value) = 0;
    virtual std::string AdvertiserId() const = 0;
    virtual void ShouldTrackNetworkState(bool value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

/// Shows the test advert: `onClosed` is called once, when the player closes it.
using TestAdvertPresenter = Callback<void(double countdownSeconds, Callback<void()> onClosed)>;

/// Stands in for the ad network on a desktop, and says so: a "video" is a card that names itself a test advert, with
/// a countdown. Closing it once the countdown is over earns the reward, before that it does not. A video becomes
/// ready a settable delay after `Init` and after each show; a setting keeps every video away. Its network is
/// "local test", and it reaches no one.
class DesktopAdSdk final : public IAdSdk
{
public:
    static constexpr const char* NetworkName = "local test";
    static constexpr double CountdownSeconds = 5;
    /// Settings: seconds until a video is ready (2 when unset), and 1 for no video at all.
    static constexpr const char* ReadyDelayKey = "TestAdsReadyDelay";
    static constexpr const char* NoVideoKey = "TestAdsNoVideo";

    DesktopAdSdk();

    void SetClientSideCallbacks(bool) override {}
    std::string AdvertiserId() const override;
    void ShouldTrackNetworkState(bool) override {}
    void SetUserId(const std::string& userId) override;
    void SetConsent(bool consent) override;
    void Init(const std::string& appKey, const std::vector<AdUnitKind>& units) override;
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo(const std::string& placement) override;
    void OnApplicationPause(bool) override {}

    /// What shows the card; the game sets it once it can draw one.
    static void SetPresenter(TestAdvertPresenter presenter);

    bool IsInitialized() const { return initialized; }
    bool IsShowing() const { return showing; }

private:
    Routine<> BecomeReady();
    Routine<> FailShow(AdError error);
    void OnCardClosed();

    std::string userId;
    bool initialized = false;
    bool available = false;
    bool showing = false;
    std::string placementName;
    double shownAt = 0;
    int impressions = 0;
    RoutineHandle readiness;
};

/// The SDK of this process: the desktop stand-in unless a test has set another.
std::shared_ptr<IAdSdk> SharedAdSdk();
void SetSharedAdSdk(std::shared_ptr<IAdSdk> sdk);

} // namespace Platform
