/*
 * Runs a single ad through the network wrapper, from the request to the clean-up. Load and Show
 * add listeners before they call the wrapper, so an answer that comes within that call is heard,
 * and the handlers pass the events on to the caller's callbacks. For interstitials and rewarded
 * videos a per-frame routine watches waitForShow, which the handlers for opening, success or
 * failure clear. Dispose takes the listeners off and stops the routine.
 */
#include "engine/store/ads/ad_units.h"

#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/text/enum_names.h"
#include "platform/text/format.h"

namespace OrvelEngine::Ads
{

AdPlacementInfo::AdPlacementInfo(std::string placementName, std::string rewardName, int rewardAmount)
    : RewardName(std::move(rewardName)), RewardAmount(rewardAmount), PlacementName(std::move(placementName))
{
}

std::string AdPlacementInfo::ToString() const
{
    // With placement "shop", reward "coins" and amount 5 this gives "shop : coins : 5".
    return Format("{0} : {1} : {2}", PlacementName, RewardName, RewardAmount);
}

AdUnit::AdUnit(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName, Ads::AdType adType)
    : adWrapper(&wrapper), Logger(logger), placementName(std::move(placementName)), adType(adType)
{
}

AdUnit::~AdUnit()
{
    // Virtual calls no longer reach the derived classes here, so only the routine is stopped; the
    // listeners come off in the Dispose(bool) overrides.
    detector.Stop();
}

void AdUnit::Dispose()
{
    if (!disposed)
    {
        // Set before the virtual call, so a Dispose that comes back in from the clean-up does
        // nothing.
        disposed = true;
        Dispose(true);
    }
}

void AdUnit::Dispose(bool)
{
    StopTimeOutDetector(Logger);
}

void AdUnit::StartTimeOutDetector(const ILogger* logger)
{
    // Without a logger the routine never starts, and waitForShow stays false for the whole show.
    if (logger)
    {
        detector = StartRoutine(this, DetectTimeOut(logger));
    }
}

void AdUnit::StopTimeOutDetector(const ILogger*)
{
    detector.Stop();
}

Routine<> AdUnit::DetectTimeOut(const ILogger* logger)
{
    waitForShow = true;
    const double start = Time::Now();
    const int timeout = adWrapper ? adWrapper->AdHangDetectTimeout() : 0;
    while (waitForShow)
    {
        co_await EndOfFrame();
        // The flag is read again after the wait, as the ad may have opened during the frame. With
        // a time-out of 10 and a start at 100.0, a frame at 109.9 goes on waiting and one at 110.0
        // reports. With no wrapper the time-out is 0, so the first frame ends the wait.
        if (waitForShow && Time::Now() - start >= timeout)
        {
            // Reporting ends the routine but leaves waitForShow true and the listeners on, so an
            // ad that opens late still reaches its callbacks.
            TimeOutAction(logger);
            co_return;
        }
    }
}

void AdUnit::TimeOutAction(const ILogger* logger)
{
    const int timeout = adWrapper ? adWrapper->AdHangDetectTimeout() : 0;
    logger->ErrorFormat("Ad is not showed in {0} sec. for placement '{1}'[{2}]!", timeout, placementName,
                        EnumName(adType));
}

AdBanner::AdBanner(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName, bool top,
                   Callback<void(const std::string*)> onLoadEnd, Callback<void()> onClicked,
                   Callback<void()> onPresented, Callback<void()> onDismissed)
    : AdUnit(wrapper, logger, std::move(placementName), AdType::Banner), onLoadEnd(std::move(onLoadEnd)),
      onClicked(std::move(onClicked)), onPresented(std::move(onPresented)), onDismissed(std::move(onDismissed)),
      top(top)
{
}

void AdBanner::Load()
{
    // Load may be called again for the same banner; a second set of listeners would hand each
    // event to the callbacks twice.
    if (!subscribed)
    {
        subscribed = true;
        adWrapper->BannerAdLoadedEvent.AddListener(this, &AdBanner::OnLoaded);
        adWrapper->BannerAdLoadFailedEvent.AddListener(this, &AdBanner::OnLoadFailed);
        adWrapper->BannerAdClickedEvent.AddListener(this, [this] { onClicked(); });
        adWrapper->BannerAdScreenPresentedEvent.AddListener(this, [this] { onPresented(); });
        adWrapper->BannerAdScreenDismissedEvent.AddListener(this, [this] { onDismissed(); });
    }
    adWrapper->LoadBanner(placementName, top);
}

void AdBanner::OnLoaded()
{
    onLoadEnd(nullptr);
}

void AdBanner::OnLoadFailed(const std::string& error)
{
    // The callback gets a readable text even when the network sends an empty error.
    const std::string text = error.empty() ? "Unknown error!" : error;
    onLoadEnd(&text);
}

void AdBanner::Dispose(bool disposing)
{
    if (adWrapper)
    {
        // Done while the listeners are still on, so an event raised by the destruction itself can
        // still reach the callbacks.
        adWrapper->DestroyBanner();
        adWrapper->BannerAdLoadedEvent.RemoveListenersOf(this);
        adWrapper->BannerAdLoadFailedEvent.RemoveListenersOf(this);
        adWrapper->BannerAdClickedEvent.RemoveListenersOf(this);
        adWrapper->BannerAdScreenPresentedEvent.RemoveListenersOf(this);
        adWrapper->BannerAdScreenDismissedEvent.RemoveListenersOf(this);
    }
    AdUnit::Dispose(disposing);
}

AdInterstitial::AdInterstitial(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName)
    : AdUnit(wrapper, logger, std::move(placementName), AdType::Interstitial)
{
}

void AdInterstitial::Show(Callback<void()> opened, Callback<void()> closed, Callback<void()> clicked,
                          Callback<void()> showSucceeded, Callback<void(const std::string&)> failed)
{
    // The callbacks are stored before anything can call them. Use one Show per unit: unlike
    // AdBanner::Load, no flag guards against listening twice.
    onOpened = std::move(opened);
    onClosed = std::move(closed);
    onClicked = std::move(clicked);
    onShowSucceeded = std::move(showSucceeded);
    onFailed = std::move(failed);
    adWrapper->InterstitialAdOpenedEvent.AddListener(this, &AdInterstitial::OnOpened);
    adWrapper->InterstitialAdClosedEvent.AddListener(this, [this] { onClosed(); });
    adWrapper->InterstitialAdClickedEvent.AddListener(this, [this] { onClicked(); });
    adWrapper->InterstitialAdShowSucceededEvent.AddListener(this, &AdInterstitial::OnShowSucceeded);
    adWrapper->InterstitialAdShowFailedEvent.AddListener(this, &AdInterstitial::OnFailed);
    adWrapper->ShowInterstitial(placementName);
    StartTimeOutDetector(Logger);
}

void AdInterstitial::OnOpened()
{
    // Cleared first, so the callback already sees WaitsForShow as false, and no member is used
    // after it returns.
    waitForShow = false;
    onOpened();
}

void AdInterstitial::OnShowSucceeded()
{
    waitForShow = false;
    onShowSucceeded();
}

void AdInterstitial::OnFailed(const std::string& error)
{
    // A failure ends the wait too, so it is not reported a second time as a hang.
    waitForShow = false;
    onFailed(error);
}

void AdInterstitial::Dispose(bool disposing)
{
    if (adWrapper)
    {
        adWrapper->InterstitialAdOpenedEvent.RemoveListenersOf(this);
        adWrapper->InterstitialAdClosedEvent.RemoveListenersOf(this);
        adWrapper->InterstitialAdClickedEvent.RemoveListenersOf(this);
        adWrapper->InterstitialAdShowSucceededEvent.RemoveListenersOf(this);
        adWrapper->InterstitialAdShowFailedEvent.RemoveListenersOf(this);
    }
    AdUnit::Dispose(disposing);
}

AdRewardedVideo::AdRewardedVideo(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName)
    : AdUnit(wrapper, logger, std::move(placementName), AdType::RewardedVideo)
{
}

void AdRewardedVideo::Show(Callback<void()> opened, Callback<void()> closed, Callback<void()> clicked,
                           Callback<void(const AdPlacementInfo&)> rewarded, Callback<void()> ended,
                           Callback<void(const std::string&)> failed)
{
    onOpened = std::move(opened);
    onClosed = std::move(closed);
    onClicked = std::move(clicked);
    onRewarded = std::move(rewarded);
    onEnded = std::move(ended);
    onFailed = std::move(failed);
    adWrapper->RewardedVideoAdOpenedEvent.AddListener(this, &AdRewardedVideo::OnOpened);
    adWrapper->RewardedVideoAdClosedEvent.AddListener(this, [this] { onClosed(); });
    adWrapper->RewardedVideoAdClickedEvent.AddListener(this, [this](const AdPlacementInfo&) { onClicked(); });
    // The reward has its own event; neither closing nor ending the video calls onRewarded.
    adWrapper->RewardedVideoAdRewardedEvent.AddListener(this,
                                                        [this](const AdPlacementInfo& info) { onRewarded(info); });
    adWrapper->RewardedVideoAdEndedEvent.AddListener(this, [this] { onEnded(); });
    adWrapper->RewardedVideoAdShowFailedEvent.AddListener(this, &AdRewardedVideo::OnFailed);
    adWrapper->ShowRewardedVideo(placementName);
    StartTimeOutDetector(Logger);
}

void AdRewardedVideo::OnOpened()
{
    // Opening and failure are what end the wait here; there is no success event as for
    // interstitials.
    waitForShow = false;
    onOpened();
}

void AdRewardedVideo::OnFailed(const std::string& error)
{
    waitForShow = false;
    onFailed(error);
}

void AdRewardedVideo::Dispose(bool disposing)
{
    if (adWrapper)
    {
        adWrapper->RewardedVideoAdOpenedEvent.RemoveListenersOf(this);
        adWrapper->RewardedVideoAdClosedEvent.RemoveListenersOf(this);
        adWrapper->RewardedVideoAdClickedEvent.RemoveListenersOf(this);
        adWrapper->RewardedVideoAdRewardedEvent.RemoveListenersOf(this);
        adWrapper->RewardedVideoAdEndedEvent.RemoveListenersOf(this);
        adWrapper->RewardedVideoAdShowFailedEvent.RemoveListenersOf(this);
    }
    // Called with or without a wrapper, as the detector must stop in either case.
    AdUnit::Dispose(disposing);
}

} // namespace OrvelEngine::Ads
