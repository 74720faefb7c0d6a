/*
 * Declares units that carry a single ad each, with a shared base for identity, clean-up and hang
 * detection. A caller builds a unit on a wrapper, gives it callbacks in the banner's constructor
 * or in Show, and ends with Dispose, which runs the virtual Dispose(bool) once. The event handlers
 * and the base's routine work together through waitForShow.
 */
#pragma once

#include "engine/core/disposable.h"
#include "engine/core/logger.h"
#include "engine/store/ads/ad_network.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"

#include <string>

namespace OrvelEngine::Ads
{

class IAdUnit : public virtual Object
{
public:
    virtual const std::string& PlacementName() const = 0;
    virtual Ads::AdType AdType() const = 0;
};

/// One ad of a placement while it is loaded or shown: it listens to its network's events for that time.
class AdUnit : public IAdUnit, public IDisposable
{
public:
    /// With no logger there is no detection of an ad that hangs.
    AdUnit(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName, Ads::AdType adType);
    ~AdUnit() override;

    const std::string& PlacementName() const override { return placementName; }
    Ads::AdType AdType() const override { return adType; }
    void Dispose() override;

    // Turns true when the detector's routine starts and false when an event answers the show. A
    // time-out or Dispose does not reset it.
    bool WaitsForShow() const { return waitForShow; }

protected:
    /// Logs an ad that has not appeared within the network's hang time-out, once.
    virtual void StartTimeOutDetector(const ILogger* logger);
    virtual void StopTimeOutDetector(const ILogger* logger);
    virtual void TimeOutAction(const ILogger* logger);
    // The clean-up step for subclasses. An override takes its own listeners off and then calls
    // this one, without which the detector would run on until the destructor.
    virtual void Dispose(bool disposing);

    // Tested for null in the clean-up and in the detector.
    Ref<IAdNetworkWrapper> adWrapper;
    // Not owned, and used by the running detector, so it must live until the detector stops.
    const ILogger* Logger;
    std::string placementName;
    Ads::AdType adType;
    bool waitForShow = false;

private:
    Routine<> DetectTimeOut(const ILogger* logger);

    RoutineHandle detector;
    bool disposed = false;
};

/// The banner: at most one at a time.
class AdBanner final : public AdUnit
{
public:
    using AdUnit::Dispose;

    // onLoadEnd gets null when the banner has loaded, else a pointer to the error text that is
    // valid only during the call.
    AdBanner(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName, bool top,
             Callback<void(const std::string*)> onLoadEnd, Callback<void()> onClicked, Callback<void()> onPresented,
             Callback<void()> onDismissed);

    void Load();
    bool Top() const { return top; }

protected:
    void Dispose(bool disposing) override;

private:
    void OnLoaded();
    void OnLoadFailed(const std::string& error);

    Callback<void(const std::string*)> onLoadEnd;
    Callback<void()> onClicked;
    Callback<void()> onPresented;
    Callback<void()> onDismissed;
    bool top = false;
    bool subscribed = false;
};

class AdInterstitial final : public AdUnit
{
public:
    using AdUnit::Dispose;

    AdInterstitial(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName);

    // The wait for the ad ends at whichever comes first of onOpened, onShowSucceeded and onFailed.
    void Show(Callback<void()> onOpened, Callback<void()> onClosed, Callback<void()> onClicked,
              Callback<void()> onShowSucceeded, Callback<void(const std::string&)> onFailed);

protected:
    void Dispose(bool disposing) override;

private:
    void OnOpened();
    void OnShowSucceeded();
    void OnFailed(const std::string& error);

    Callback<void()> onOpened;
    Callback<void()> onClosed;
    Callback<void()> onClicked;
    Callback<void()> onShowSucceeded;
    Callback<void(const std::string&)> onFailed;
};

class AdRewardedVideo final : public AdUnit
{
public:
    using AdUnit::Dispose;

    AdRewardedVideo(IAdNetworkWrapper& wrapper, const ILogger* logger, std::string placementName);

    // onRewarded tells what was earned, and comes apart from onEnded and onClosed, which carry no
    // reward.
    void Show(Callback<void()> onOpened, Callback<void()> onClosed, Callback<void()> onClicked,
              Callback<void(const AdPlacementInfo&)> onRewarded, Callback<void()> onEnded,
              Callback<void(const std::string&)> onFailed);

protected:
    void Dispose(bool disposing) override;

private:
    void OnOpened();
    void OnFailed(const std::string& error);

    Callback<void()> onOpened;
    Callback<void()> onClosed;
    Callback<void()> onClicked;
    Callback<void(const AdPlacementInfo&)> onRewarded;
    Callback<void()> onEnded;
    Callback<void(const std::string&)> onFailed;
};

} // namespace OrvelEngine::Ads
