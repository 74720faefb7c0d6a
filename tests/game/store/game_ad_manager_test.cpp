/*
 * Runs the rewarded-video manager against a fake ad network and checks what reaches the player and
 * the caller: the loading screen, the paused controls, the dialog and the final answer. The
 * fixture shares the fake before a manager exists, feeds frame updates to the app, and records
 * answers in `result` and `answers`. A typical case creates the manager, makes a video available,
 * asks for it, closes it through the fake and lets time pass before it reads the answer. Create
 * may find a manager that is still alive, so a case that needs a fresh one disposes it, destroys
 * its node and steps frames first. The last case uses the desktop network and its advert card
 * instead of the fake.
 */
#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/time/session_manager.h"
#include "engine/scenes/switching/loading_screen.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/store/game_ad_manager.h"
#include "game/ui/stand_ins/test_advert_card.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/os/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/text.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_app_main.h"
#include "tests/support/window_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

namespace Game::Ads
{
namespace
{

using Testing::FakeAdSdk;

/// A loading screen that only counts.
class CountingLoadingScreen final : public ILoadingScreen, public ILoadingScreenProvider
{
public:
    LoadingScreenType Type() const override { return type; }
    bool IsShown() const override { return shown; }
    Callback<void()> OnHide() const override { return {}; }
    void SetOnHide(Callback<void()>) override {}
    void LoadResources() override {}
    void Show(LoadingScreenType viewType, Callback<float()>) override
    {
        type = viewType;
        shown = true;
        ++shows;
    }
    void Hide() override { shown = false; }
    void ForceHide() override { shown = false; }
    void SetStagedLoading(int, const std::vector<float>&) override {}
    void SetCaptionText(const std::string&) override {}
    void SetInfoText(const std::string&) override {}
    // The object is its own provider, so whatever is shown through the provider lands in the
    // fields below. The cast is sound for the fixture's `loading`, which is not a const object.
    ILoadingScreen* Current() const override { return const_cast<CountingLoadingScreen*>(this); }
    void SetLoadingScreen(ILoadingScreen*) override {}

    LoadingScreenType type = LoadingScreenType::None;
    bool shown = false;
    int shows = 0;
};

// Session numbers and the first-session flag both follow from `first`, so they cannot disagree:
// true gives session 1, false gives session 2.
class StoredSessions final : public ISessionManager
{
public:
    void SendPendingEvents() override {}
    std::int64_t SessionNumber() const override { return first ? 1 : 2; }
    bool FirstSession() const override { return first; }
    std::int64_t StartTime() const override { return 0; }
    std::int64_t SessionTime() const override { return 0; }
    void Pause() override {}
    void Resume() override {}

    bool first = true;
};

class GameAdManagerTest : public Testing::WindowTest
{
protected:
    GameAdManagerTest()
    {
        Platform::SetSharedAdSdk(sdk);
        // Code that listens to the app's update event moves on with the frames a test steps;
        // without this link it would hear no updates from them.
        Frame::On(FramePhase::Update).AddListener(app.get(), [this] { app->OnUpdateEvent.Invoke(); });
    }
    ~GameAdManagerTest() override
    {
        // A Ref turns false once its object is gone, so a manager that a test has already disposed
        // and destroyed is left alone here.
        if (manager)
        {
            manager->Dispose();
            manager->GetNode().Destroy();
        }
        // The shared network belongs to the process, so the fake has to be taken out before the
        // next test starts.
        Platform::SetSharedAdSdk(nullptr);
    }

    // With the defaults, no session and no delay, the network starts during the call. The delay
    // matters just to the first-session case.
    GameAdManager& Create(ISessionManager* session = nullptr, double delay = 0)
    {
        GameAdManager& created = GameAdManager::CreateAdManager(&loading, app.get(), session, true, delay);
        manager = &created;
        return created;
    }

    /// The one that Create made or found, as the process keeps it across restarts.
    Ref<GameAdManager> manager;

