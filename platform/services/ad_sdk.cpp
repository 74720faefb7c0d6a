/*
 * Acts out an ad network locally: a video becomes ready after a delay, is shown through the
 * installed presenter, and raises the events of a show. Init starts BecomeReady, ShowRewardedVideo
 * uses up the ready video, and OnCardClosed settles the reward and starts the next wait. A refused
 * show is answered by a routine on a later frame.
 */
#include "platform/services/ad_sdk.h"

#include "platform/core/console.h"
#include "platform/objects/waits.h"
#include "platform/os/settings.h"
#include "platform/services/sdk_journal.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

namespace Platform
{

namespace
{

constexpr float DefaultReadyDelay = 2;

TestAdvertPresenter& Presenter()
{
    static TestAdvertPresenter presenter;
    return presenter;
}

SdkJournal& Journal()
{
    static SdkJournal journal("ads.txt");
    return journal;
}

std::shared_ptr<IAdSdk>& SdkSlot()
{
    static std::shared_ptr<IAdSdk> sdk;
    return sdk;
}

} // namespace

std::string AdError::ToString() const
{
    return Format("{0}: {1}", code, description);
}

DesktopAdSdk::DesktopAdSdk() = default;

std::string DesktopAdSdk::AdvertiserId() const
{
    // A desktop has no advertising id to give.
    return "";
}

void DesktopAdSdk::SetUserId(const std::string& value)
{
    userId = value;
    Journal().Write("setUserId " + QuoteForJournal(value));
}

void DesktopAdSdk::SetConsent(bool consent)
{
    Journal().Write(consent ? "setConsent true" : "setConsent false");
}

void DesktopAdSdk::Init(const std::string& appKey, const std::vector<AdUnitKind>& units)
{
    // A repeated Init must not start a second BecomeReady beside the first, so it returns before
    // anything is journaled.
    if (initialized)
    {
        return;
    }
    initialized = true;
    Journal().Write(Format("init {0} units {1}", QuoteForJournal(appKey), units.size()));
    Console::Log("Test adverts: no ad network is reached; a video is a local card");
    readiness = StartRoutine(this, BecomeReady());
}

void DesktopAdSdk::SetPresenter(TestAdvertPresenter presenter)
{
    Presenter() = std::move(presenter);
}

Routine<> DesktopAdSdk::BecomeReady()
{
    // Read again for each video, so a changed setting counts from the next wait. Returning here
    // leaves `available` false, and shows fail with 509.
    if (Settings::GetInt(NoVideoKey) == 1)
    {
        co_return;
    }
    co_await RealSeconds(Settings::GetFloat(ReadyDelayKey, DefaultReadyDelay));
    available = true;
    OnRewardedVideoAvailable.InvokeGuarded();
}

void DesktopAdSdk::ShowRewardedVideo(const std::string& placement)
{
    Journal().Write("showRewardedVideo " + QuoteForJournal(placement));
    if (!available || showing)
    {
        StartRoutine(this, FailShow({509, "No test advert is ready"}));
        return;
    }
    if (!Presenter())
    {
        StartRoutine(this, FailShow({520, "Nothing can show the test advert"}));
        return;
    }
    // The state changes before any event is raised, so a handler that asks for another show meets
    // the refusal above rather than opening a second card.
    available = false;
    showing = true;
    placementName = placement;
    shownAt = Clock::RealSeconds();
    ++impressions;
    OnRewardedVideoOpened.InvokeGuarded();
    const AdImpression impression{.adNetwork = NetworkName,
                                  .adUnit = "rewarded_video",
                                  .instanceName = "Test advert",
                                  .revenue = 0.0,
                                  .instanceId = Format("test-{0}", impressions)};
    OnImpressionSuccess.InvokeGuarded(impression);
    OnImpressionDataReady.InvokeGuarded(impression);
    // The presenter comes last, so the opened and impression events precede the closing ones even
    // if it calls back at once.
    Presenter()(CountdownSeconds, {this, &DesktopAdSdk::OnCardClosed});
}

// The error is taken by value: the routine reports it a frame later, when the caller's temporary
// is gone.
Routine<> DesktopAdSdk::FailShow(AdError error)
{
    // The network answers a show on its own time, never inside the call.
    co_await NextFrame();
    OnRewardedVideoShowFailed.InvokeGuarded(error);
}

void DesktopAdSdk::OnCardClosed()
{
    // Only the first close of a show counts; a second one would grant the reward again.
    if (!showing)
    {
        return;
    }
    showing = false;
    // Judged by the clock, not by the card: opened at 10.0 and closed at 15.0 earns the reward,
    // closed at 14.9 does not.
    const bool watched = Clock::RealSeconds() - shownAt >= CountdownSeconds;
    Journal().Write(watched ? "closed watched" : "closed early");
    if (watched)
    {
        OnRewardedVideoRewarded.InvokeGuarded(AdPlacement{placementName, "reward", 1});
    }
    OnRewardedVideoClosed.InvokeGuarded();
    readiness = StartRoutine(this, BecomeReady());
}

std::shared_ptr<IAdSdk> SharedAdSdk()
{
    std::shared_ptr<IAdSdk>& sdk = SdkSlot();
    // The desktop SDK is made on the first request, and again after the slot has been set to null.
    if (!sdk)
    {
        sdk = std::make_shared<DesktopAdSdk>();
    }
    return sdk;
}

void SetSharedAdSdk(std::shared_ptr<IAdSdk> sdk)
{
    SdkSlot() = std::move(sdk);
}

} // namespace Platform
