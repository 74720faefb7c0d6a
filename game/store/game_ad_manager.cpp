/*
 * Shows rewarded videos through the shared ad SDK and tells the caller how each one ended.
 * `CreateAdManager` finds or makes the one persistent manager and `Init` starts the network, at
 * once or after a delay. A request passes through `ShowStep`, which stores its callbacks; the
 * SDK's events later run them through the `OnVideo...` handlers. The result form adds a shared
 * `Request` and two waits driven by the app's update event: one for a video to load, one for a
 * reward that comes after the close. `BeforeAdShow` and `AfterAdShow` pause and resume the game
 * around this, and must stay paired.
 */
#include "game/store/game_ad_manager.h"

#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/time/session_manager.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scenes/switching/loading_screen.h"
#include "engine/store/ads/ad_pause.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "platform/objects/node.h"
#include "platform/objects/scene.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <utility>

namespace Game::Ads
{

namespace
{

Ref<Node>& PersistentObject()
{
    // Made on the first call and kept for the life of the process, so a later `CreateAdManager`
    // finds the node that an earlier one stored.
    static Ref<Node> node;
    return node;
}

/// The consent that start-up asks for: given once the privacy dialog has been answered, and only when the player let
/// the advertising id be used there. Both answers are kept in the settings under these keys.
bool HasAdsConsent()
{
    // The second answer defaults to 1: once "PrivacyShown" is 1, a missing "AdsIdAgree" counts as
    // agreement, and only a stored value other than 1 refuses.
    return Settings::GetInt("PrivacyShown") == 1 && Settings::GetInt("AdsIdAgree", 1) == 1;
}

} // namespace

// Held by shared pointer, because the callbacks given to the network and the per-frame waiter
// outlive the call that made it.
struct GameAdManager::Request
{
    // Emptied by `Complete` when it is run, so an empty action also marks a request that has been
    // answered.
    Callback<void(bool)> completeAction;
    // True from the moment the video is asked for until its reward or a failure is reported. Still
    // true at the close, it means that the reward is outstanding.
    bool needRewardWait = false;
    bool rewarded = false;
    Stopwatch stopwatch;
    // Limits only the wait for a video to load; the wait for a late reward uses
    // `RewardWaitMilliseconds` with the same stopwatch, restarted.
    int waitMilliseconds = 0;
    // Set while the request listens for frames. It captures the request itself, so the two keep
    // each other alive until `StopListening` or `Dispose` empties it.
    Callback<void()> waiter;
};

// Fallback for managers that have only the result form. `onShow` and `onClicked` run at once,
// before the outcome is known; a result of true then runs `onReward` and `onHide` in that order,
// and false runs `onFail` alone.
void IGameAdManager::ShowRewardedVideoAd(const std::string& source, Callback<void()> onShow, Callback<void()> onFail,
                                         Callback<void()> onClicked, Callback<void()> onReward, Callback<void()> onHide)
{
    onShow();
    onClicked();
    ShowRewardedVideoAd(source, Callback<void(bool)>([onFail, onReward, onHide](bool rewarded) {
                            rewarded ? (onReward(), onHide()) : onFail();
                        }));
}

void IGameAdManager::ShowDebugger()
{
    ConsoleLogger("GameAdManager").Warning("Not implemented");
}

// Drops the listeners of the game, whoever added them, not those that this object has on the SDK.
// As `InternalInit` calls it on a repeated start-up, listeners must be added again after
// `CreateAdManager` returns.
void IGameAdManager::RemoveAllEventListeners()
{
    OnRewardedVideoLoaded.RemoveAllListeners();
    OnRewardedVideoDisplayed.RemoveAllListeners();
    OnRewardedVideoHidden.RemoveAllListeners();
    OnRewardedVideoClicked.RemoveAllListeners();
    OnRewardedVideoFailed.RemoveAllListeners();
    OnRewardedVideoReward.RemoveAllListeners();
    OnImpressionSuccess.RemoveAllListeners();
    OnImpressionDataReady.RemoveAllListeners();
}

void IGameAdManager::Describe(Type<IGameAdManager>& type)
{
    using Self = IGameAdManager;
    // The cast picks one of the two `ShowRewardedVideoAd` overloads, so the name stands for the
    // result form here.
    type.Property("Enabled", &Self::Enabled)
        .Property("CanShowRewardedAd", &Self::CanShowRewardedAd)
        .Property("OnRewardedVideoLoaded", &Self::OnRewardedVideoLoaded)
        .Property("OnRewardedVideoDisplayed", &Self::OnRewardedVideoDisplayed)
        .Property("OnRewardedVideoHidden", &Self::OnRewardedVideoHidden)
        .Property("OnRewardedVideoClicked", &Self::OnRewardedVideoClicked)
        .Property("OnRewardedVideoFailed", &Self::OnRewardedVideoFailed)
        .Method("ShowRewardedVideoAd",
                static_cast<void (Self::*)(const std::string&, Callback<void(bool)>)>(&Self::ShowRewardedVideoAd))
        .Method("ShowDebugger", &Self::ShowDebugger);
}

void GameAdManager::Describe(Type<GameAdManager>& type)
{
    type.Base<Component>().Base<IGameAdManager>();
}

GameAdManager& GameAdManager::CreateAdManager(ILoadingScreenProvider* loadingScreenProvider, IAppMain* appMain,
                                              ISessionManager* sessionManager, bool showRewardedAds,
                                              double defferedInitOnFirstSessionTime)
{
    Node* kept = PersistentObject().Get();
    GameAdManager* manager = kept ? kept->GetComponent<GameAdManager>() : nullptr;
    if (!manager)
    {
        Node& node = Node::Create("GameAdManager");
        PersistentObject() = &node;
        manager = &node.AddComponent<GameAdManager>();
    }
    // Runs for a reused manager too, since each start-up brings its own loading screen, app and
    // session manager.
    manager->Init(loadingScreenProvider, appMain, sessionManager, showRewardedAds, defferedInitOnFirstSessionTime);
    return *manager;
}

std::string GameAdManager::AppKey()
{
    return Settings::GetString(AppKeySetting);
}

void GameAdManager::OnCreate()
{
    Scenes::KeepAcrossLoads(GetNode());
}

void GameAdManager::Init(ILoadingScreenProvider* provider, IAppMain* app, ISessionManager* sessionManager, bool showAds,
                         double delaySeconds)
{
    loadingScreenProvider = provider;
    // The listeners come off the previous app before `appMain` is replaced; afterwards there would
    // be no reference left to remove them through.
    if (appMain)
    {
        appMain->OnUpdateEvent.RemoveListenersOf(this);
        appMain->OnApplicationPauseUnsafeEvent.RemoveListenersOf(this);
    }
    // Drops a delayed start that an earlier call left pending; the condition below decides afresh
    // whether to wait.
    initWaiter = {};
    appMain = app;
    showRewardedAds = showAds;
    // The delay needs an app, whose update event drives the wait, and is pointless once the
    // network runs. For example, a delay of 30 at real second 12 gives the deadline 42; a later
    // session goes straight to `InternalInit`.
    if (delaySeconds > 0 && sessionManager && !enabled && sessionManager->FirstSession() && app)
    {
        initDeadline = Clock::RealSeconds() + delaySeconds;
        WaitForDeferredInit();
        return;
    }
    InternalInit();
}

void GameAdManager::WaitForDeferredInit()
{
    initWaiter = Callback<void()>(this, [this] {
        if (Clock::RealSeconds() < initDeadline)
        {
            return;
        }
        appMain->OnUpdateEvent.RemoveListener(initWaiter);
        initWaiter = {};
        InternalInit();
    });
    appMain->OnUpdateEvent.AddListener(initWaiter);
}

void GameAdManager::InternalInit()
{
    if (enabled)
    {
        // A second start-up within one run subscribes afresh; the network is started once per run.
        RemoveAllEventListeners();
        if (agent && showRewardedAds)
        {
            // Removed first, so that the handlers added on the next line do not join those of the
            // earlier start-up and report each event twice.
            UnsubscribeFromAgent();
            InitializeRewardedAds();
        }
    }
    else
    {
        agent = Platform::SharedAdSdk();
        agent->SetClientSideCallbacks(true);
        logger.Info("AdvertiserId: " + agent->AdvertiserId());
        agent->ShouldTrackNetworkState(true);
        agent->SetUserId(AppInfo::DeviceUniqueIdentifier());
        agent->SetConsent(HasAdsConsent());
        if (showRewardedAds)
        {
            // The handlers are attached before `Init`, so that an event raised while the network
            // starts already finds them.
            InitializeRewardedAds();
            agent->Init(AppKey(), {Platform::AdUnitKind::RewardedVideo});
        }
    }
    if (appMain)
    {
        appMain->OnApplicationPauseUnsafeEvent.AddListener(this, &GameAdManager::OnAppPause);
    }
    // Reads `enabled` before the next line sets it, which is how the text tells a repeated
    // start-up from the first.
    logger.Info(enabled ? "Ad network was already initialized" : "Ad network is initialized");
    enabled = true;
}

// `UnsubscribeFromAgent` mirrors this list: a handler added here needs its removal there, or it
// stays on the SDK after `Dispose`.
void GameAdManager::InitializeRewardedAds()
{
    agent->OnRewardedVideoAvailable.AddListener(this, &GameAdManager::OnVideoAvailable);
    agent->OnRewardedVideoShowFailed.AddListener(this, &GameAdManager::OnVideoShowFailed);
    agent->OnRewardedVideoOpened.AddListener(this, &GameAdManager::OnVideoOpened);
    agent->OnRewardedVideoClicked.AddListener(this, &GameAdManager::OnVideoClicked);
    agent->OnRewardedVideoClosed.AddListener(this, &GameAdManager::OnVideoClosed);
    agent->OnRewardedVideoRewarded.AddListener(this, &GameAdManager::OnVideoRewarded);
    agent->OnImpressionSuccess.AddListener(this, &GameAdManager::OnImpressionSucceeded);
    agent->OnImpressionDataReady.AddListener(this, &GameAdManager::OnImpressionReady);
}

void GameAdManager::OnAppPause(bool paused)
{
    if (agent)
    {
        agent->OnApplicationPause(paused);
    }
}

bool GameAdManager::CanShowRewardedAd() const
{
    // `enabled` stays false during a delayed start, so requests made then count as having no
    // video. `agent` is tested before it is used, as it is null until `InternalInit` and again
    // after `Dispose`.
    return enabled && showRewardedAds && agent && agent->IsRewardedVideoAvailable();
}

int GameAdManager::NextWaitMilliseconds() const
{
    // Grows by two seconds for each request in a row that found no video, up to five: 10000 ms at
    // a count of 0, 16000 at 3, and 20000 from 5 on.
    return std::min(rewardedAdTryViewCounter, 5) * 2000 + 10000;
}

void GameAdManager::ShowRewardedVideoAd(const std::string& source, Callback<void()> onShow, Callback<void()> onFail,
                                        Callback<void()> onClicked, Callback<void()> onReward, Callback<void()> onHide)
{
    rewardedSource = source;
    if (!CanShowRewardedAd())
    {
        // The pause has not begun on this path, so there is nothing for `AfterAdShow` to undo.
        ShowErrorWindow(std::move(onFail));
        return;
    }
    BeforeAdShow();
    ShowStep(std::move(onShow), std::move(onFail), std::move(onClicked), std::move(onReward), std::move(onHide));
}

void GameAdManager::ShowStep(Callback<void()> onShow, Callback<void()> onFail, Callback<void()> onClicked,
                             Callback<void()> onReward, Callback<void()> onHide)
{
    onRewardedShow = std::move(onShow);
    onRewardedFail = std::move(onFail);
    onRewardedClicked = std::move(onClicked);
    onRewardedReward = std::move(onReward);
    onRewardedHide = std::move(onHide);
    // Reset before the network is asked, so that a reward still on its way from an earlier video
    // is not taken for this one's.
    videoOpened = false;
    logger.Info("RewardedAd: Trying to show");
    agent->ShowRewardedVideo(RewardedVideoPlacementId);
}

void GameAdManager::ShowRewardedVideoAd(const std::string& source, Callback<void(bool)> completeAction)
{
    auto request = std::make_shared<Request>();
    request->completeAction = std::move(completeAction);
    rewardedSource = source;
    // Begins before it is known whether a video is ready, so the game is already paused during the
    // wait for loading. The failing branch of `TryShowRewardedAd`, or the network's close or
    // failure event, ends it.
    BeforeAdShow();
    if (CanShowRewardedAd())
    {
        TryShowRewardedAd(request);
        return;
    }
    logger.Warning("RewardedAd: Waiting for loading..");
    request->waitMilliseconds = NextWaitMilliseconds();
    request->stopwatch = Stopwatch::StartNew();
    Listen(request, &GameAdManager::Waiter);
}

void GameAdManager::Listen(const std::shared_ptr<Request>& request,
                           void (GameAdManager::*step)(const std::shared_ptr<Request>&))
{
    // Kept in the request, because `StopListening` needs this same callback to take it off the
    // update event.
    request->waiter = Callback<void()>(this, [this, request, step] { (this->*step)(request); });
    listening.push_back(request);
    if (appMain)
    {
        appMain->OnUpdateEvent.AddListener(request->waiter);
    }
}

void GameAdManager::StopListening(const std::shared_ptr<Request>& request)
{
    if (appMain)
    {
        appMain->OnUpdateEvent.RemoveListener(request->waiter);
    }
    // Ends the cycle in which the request holds a callback that holds the request.
    request->waiter = {};
    std::erase(listening, request);
}

void GameAdManager::Waiter(const std::shared_ptr<Request>& request)
{
    // Goes on as soon as a video is ready or the time is up; `TryShowRewardedAd` checks again to
    // tell which. With a wait of 14000 ms, a frame at 13990 returns here and one at 14000 does
    // not.
    if (!CanShowRewardedAd() && request->stopwatch.ElapsedMilliseconds() < request->waitMilliseconds)
    {
        return;
    }
    StopListening(request);
    TryShowRewardedAd(request);
}

void GameAdManager::TryShowRewardedAd(const std::shared_ptr<Request>& request)
{
    if (!CanShowRewardedAd())
    {
        ++rewardedAdTryViewCounter;
        // The pause ends before the dialog opens, so the player can see and answer it. The caller
        // learns the result only once OK is pressed.
        AfterAdShow();
        ShowErrorWindow(Callback<void()>(this, [this, request] { Complete(request, false); }));
        return;
    }
    rewardedAdTryViewCounter = 0;
    // The video before may still be owed its reward, which then is not this one's.
    earlierRequest =
        shownRequest && shownRequest->completeAction && shownRequest->needRewardWait ? shownRequest : nullptr;
    // Replaced only after `earlierRequest` has been taken from it, or the request before would be
    // lost.
    shownRequest = request;
    request->needRewardWait = true;
    request->rewarded = false;
    ShowStep({},
             Callback<void()>(this,
                              [this, request] {
                                  request->needRewardWait = false;
                                  Complete(request, false);
                              }),
             {}, Callback<void()>(this, [this, request] { MarkRewarded(*request); }),
             Callback<void()>(this, [this, request] {
                 // A reward that came before the close has cleared the flag, and the request
                 // completes at once with true. Otherwise the answer is put off and `RewardWait`
                 // gives the reward a little longer.
                 if (request->needRewardWait)
                 {
                     logger.Info("RewardedAd: onHide waiting for reward");
                     RewardWait(request);
                     return;
                 }
                 logger.Info("RewardedAd: onHide");
                 Complete(request, request->rewarded);
             }));
}

void GameAdManager::RewardWait(const std::shared_ptr<Request>& request)
{
    // A network that reports the close again finds the wait begun: a second waiter would be left listening each
    // frame after the first ended the request.
    if (request->waiter)
    {
        return;
    }
    request->stopwatch = Stopwatch::StartNew();
    Listen(request, &GameAdManager::RewardWaiter);
}

// The reward is not handled here directly: `MarkRewarded` clears the flag, and the next frame
// notices. A reward 120 ms after the close completes with true on the following frame; with none,
// the first frame at 500 ms or later completes with false. The flag is looked at again after the
// time, so a reward that arrived before a slow frame still counts.
void GameAdManager::RewardWaiter(const std::shared_ptr<Request>& request)
{
    const auto elapsed = request->stopwatch.ElapsedMilliseconds();
    if (request->needRewardWait && elapsed < RewardWaitMilliseconds)
    {
        return;
    }
    StopListening(request);
    if (request->needRewardWait)
    {
        logger.WarningFormat("RewardedAd: Reward is not received after {0}ms", RewardWaitMilliseconds);
        Complete(request, request->rewarded);
        return;
    }
    logger.WarningFormat("RewardedAd: Reward after Hide in {0}ms", elapsed);
    request->rewarded = true;
    Complete(request, true);
}

// Only records the reward. The caller is told later, by the close callback or by `RewardWaiter`,
// so the result never arrives while the video is still playing.
void GameAdManager::MarkRewarded(Request& request)
{
    logger.Info("RewardedAd: onReward");
    request.needRewardWait = false;
    request.rewarded = true;
}

void GameAdManager::Complete(const std::shared_ptr<Request>& request, bool isRewarded)
{
    if (!request->completeAction)
    {
        return;
    }
    logger.Info(isRewarded ? "RewardedAd: Complete with reward" : "RewardedAd: Complete");
    // The action is taken out before it runs, so a second report for this request, even one made
    // from inside the action, finds it empty and is ignored.
    std::exchange(request->completeAction, {})(isRewarded);
}

void GameAdManager::BeforeAdShow()
{
    // A count and not a flag, because a callback may ask for the next video before the pause of
    // the last is undone: the count goes from 1 to 2, then back to 1 for the new video.
    ++pausesShown;
    pause.Begin(loadingScreenProvider.Get(), ScenesManager());
}

void GameAdManager::AfterAdShow()
{
    // The network may report both a failure and a close for one video; only the first undoes the pause.
    if (pausesShown == 0)
    {
        return;
    }
    --pausesShown;
    pause.End(loadingScreenProvider.Get());
}

IScenesManager* GameAdManager::ScenesManager()
{
    // Asked each time: the manager outlives soft restarts, and each run has a scene manager of its own.
    return Container::TryGet<IScenesManager>();
}

void GameAdManager::ShowErrorWindow(Callback<void()> onClose)
{
    const auto strings = LocaleManager::Instance()->GetGroup("common", true);
    auto* windows = Container::TryGet<Windows::IWindowsManager>();
    auto* dialog = windows ? windows->OpenWindow(
                                 "Win1BtnDlg", {strings->GetString("ADS_CANT_SHOW_TEXT"), strings->GetString("BTN_OK")})
                           : nullptr;
    // With no window system or no dialog there is no OK to wait for, so the caller is answered at
    // once and not left hanging.
    if (!dialog)
    {
        onClose();
        return;
    }
    // Held as a `Ref` and tested when OK is pressed, since the window may be gone by then.
    const Ref<Windows::WindowAbstract> window = dialog;
    dialog->onOkButton = Callback<void()>(this, [window, onClose] {
        if (window)
        {
            window->Close();
        }
        onClose();
    });
}

void GameAdManager::OnVideoAvailable()
{
    OnRewardedVideoLoaded.InvokeGuarded();
}

void GameAdManager::OnVideoShowFailed(const Platform::AdError& error)
{
    logger.WarningFormat("RewardedAd: {0}", error.ToString());
    OnRewardedVideoFailed.InvokeGuarded(rewardedSource, error.ToString());
    // Runs while the game is still paused; the pause is undone after it.
    onRewardedFail();
    AfterAdShow();
}

void GameAdManager::OnVideoOpened()
{
    logger.Info("RewardedAd: Showed");
    videoOpened = true;
    OnRewardedVideoDisplayed.InvokeGuarded(rewardedSource);
    onRewardedShow();
}

void GameAdManager::OnVideoClicked(const Platform::AdPlacement&)
{
    OnRewardedVideoClicked.InvokeGuarded(rewardedSource);
    onRewardedClicked();
}

void GameAdManager::OnVideoClosed()
{
    OnRewardedVideoHidden.InvokeGuarded(rewardedSource);
    // For a result-form request whose reward is outstanding, this only starts the wait. The pause
    // below ends regardless, so the game runs on while `RewardWaiter` listens.
    onRewardedHide();
    AfterAdShow();
}

void GameAdManager::OnVideoRewarded(const Platform::AdPlacement& placement)
{
    // Raised for each reward the network reports, even one that is then credited to an earlier
    // video or dropped below. The impression is the last one stored by `OnImpressionReady`.
    OnRewardedVideoReward.InvokeGuarded(rewardedSource, placement.name, &impressionData);
    // The network names no video in its reward. While the video before is still waited for after its close, the
    // reward is that one's: the video shown now has only just begun. Before the video shown now has opened, it is
    // that of a video whose wait is over.
    if (const std::shared_ptr<Request> earlier = std::exchange(earlierRequest, nullptr);
        earlier && earlier->completeAction && earlier->needRewardWait)
    {
        // Say video A closed without its reward and B was shown 200 ms later: the first reward
        // marks A, whose waiter completes it on the next frame, and the next reward is B's. The
        // exchange above lets A take one reward at most. Had A's wait run out, its action would be
        // empty and the reward would fall through to the check below.
        MarkRewarded(*earlier);
        return;
    }
    if (!videoOpened)
    {
        logger.Warning("RewardedAd: A reward before the video opened is an earlier video's, and is dropped");
        return;
    }
    onRewardedReward();
}

void GameAdManager::OnImpressionSucceeded(const Platform::AdImpression& impression)
{
    OnImpressionSuccess.InvokeGuarded(rewardedSource, impression);
}

void GameAdManager::OnImpressionReady(const Platform::AdImpression& impression)
{
    // Kept for the next reward event, which passes it on to its listeners.
    impressionData = impression;
    logger.InfoFormat("RewardedAd: ad info '{0}[{1}]'", impression.instanceId, impression.adNetwork);
    OnImpressionDataReady.InvokeGuarded(impression);
}

void GameAdManager::UnsubscribeFromAgent()
{
    // Null when `Dispose` comes before a delayed start has run.
    if (!agent)
    {
        return;
    }
    agent->OnRewardedVideoAvailable.RemoveListenersOf(this);
    agent->OnRewardedVideoShowFailed.RemoveListenersOf(this);
    agent->OnRewardedVideoOpened.RemoveListenersOf(this);
    agent->OnRewardedVideoClicked.RemoveListenersOf(this);
    agent->OnRewardedVideoClosed.RemoveListenersOf(this);
    agent->OnRewardedVideoRewarded.RemoveListenersOf(this);
    agent->OnImpressionSuccess.RemoveListenersOf(this);
    agent->OnImpressionDataReady.RemoveListenersOf(this);
}

// The SDK and app events are let go first, while `agent` and `appMain` can still be reached.
// Requests that are still waiting are dropped without running their `completeAction`.
void GameAdManager::Dispose()
{
    UnsubscribeFromAgent();
    if (appMain)
    {
        appMain->OnApplicationPauseUnsafeEvent.RemoveListenersOf(this);
        appMain->OnUpdateEvent.RemoveListenersOf(this);
    }
    shownRequest.reset();
    earlierRequest.reset();
    // Each waiter holds its own request, so clearing the list alone would leave the pairs alive;
    // emptying the waiters frees them.
    for (const std::shared_ptr<Request>& request : std::exchange(listening, {}))
    {
        request->waiter = {};
    }
    appMain = nullptr;
    RemoveAllEventListeners();
    // The end of a run takes the network's state with it: the next start-up makes a manager that starts it afresh.
    enabled = false;
    agent.reset();
    // Cleared only if it still names this node, so that a newer manager's node is not forgotten.
    if (PersistentObject().Get() == &GetNode())
    {
        PersistentObject() = nullptr;
    }
    GetNode().Destroy();
}

} // namespace Game::Ads