    /// Asks for a video in the result form; the answer lands in `result`.
    void Ask(GameAdManager& ads, const std::string& source = "test")
    {
        // Clears the previous answer, so that a stale one cannot pass for the new. `answers` is
        // not reset here: a case that asks more than once sets it to zero itself before it counts.
        result.reset();
        ads.ShowRewardedVideoAd(source, Callback<void(bool)>(app.get(), [this](bool rewarded) {
                                    ++answers;
                                    result = rewarded;
                                }));
    }

    using WindowTest::TextOf;
    // Looks below a given root, for things such as the advert card that are not the top window.
    // The using-declaration above keeps the inherited overloads visible, which this one would
    // otherwise hide. The named node must exist and carry a Text.
    static std::string TextOf(const Component& root, std::string_view name)
    {
        return root.GetNode().FindDescendant(name)->GetComponent<Text>()->GetText();
    }

    // Goes by the node name of the top window, so a dialog covered by another window counts as not
    // shown, and so does an empty stack.
    bool DialogShown() const
    {
        const auto* top = windows->TopWindow();
        return top && top->GetNode().Name() == "Win1BtnDlg";
    }

    std::shared_ptr<FakeAdSdk> sdk = std::make_shared<FakeAdSdk>();
    std::shared_ptr<Testing::TestAppMain> app = std::make_shared<Testing::TestAppMain>();
    // The manager gets the address of this member. The destructor's body disposes the manager
    // before members are destroyed, so the address stays good for as long as the manager uses it.
    CountingLoadingScreen loading;
    std::optional<bool> result;
    // Counts calls rather than noting that one came, so a request answered twice shows up as 2.
    int answers = 0;
};

TEST_F(GameAdManagerTest, StartsTheNetworkOnceAndASecondCreationDropsTheOldListeners)
{
    // Has to be stored before Create, since the key is handed to the network during start-up.
    Platform::Settings::SetString(GameAdManager::AppKeySetting, "0a1b2c3d");
    GameAdManager& first = Create();
    EXPECT_TRUE(first.Enabled());
    EXPECT_EQ(sdk->initCalls, 1);
    EXPECT_EQ(sdk->appKey, "0a1b2c3d");
    EXPECT_EQ(sdk->unitCount, 1);
    EXPECT_TRUE(sdk->clientSideCallbacks);

    int loaded = 0;
    first.OnRewardedVideoLoaded.AddListener(app.get(), [&loaded] { ++loaded; });
    sdk->SetAvailable(true);
    EXPECT_EQ(loaded, 1);

    GameAdManager& again = Create();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(sdk->initCalls, 1) << "the network is started once per process";
    // A listener that survived the second creation would raise `loaded` to 2 here.
    // CanShowRewardedAd below shows that the manager itself still follows the network.
    sdk->SetAvailable(true);
    EXPECT_EQ(loaded, 1) << "the listeners of the earlier start-up are gone";
    EXPECT_TRUE(again.CanShowRewardedAd());

    const int warnings = Testing::LogCount("Not implemented");
    again.ShowDebugger();
    EXPECT_EQ(Testing::LogCount("Not implemented"), warnings + 1);
}

TEST_F(GameAdManagerTest, AfterASoftRestartThatDisposedItANewManagerStartsTheNetworkAndHearsIt)
{
    // The end of a run disposes the manager with its state; the next start-up starts the network afresh.
    GameAdManager& first = Create();
    // Held as a Ref because the object goes away: it turns false after Dispose and the stepped
    // frames, which is what lets Create build another manager instead of finding this one.
    const Ref<GameAdManager> old = &first;
    first.Dispose();
    StepFrames();
    EXPECT_FALSE(old);
    GameAdManager& ads = Create();
    EXPECT_EQ(sdk->initCalls, 2);
    EXPECT_EQ(Testing::LogCount("Ad network was already initialized"), 0);
    sdk->SetAvailable(true);
    Ask(ads);
    ASSERT_TRUE(sdk->showing);
    sdk->Close();
    Wait(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(result, true);
    EXPECT_FALSE(loading.shown);
}

TEST_F(GameAdManagerTest, AVideoThatOutlivesARestartGivesTheFocusBackOnlyWhereItTookIt)
{
    GameAdManager& ads = Create();
    sdk->SetAvailable(true);
    Ask(ads);
    ASSERT_TRUE(sdk->showing);
    // The run that showed it ends, and the next one's scene manager has nothing of the video's.
    Restart();
    GameAdManager& again = Create();
    // Errors are compared with this count, so lines logged earlier do not matter. Closing the old
    // video must not pop a focus that the new run's scene manager was never given.
    const int errors = Testing::LogCount("PopFromLostFocus");
    sdk->Close();
    Wait(1);
    EXPECT_EQ(Testing::LogCount("PopFromLostFocus"), errors);

    // A video of the new run takes the focus from the scenes of the new run, and gives it back once.
    sdk->SetAvailable(true);
    Ask(again);
    ASSERT_TRUE(sdk->showing);
    sdk->Close();
    // The second close stands for a network that reports it twice; popping the focus again would
    // log the error.
    sdk->Close();
    Wait(1);
    EXPECT_EQ(Testing::LogCount("PopFromLostFocus"), errors);
}

TEST_F(GameAdManagerTest, TheFirstSessionStartsTheNetworkAfterTheDelayAndALaterOneAtOnce)
{
    StoredSessions session;
    // The delay is 30 seconds: after 29 nothing has started, and after 31 the network has been
    // initialized once.
    GameAdManager& ads = Create(&session, 30);
    EXPECT_FALSE(ads.Enabled());
    Wait(29);
    EXPECT_EQ(sdk->initCalls, 0);
    Wait(2);
    EXPECT_TRUE(ads.Enabled());
    EXPECT_EQ(sdk->initCalls, 1);

    ads.Dispose();
    ads.GetNode().Destroy();
    StepFrames();
    session.first = false;
    // The new fake has no calls behind it, and the member and the shared network are replaced
    // together so that they stay the same object. The delay is still 30, yet the manager is
    // enabled with no waiting, because the session is not the first.
    Platform::SetSharedAdSdk(sdk = std::make_shared<FakeAdSdk>());
    EXPECT_TRUE(Create(&session, 30).Enabled());
}

TEST_F(GameAdManagerTest, TheNetworkHasTheConsentOnlyWhenThePlayerGaveIt)
{
    struct Case
    {
        // An empty value means that the key is absent from the settings, which is not the same as
        // a stored 0.
        std::optional<int> privacyShown;
        std::optional<int> adsIdAgree;
        bool consent;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, false},
        {1, 1, true},
        {1, 0, false},
        // A player asked before the advertising id had a switch of its own.
        {1, std::nullopt, true},
    };
    for (const Case& test : cases)
    {
        // Keys must not leak between rows: the third row stores AdsIdAgree as 0, and the fourth
        // needs it to be absent.
        Platform::Settings::DeleteAll();
        if (test.privacyShown)
        {
            Platform::Settings::SetInt("PrivacyShown", *test.privacyShown);
        }
        if (test.adsIdAgree)
        {
            Platform::Settings::SetInt("AdsIdAgree", *test.adsIdAgree);
        }
        Platform::SetSharedAdSdk(sdk = std::make_shared<FakeAdSdk>());
        // Starts from the opposite of the expected value, so a row passes only if the manager
        // really passes the consent on. For the first row the fake begins with true and must end
        // with false.
        sdk->consent = !test.consent;
        GameAdManager& ads = Create();
        EXPECT_EQ(sdk->consent, test.consent) << test.privacyShown.value_or(-1) << " " << test.adsIdAgree.value_or(-1);
        // Without this the next Create would find the same manager, and the new fake would not be
        // started.
        ads.Dispose();
        ads.GetNode().Destroy();
        StepFrames();
    }
}

TEST_F(GameAdManagerTest, AVideoPausesTheGameAndTellsWhetherTheRewardCame)
{
    struct Case
    {
        const char* name;
        FakeAdSdk::Reward reward;
        bool failAfterClose;
        bool rewarded;
    };
    for (const Case& test : {Case{"reward, then close", FakeAdSdk::Reward::BeforeClose, false, true},
                             Case{"reward 300 ms after the close", FakeAdSdk::Reward::AfterClose, false, true},
                             Case{"no reward", FakeAdSdk::Reward::Never, false, false},
                             Case{"a failure after the close", FakeAdSdk::Reward::BeforeClose, true, true}})
    {
        SCOPED_TRACE(test.name);
        // From the second row on this finds the manager of the first row, so the rows also show
        // that one video leaves nothing behind for the next.
        GameAdManager& ads = Create();
        sdk->reward = test.reward;
        sdk->failAfterClose = test.failAfterClose;
        sdk->SetAvailable(true);
        answers = 0;
        // Somebody else holds the controls too, and must find them as they left them.
        AppGlobal::UserControlsPushState();
        // Makes an outer pause: the saved state has the controls on, the current one has them off.
        // The video then pauses on top of that.
        AppGlobal::SetUserControlsEnabled(false);

        Ask(ads, "mg_emitter");
        ASSERT_TRUE(sdk->showing);
        EXPECT_EQ(sdk->lastPlacement, GameAdManager::RewardedVideoPlacementId);
        EXPECT_TRUE(loading.shown);
        EXPECT_EQ(loading.type, LoadingScreenType::Quick);

        sdk->Close();
        // The screen goes at the close itself, before the reward is settled; the answer may take
        // up to half a second more.
        EXPECT_FALSE(loading.shown);
        Wait(1);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, test.rewarded);
        EXPECT_FALSE(AppGlobal::UserControlsEnabled()) << "one video gives back one pause";
        // Brings back the state saved before the video. Had the manager popped once too often,
        // that state would already be used up.
        AppGlobal::UserControlsPopState();
        EXPECT_TRUE(AppGlobal::UserControlsEnabled());
    }
}

TEST_F(GameAdManagerTest, AMissingRewardIsWaitedForHalfASecond)
{
    GameAdManager& ads = Create();
    sdk->reward = FakeAdSdk::Reward::AfterClose;
    // Later than the half second allowed. Counted from the close, nothing is answered at 0.45 s,
    // false has come by 0.55 s, and the reward at 0.6 s falls into the last wait, where it must
    // not produce a second answer.
    sdk->rewardDelaySeconds = 0.6;
    sdk->SetAvailable(true);
    Ask(ads);
    sdk->Close();
    Wait(0.45);
    EXPECT_FALSE(result.has_value());
    Wait(0.1);
    EXPECT_EQ(result, false);
    EXPECT_EQ(Testing::LogCount("RewardedAd: Reward is not received after 500ms"), 1);
    Wait(0.2);
    EXPECT_EQ(answers, 1) << "the late reward is dropped";

    // A network that reports the close twice still has the reward waited for once, and then no longer.
    for (const FakeAdSdk::Reward reward : {FakeAdSdk::Reward::Never, FakeAdSdk::Reward::AfterClose})
    {
        sdk->reward = reward;
        sdk->rewardDelaySeconds = 0.3;
        sdk->SetAvailable(true);
        answers = 0;
        // Taken as a baseline because the first half of this test has already logged the same line
        // once.
        const int missing = Testing::LogCount("RewardedAd: Reward is not received");
        const int late = Testing::LogCount("RewardedAd: Reward after Hide");
        Ask(ads);
        sdk->Close();
        sdk->Close();
        Wait(2);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, reward == FakeAdSdk::Reward::AfterClose);
        EXPECT_EQ(Testing::LogCount("RewardedAd: Reward is not received") - missing,
                  reward == FakeAdSdk::Reward::Never ? 1 : 0);
        // This line marks a reward that came after the close but in time: 0.3 s is inside the half
        // second, so that pass answers true and logs no missing reward.
        EXPECT_EQ(Testing::LogCount("RewardedAd: Reward after Hide") - late,
                  reward == FakeAdSdk::Reward::AfterClose ? 1 : 0);
    }
}

