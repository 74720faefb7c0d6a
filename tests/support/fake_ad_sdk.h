/*
 * Plays the part of an ad network in a test: the public fields set what will happen, and the
 * overridden calls raise the SDK's events accordingly and record what they were given. Showing a
 * video runs either to a failure or to the opened and impression events, and then waits for the
 * test to close it. Closing raises the reward, closed and failure events in the order that the
 * settings choose. Events are raised inside the call that causes them, except a reward that
 * follows the close, which a routine raises later.
 */
#pragma once

#include "platform/objects/waits.h"
#include "platform/routines/routine.h"
#include "platform/services/ad_sdk.h"

#include <string>
#include <vector>

namespace Testing
{

/// An ad network whose answers a test sets. A shown video stays open until `Close`; what follows the close is
/// `reward`'s order, and optionally a failure after the close.
class FakeAdSdk final : public Platform::IAdSdk
{
public:
    enum class Reward
    {
        BeforeClose,
        /// `rewardDelaySeconds` after the close.
        AfterClose,
        Never,
    };

    void SetClientSideCallbacks(bool value) override { clientSideCallbacks = value; }
    std::string AdvertiserId() const override { return "fake-advertiser"; }
    void ShouldTrackNetworkState(bool) override {}
    void SetUserId(const std::string& value) override { userId = value; }
    void SetConsent(bool value) override { consent = value; }
    void Init(const std::string& key, const std::vector<Platform::AdUnitKind>& units) override
    {
        ++initCalls;
        appKey = key;
        unitCount = static_cast<int>(units.size());
    }
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo(const std::string& placement) override
    {
        ++showCalls;
        lastPlacement = placement;
        // A failed show returns before any state changes, so `available` stays as it was and
        // nothing counts as showing, though the call and its placement are recorded.
        if (failToShow)
        {
            OnRewardedVideoShowFailed.Invoke({7, "no fill"});
            return;
        }
        // A show uses up the ad. Both flags change before `Open`, so handlers of the opened event
        // already see them; `available` then stays false until the test sets it again.
        available = false;
        showing = true;
        if (opensAtOnce)
        {
            Open();
        }
    }
    /// The shown video begins to play.
    void Open()
    {
        OnRewardedVideoOpened.Invoke();
        OnImpressionDataReady.Invoke(impression);
    }
    void OnApplicationPause(bool) override {}

    void SetAvailable(bool value)
    {
        available = value;
        // Only gaining an ad raises an event; losing one is silent and shows only through
        // IsRewardedVideoAvailable.
        if (value)
        {
            OnRewardedVideoAvailable.Invoke();
        }
    }

    /// The player closes the video.
    void Close()
    {
        showing = false;
        if (reward == Reward::BeforeClose)
        {
            OnRewardedVideoRewarded.Invoke({"DefaultRewardedVideo", "reward", 1});
        }
        OnRewardedVideoClosed.Invoke();
        if (failAfterClose)
        {
            OnRewardedVideoShowFailed.Invoke({8, "late failure"});
        }
        // Comes last, so the delay starts once the closed and late failure handlers have run: with
        // 0.3 the reward arrives at least 0.3 seconds after them.
        if (reward == Reward::AfterClose)
        {
            Platform::StartRoutine(this, RewardLater(rewardDelaySeconds));
        }
    }

    bool available = false;
    bool failToShow = false;
    bool failAfterClose = false;
    /// Else the video opens when the test calls `Open`.
    bool opensAtOnce = true;
    Reward reward = Reward::BeforeClose;
    double rewardDelaySeconds = 0.3;
    Platform::AdImpression impression{"fake network", "rewarded_video", "Fake", 0.02, "fake-1"};

    bool showing = false;
    bool clientSideCallbacks = false;
    bool consent = false;
    int initCalls = 0;
    int showCalls = 0;
    int unitCount = 0;
    std::string appKey;
    std::string userId;
    std::string lastPlacement;

private:
    Platform::Routine<> RewardLater(double seconds)
    {
        co_await Platform::Seconds(seconds);
        OnRewardedVideoRewarded.Invoke({"DefaultRewardedVideo", "reward", 1});
    }
};

} // namespace Testing
