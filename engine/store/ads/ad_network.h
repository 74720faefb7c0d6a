#pragma once

#include "engine/core/events.h"
#include "engine/core/vocabulary.h"

#include <optional>
#include <string>

namespace OrvelEngine::Ads
{

enum class AdType
{
    Interstitial = 0,
    RewardedVideo = 1,
    Banner = 2,
};

/// A placement of the network and the reward that it promises.
class AdPlacementInfo
{
public:
    AdPlacementInfo(std::string placementName, std::string rewardName, int rewardAmount);

    std::string RewardName;
    int RewardAmount = 0;
    std::string PlacementName;

    /// "{placement} : {reward name} : {amount}".
    std::string ToString() const;
};

/// An ad network as a game wraps it. Its events come on the main thread. The events of the network's demand-only
/// mode carry the instance id, and the error where there is one.
class IAdNetworkWrapper : public virtual Object
{
public:
    virtual bool Initialize(const std::string& appKey, bool useRewardedVideo, bool useInterstitial, bool useBanner) = 0;
    /// Seconds after which an ad that has not appeared is logged as hung.
    virtual int AdHangDetectTimeout() const = 0;

    OrvelEvent<> InterstitialAdReadyEvent;
    OrvelEvent<const std::string&> InterstitialAdReadyDemandOnlyEvent;
    OrvelEvent<> InterstitialAdClickedEvent;
    OrvelEvent<const std::string&> InterstitialAdClickedDemandOnlyEvent;
    OrvelEvent<> InterstitialAdClosedEvent;
    OrvelEvent<const std::string&> InterstitialAdClosedDemandOnlyEvent;
    OrvelEvent<const std::string&> InterstitialAdLoadFailedEvent;
    OrvelEvent<const std::string&, const std::string&> InterstitialAdLoadFailedDemandOnlyEvent;
    OrvelEvent<> InterstitialAdOpenedEvent;
    OrvelEvent<const std::string&> InterstitialAdOpenedDemandOnlyEvent;
    OrvelEvent<const std::string&> InterstitialAdShowFailedEvent;
    OrvelEvent<const std::string&, const std::string&> InterstitialAdShowFailedDemandOnlyEvent;
    OrvelEvent<> InterstitialAdShowSucceededEvent;
    OrvelEvent<bool> RewardedVideoAvailabilityChangedEvent;
    OrvelEvent<> RewardedVideoAdOpenedEvent;
    OrvelEvent<const std::string&> RewardedVideoAdOpenedDemandOnlyEvent;
    OrvelEvent<const AdPlacementInfo&> RewardedVideoAdClickedEvent;
    OrvelEvent<const std::string&> RewardedVideoAdClickedDemandOnlyEvent;
    OrvelEvent<> RewardedVideoAdClosedEvent;
    OrvelEvent<const std::string&> RewardedVideoAdClosedDemandOnlyEvent;
    OrvelEvent<> RewardedVideoAdEndedEvent;
    OrvelEvent<const AdPlacementInfo&> RewardedVideoAdRewardedEvent;
    OrvelEvent<const std::string&> RewardedVideoAdRewardedDemandOnlyEvent;
    OrvelEvent<const std::string&> RewardedVideoAdShowFailedEvent;
    OrvelEvent<const std::string&, const std::string&> RewardedVideoAdShowFailedDemandOnlyEvent;
    OrvelEvent<> RewardedVideoAdStartedEvent;
    OrvelEvent<> BannerAdClickedEvent;
    OrvelEvent<> BannerAdLeftApplicationEvent;
    OrvelEvent<const std::string&> BannerAdLoadFailedEvent;
    OrvelEvent<> BannerAdLoadedEvent;
    OrvelEvent<> BannerAdScreenDismissedEvent;
    OrvelEvent<> BannerAdScreenPresentedEvent;

    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
    virtual bool IsBannerPlacementCapped(const std::string& placement) = 0;
    virtual void LoadBanner(const std::string& placement, bool top) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placement) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

/// What a game gives the ad manager: its network and what to use of it.
class IAdsSettings : public virtual Object
{
public:
    virtual std::string AppKey() const = 0;
    virtual IAdNetworkWrapper* Wrapper() const = 0;
    virtual bool UseRewardedVideo() const = 0;
    virtual void SetUseRewardedVideo(bool value) = 0;
    virtual bool UseInterstitial() const = 0;
    virtual void SetUseInterstitial(bool value) = 0;
    virtual bool UseBanner() const = 0;
    virtual void SetUseBanner(bool value) = 0;
};

} // namespace OrvelEngine::Ads