TEST_F(GameAdManagerTest, ARewardTheNetworkSendsLateGoesToItsOwnVideoOrNowhere)
{
    GameAdManager& ads = Create();
    std::vector<std::optional<bool>> results(2);
    // The index is captured by value because the callback runs after `ask` has returned. One slot
    // per video shows which of them an answer went to.
    const auto ask = [&](std::size_t index) {
        ads.ShowRewardedVideoAd(
            "test", Callback<void(bool)>(app.get(), [&results, index](bool rewarded) { results[index] = rewarded; }));
    };

    // The first video's reward comes after its wait: it is nobody's, not that of the video asked for next.
    sdk->reward = FakeAdSdk::Reward::AfterClose;
    sdk->rewardDelaySeconds = 0.8;
    sdk->SetAvailable(true);
    ask(0);
    sdk->Close();
    Wait(0.6);
    EXPECT_EQ(results[0], false);
    sdk->reward = FakeAdSdk::Reward::Never;
    // Keeps the second video requested but not yet open when the late reward arrives. Counted from
    // the first close: false at 0.5 s, the second request at 0.6 s, the stray reward at 0.8 s, the
    // opening at 1.0 s.
    sdk->opensAtOnce = false;
    sdk->SetAvailable(true);
    ask(1);
    Wait(0.4);
    sdk->Open();
    sdk->Close();
    Wait(1);
    EXPECT_EQ(results[1], false) << "the second video was closed early";

    // The first video's reward comes within its wait, while the second is already playing: it is the first's.
    results.assign(2, std::nullopt);
    sdk->opensAtOnce = true;
    sdk->reward = FakeAdSdk::Reward::AfterClose;
    sdk->rewardDelaySeconds = 0.3;
    sdk->SetAvailable(true);
    ask(0);
    sdk->Close();
    sdk->reward = FakeAdSdk::Reward::Never;
    sdk->SetAvailable(true);
    // The second video opens while the first is still owed its reward, due 0.3 s after its close.
    // A manager with one shared reward flag would credit the wrong request.
    ask(1);
    Wait(0.4);
    EXPECT_EQ(results[0], true);
    sdk->Close();
    Wait(1);
    EXPECT_EQ(results[1], false);
}

TEST_F(GameAdManagerTest, WithNoVideoTheWaitGrowsAndTheDialogAnswersFalseOnOk)
{
    GameAdManager& ads = Create();
    // The wait starts at 10 seconds, grows by 2 with each refusal and stops at 20, hence the
    // repeated last value. Every row looks 0.2 s before and 0.2 s after its limit; for 14 that is
    // 13.8 s and 14.2 s.
    for (const int waitSeconds : {10, 12, 14, 16, 18, 20, 20})
    {
        SCOPED_TRACE(waitSeconds);
        Ask(ads);
        Wait(waitSeconds - 0.2);
        EXPECT_FALSE(DialogShown());
        Wait(0.4);
        ASSERT_TRUE(DialogShown());
        EXPECT_EQ(TextOf("Message"), "There is no video to watch right now. Please try again later.");
        EXPECT_TRUE(AppGlobal::UserControlsEnabled()) << "the dialog is the player's to close";
        EXPECT_FALSE(result.has_value()) << "false only once OK is pressed";
        TapOn("Ok");
        EXPECT_EQ(result, false);
    }

    // A video that turns up during the wait is shown at once, and sets the next wait back.
    Ask(ads);
    // By now the wait would last 20 seconds, so a video shown after 3 proves that the wait is cut
    // short.
    Wait(3);
    sdk->SetAvailable(true);
    StepFrames(2);
    ASSERT_TRUE(sdk->showing);
    sdk->Close();
    Wait(0.1);
    EXPECT_EQ(result, true);
    EXPECT_EQ(ads.NextWaitMilliseconds(), 10000);
}

TEST_F(GameAdManagerTest, TheCallbackFormRefusesAtOnceAndPassesTheNetworksEventsOn)
{
    GameAdManager& ads = Create();
    std::vector<std::string> heard;
    // Makes a callback that records its own name, so `heard` keeps both which events came and
    // their order.
    const auto note = [&](std::string what) {
        return Callback<void()>(app.get(), [&heard, what] { heard.push_back(what); });
    };
    ads.ShowRewardedVideoAd("wheel", note("show"), note("fail"), note("click"), note("reward"), note("hide"));
    Settle();
    ASSERT_TRUE(DialogShown()) << "at once, with no wait";
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());
    TapOn("Ok");
    // A refusal reports failure alone: no show and no hide, since no video was opened.
    EXPECT_EQ(heard, std::vector<std::string>{"fail"});

    std::vector<std::string> sources;
    ads.OnRewardedVideoDisplayed.AddListener(app.get(), [&](const std::string& source) { sources.push_back(source); });
    ads.OnRewardedVideoReward.AddListener(
        app.get(), [&](const std::string& source, const std::string&, const ImpressionData* impression) {
            sources.push_back(source + " " + impression->adNetwork);
        });
    sdk->SetAvailable(true);
    heard.clear();
    ads.ShowRewardedVideoAd("wheel", note("show"), note("fail"), note("click"), note("reward"), note("hide"));
    // Raised straight on the network's event, because a click has no effect of its own on the
    // video.
    sdk->OnRewardedVideoClicked.Invoke({});
    sdk->Close();
    // The reward is reported before the hide, so a caller may settle its prize by the time the
    // hide arrives.
    EXPECT_EQ(heard, (std::vector<std::string>{"show", "click", "reward", "hide"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"wheel", "wheel fake network"}));
    EXPECT_TRUE(AppGlobal::UserControlsEnabled());
}

TEST_F(GameAdManagerTest, TheDesktopAdvertSaysItIsATestCountsDownAndTakesItsCloseButton)
{
    // With no shared network set, the manager falls back to the desktop one.
    Platform::SetSharedAdSdk(nullptr);
    UI::TestAdvertCard::UseAsPresenter();
    Platform::Settings::SetFloat(Platform::DesktopAdSdk::ReadyDelayKey, 1);
    GameAdManager& ads = Create();
    Wait(1.1);
    ASSERT_TRUE(ads.CanShowRewardedAd());
    const std::vector<UI::TestAdvertCard*> cards = Scenes::FindComponents<UI::TestAdvertCard>(true);
    ASSERT_EQ(cards.size(), 1u) << "the windows' scene holds the card";
    UI::TestAdvertCard& card = *cards[0];

    for (const auto& [language, title, countdown] :
         {std::tuple{"en-US", "Test advert: no real ad", "The reward comes in 5 s"},
          std::tuple{"ru-RU", "Тестовая реклама: это не настоящая реклама", "Награда через 5 с"}})
    {
        SCOPED_TRACE(language);
        UseLanguage(language);
        Ask(ads, "fortune_wheel");
        StepFrames();
        ASSERT_TRUE(card.IsShown());
        EXPECT_EQ(TextOf(card, "Title"), title);
        EXPECT_EQ(TextOf(card, "Countdown"), countdown);
        KeepScreenshot(std::string("test_advert_") + language);
        // Two of the five seconds are watched, then the advert is closed. The 0.6 s after the tap
        // outlasts the half-second wait for a reward, so the false answer is in.
        Wait(2);
        TapAt(card.GetNode().FindDescendant("Close")->GetComponent<RectTransform>()->ScreenBounds().Center());
        Wait(0.6);
        EXPECT_FALSE(card.IsShown());
        EXPECT_EQ(result, false) << "closed before the countdown ended";
        EXPECT_TRUE(AppGlobal::UserControlsEnabled());
        // Longer than the ready delay of 1 s set above, so that the next request finds a video.
        Wait(1.1);
    }

    UseLanguage("en-US");
    Ask(ads, "fortune_wheel");
    Wait(5.1);
    EXPECT_EQ(TextOf(card, "Countdown"), "Reward earned: close the advert");
    TapAt(card.GetNode().FindDescendant("Close")->GetComponent<RectTransform>()->ScreenBounds().Center());
    // A tenth of a second is enough here: the reward was earned before the close, so nothing is
    // left to wait for.
    Wait(0.1);
    EXPECT_EQ(result, true) << "watched to the end";
    // The presenter is static and would outlive this test.
    Platform::DesktopAdSdk::SetPresenter({});
}

} // namespace
} // namespace Game::Ads
