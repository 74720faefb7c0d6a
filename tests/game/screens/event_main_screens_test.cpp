/*
 * Opens event screens from test content and checks how XP turns into paid stages, offered pieces
 * and shown or hidden buttons. The fixtures first put fake events, fake loot boxes and a real
 * player into the container, then a test switches to a scene whose screen works on the manager's
 * current event. Tests steer the run through the fakes' fields, before the screen opens or between
 * calls on it, and read the outcome from the same fakes and from scene nodes found by name. The
 * panel tests build their nodes from a JSON template instead and read a log kept by the panel's
 * script.
 */
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/badges/badge_handler.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/tools.h"
#include "game/economy/player_game.h"
#include "game/events/merge_event_interfaces.h"
#include "game/events/widgets/merge_event_widgets.h"
#include "game/screens/events/event_main_screens.h"
#include "game/screens/events/events_ui_panel.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"
#include "tests/game/economy/economy_test.h"
#include "tests/game/events/fake_loot_boxes.h"
#include "tests/game/events/fake_merge_events.h"
#include "tests/support/log_watch.h"
#include "tests/support/window_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Game::UI
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// Base fixture that fills the container but chooses no event: a derived fixture or the test itself
// must set manager->current before it switches to a screen.
class EventMainScreensTest : public Testing::WindowTest
{
protected:
    EventMainScreensTest() : WindowTest("test-content/event_screens")
    {
        Platform::RegisterType<GameEvents::IGameEventsManager>();
        Platform::RegisterType<GameEvents::IGameEventMergeBase>();
        Platform::RegisterType<GameEvents::IGameEventMergeInfo>();
        Platform::RegisterType<GameEvents::IGameEventMerge1Info>();
        Platform::RegisterType<GameEvents::IGameEventMerge2Info>();
        Platform::RegisterType<MergeGames::MergeEvent1::StagePoints>();
        LocaleManager::Instance()->LoadStrings("Assets/GameData/_scenes/ui/_locale/_preload", "preload");
        LuaAppConfig::Initialize();
        // The id holder and the scheduler are registered before the player is initialized, and the
        // player is published after that. Keep this order when adding services, so that nothing is
        // looked up before it is there.
        Container::Register<IPlayerIdHolder>(std::make_shared<FixedPlayerId>());
        Container::Register<ITimersScheduler>(std::make_shared<TimersScheduler>());
        player->Initialize(false);
        Container::Register<IPlayerGame>(player);
        Container::Register<ICurrencyUIHandlersManager>(std::make_shared<CurrencyUIHandlersManager>());
        Container::Register<Badges::IBadgeHandler>(std::make_shared<Badges::BadgeHandler>());
        Container::Register<GameEvents::IGameEventsManager>(manager);
        Container::Register<Types::LootBoxes::ILootBoxManager>(boxes);
    }

    ~EventMainScreensTest() override
    {
        // The scheduler is reached through its interface, which is cast to IDisposable here. The
        // reference form of dynamic_cast throws on a mismatch, and a throw from a destructor ends
        // the program, so whatever is registered as ITimersScheduler must also be an IDisposable.
        dynamic_cast<IDisposable&>(*Container::Get<ITimersScheduler>()).Dispose();
        LuaAppConfig::Dispose();
    }

    /// Four stages of 100 XP: a small, a middle, a small and a big chest.
    static void FillStages(MergeGames::MergeEvent1::StagePoints& points)
    {
        // The amounts add up, so the stages end at 100, 200, 300 and 400 XP. The tests below take
        // their XP values from these sums.
        for (const char* table : {"cards2", "cards4", "cards2", "cards6"})
        {
            points.Add(100, table);
        }
    }

    // Looks the node up anew at each call, so a test reads the present state of the scene and
    // keeps no node across redraws.
    static Node& Part(LocationScene& scene, std::string_view name)
    {
        return *Ref(scene.GetNode().FindDescendant(name));
    }
    // Asks for the state in the hierarchy, so a part under an inactive parent counts as hidden
    // even if its own flag is on. Checks that concern the part's own flag use ActiveSelf instead.
    static bool Shown(LocationScene& scene, std::string_view name) { return Part(scene, name).ActiveInHierarchy(); }

    // The container shares these very objects, so a test can change a fake after the screen has
    // opened and the next call on the screen meets the change.
    std::shared_ptr<Testing::FakeEventsManager> manager = std::make_shared<Testing::FakeEventsManager>();
    std::shared_ptr<Testing::FakeLootBoxes> boxes = std::make_shared<Testing::FakeLootBoxes>();
    std::shared_ptr<PlayerGame> player = std::make_shared<PlayerGame>();
};

class Merge1ScreenTest : public EventMainScreensTest
{
protected:
    // The base constructor has already registered the manager when this body runs, so the event is
    // set on the registered object. The stages must be filled before Open, because opening the
    // screen already pays what is reached.
    Merge1ScreenTest()
    {
        FillStages(info.Points());
        manager->current = &info;
    }

    EventMerge1MainScreen& Open()
    {
        // EXPECT is used since an ASSERT macro returns without a value and so cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(Switch("event_merge1_ms"));
        return *Ref(SceneNamed<EventMerge1MainScreen>("event_merge1_ms"));
    }

    Testing::FakeMerge1Info info;
};

TEST_F(Merge1ScreenTest, TwoStagesReachedAtOnceArePaidInOrderAndOpenTogether)
{
    // 250 XP passes the ends at 100 and 200 and lies 50 into the third stage of 100. That gives
    // two completed stages, the zero-based selection 2, which is the node Stage3, and a fill of
    // 0.5.
    info.xp = 250;
    EventMerge1MainScreen& screen = Open();
    EXPECT_EQ(info.stagesCompleted, 2);
    EXPECT_THAT(boxes->created, ElementsAre("cards2@event_merge1_waypoint", "cards4@event_merge1_waypoint"));
    // One entry with the value 2 means a single opening that holds both chests; two separate
    // openings would give two entries.
    EXPECT_THAT(boxes->openings, ElementsAre(2));
    EXPECT_EQ(screen.SelectionIndex(), 2);
    EXPECT_TRUE(Shown(screen, "Play"));
    EXPECT_EQ(info.runtime.windowTries, 1);
    // The third marker is half full and keeps its chest; the first two have paid theirs.
    EXPECT_FLOAT_EQ(Part(screen, "Stage3").FindDescendant("Star")->GetComponent<Image>()->FillAmount(), 0.5f);
    EXPECT_FALSE(Part(screen, "Stage1").FindDescendant("Reward")->ActiveSelf());
    EXPECT_TRUE(Part(screen, "Stage3").FindDescendant("Reward")->ActiveSelf());
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("event_merge1_ms");
}

TEST_F(Merge1ScreenTest, ARefusedChestStopsThePaymentSoNoLaterStageTakesItsPlace)
{
    // Two stages are reached here as well, so a payment loop that went on after the refusal would
    // leave a cards4 entry in the list.
    info.xp = 250;
    boxes->refuse = true;
    Open();
    // Both drawings, on opening and on activation, tried the first stage alone.
    EXPECT_EQ(info.stagesCompleted, 0);
    EXPECT_THAT(boxes->created, ElementsAre("cards2@event_merge1_waypoint", "cards2@event_merge1_waypoint"));

    // The XP stays at 250, so the new update has to find the unpaid stages from stagesCompleted,
    // which is still 0. It retries the first stage and goes on to the second. The fake's list is
    // never cleared, hence the two refused tries stay in front of the two paid ones.
    boxes->refuse = false;
    SceneNamed<EventMerge1MainScreen>("event_merge1_ms")->UpdateProgress(info.xp, true);
    EXPECT_EQ(info.stagesCompleted, 2);
    EXPECT_THAT(boxes->created, ElementsAre("cards2@event_merge1_waypoint", "cards2@event_merge1_waypoint",
                                            "cards2@event_merge1_waypoint", "cards4@event_merge1_waypoint"));
}

TEST_F(Merge1ScreenTest, PastTheLastStageTheEventIsDoneAndPlayAndTimerGo)
{
    // 1000 XP is far beyond the last end at 400, so the four stages are paid and none is left to
    // select, which the index -1 stands for.
    info.xp = 1000;
    EventMerge1MainScreen& screen = Open();
    EXPECT_EQ(info.stagesCompleted, 4);
    // The screen is drawn on opening and again on activation, and each drawing reports the
    // finished event, so the count is 2 although each stage is paid once.
    EXPECT_EQ(info.allStagesCalls, 2);
    EXPECT_EQ(screen.SelectionIndex(), -1);
    EXPECT_FALSE(Shown(screen, "Play"));
    EXPECT_FALSE(Shown(screen, "TimerPanel"));
}

TEST_F(Merge1ScreenTest, ATimerThatEndsWhileTheScreenIsOpenTakesPlayAway)
{
    EventMerge1MainScreen& screen = Open();
    info.Tick(75);
    EXPECT_EQ(Part(screen, "Time").GetComponent<Text>()->GetText(), Helpers::Tools::TimeToString(75));
    // The flag goes down before the signal is raised, so a handler that asks the event about its
    // timer already finds it stopped.
    info.timerActive = false;
    info.finish.Invoke();
    EXPECT_FALSE(Shown(screen, "Play"));
    Part(screen, "Back").GetComponent<Button>()->OnClick.Invoke();
    EXPECT_EQ(info.closes, 1);
}

// Fixture for the screen on which the player picks the piece to complete. Reaching a stage pays
// nothing here by itself; it leaves a choice pending until a piece is clicked.
class DecorScreenTest : public EventMainScreensTest
{
protected:
    DecorScreenTest()
    {
        // The two extra stages make six in all, ending at 600 XP, which leaves room for the XP
        // values of the cases below.
        FillStages(info.Points());
        info.Points().Add(100, "cards2");
        info.Points().Add(100, "cards2");
        manager->current = &info;
    }

    EventMerge2MainScreen& Open()
    {
        EXPECT_TRUE(Switch("event_merge2_ms"));
        return *Ref(SceneNamed<EventMerge2MainScreen>("event_merge2_ms"));
    }
    // Collects the pieces whose star mark is on. The scene numbers its nodes from 1 while the
    // event counts pieces from 0, so Piece3 is returned as 2.
    static std::vector<int> Offered(EventMerge2MainScreen& screen)
    {
        std::vector<int> offered;
        for (int index = 1; index <= 7; ++index)
        {
            if (Part(screen, "Piece" + std::to_string(index)).FindDescendant("StarMark")->ActiveSelf())
            {
                offered.push_back(index - 1);
            }
        }
        return offered;
    }

    Testing::FakeMerge2Info info{"event_merge2"};
};

// The last case shows that the limit is a distance and not a count. With 1, 2 and 3 completed and
// a limit of 2, piece 0 is offered alone; piece 4 is free too but lies too far from it.
TEST_F(DecorScreenTest, TheOfferedPiecesLieWithinReachOfEachOther)
{
    struct Case
    {
        std::vector<int> completed;
        int maxChoose;
        std::vector<int> offered;
    };
    EventMerge2MainScreen& screen = Open();
    for (const auto& [completed, maxChoose, offered] : {
             Case{{0, 1}, 2, {2, 3}},
             Case{{0, 1, 2}, 1, {3}},
             Case{{1, 2, 3}, 2, {0}},
         })
    {
        info.completed = completed;
        info.stagesCompleted = static_cast<int>(completed.size());
        // Puts the XP exactly one stage ahead of the completed ones, which is what leaves a choice
        // open. With two completed it is 300, the end of the third stage.
        info.xp = 100 * (info.stagesCompleted + 1);
        // The limit has to be set before the update, since the update works out the offers. The
        // same screen serves every case, so this also shows that marks of the case before are
        // cleared.
        screen.SetMaxChooseLevels(maxChoose);
        screen.UpdateProgress(info.xp);
        EXPECT_TRUE(screen.IsChoicePending());
        EXPECT_THAT(Offered(screen), testing::ElementsAreArray(offered));
        EXPECT_FALSE(Shown(screen, "Play"));
    }
}

TEST_F(DecorScreenTest, AChosenPieceIsPaidOnlyWhenItsChestIsTakenAndTheStarLandsOnIt)
{
    info.xp = 150;
    // Counts the progress window as already shown, so it does not open by itself over the choice.
    info.progressShown = 1;
    EventMerge2MainScreen& screen = Open();
    EXPECT_TRUE(screen.IsChoicePending());
    // Nothing of the event comes over a choice that waits.
    EXPECT_EQ(info.runtime.windowTries, 0);
    KeepScreenshot("event_merge2_ms_choice");

    // A refused chest must leave everything as it was: no piece completed, no animation started,
    // and the choice still open for another click.
    boxes->refuse = true;
    screen.OnClickFragment(1);
    EXPECT_THAT(info.completed, IsEmpty());
    EXPECT_TRUE(screen.IsChoicePending());
    EXPECT_FALSE(screen.IsAnimating());

    boxes->refuse = false;
    screen.OnClickFragment(1);
    EXPECT_THAT(info.completed, ElementsAre(1));
    EXPECT_TRUE(screen.IsAnimating());
    // The star is still flying, so this click on another free piece must be dropped. Otherwise one
    // reached stage would complete two pieces.
    screen.OnClickFragment(0);
    EXPECT_THAT(info.completed, ElementsAre(1));
    // Long enough for the star to land. The choice is settled and Play comes back after that, not
    // at the click.
    Wait(1.5);
    EXPECT_FALSE(screen.IsAnimating());
    EXPECT_FALSE(screen.IsChoicePending());
    EXPECT_THAT(boxes->openings, testing::Contains(1));
    EXPECT_TRUE(Shown(screen, "Play"));
    KeepScreenshot("event_merge2_ms");
}

TEST_F(DecorScreenTest, TheProgressWindowOpensByItselfOnlyOncePerEvent)
{
    Open();
    Wait(0.5);
    EXPECT_EQ(info.progressShown, 1);
    EXPECT_NE(Container::Get<IWindowsManager>()->GetWindow("WinDecorProgress"), nullptr);
    // The window of the first opening has to go first, or the last check would find it and could
    // not tell it from a second one.
    windows->DestroyAllWindows();
    // Switching the scene off and on activates the screen again within the same event, with
    // progressShown now at 1.
    ASSERT_TRUE(scenes->SceneSetActive("event_merge2_ms", false));
    ASSERT_TRUE(scenes->SceneSetActive("event_merge2_ms", true));
    Wait(0.5);
    EXPECT_EQ(Container::Get<IWindowsManager>()->GetWindow("WinDecorProgress"), nullptr);
}

TEST_F(EventMainScreensTest, TheThirdEventsScreenOffersItsPiecesLegibly)
{
    // The base fixture registers the interfaces of the first two merge events, so the third one is
    // added here before its scene is loaded.
    Platform::RegisterType<GameEvents::IGameEventMerge3Info>();
    Testing::FakeMerge3Info info{"event_merge3"};
    FillStages(info.Points());
    // 350 XP reaches three stages and two are completed, so one choice is open.
    info.xp = 350;
    info.completed = {3, 5};
    info.stagesCompleted = 2;
    info.progressShown = 1;
    manager->current = &info;
    ASSERT_TRUE(Switch("event_merge3_ms"));
    auto& screen = *Ref(SceneNamed<EventMerge3MainScreen>("event_merge3_ms"));
    EXPECT_TRUE(screen.IsChoicePending());
    // Piece4 is index 3, one of the completed pieces, so its picture must be drawn.
    EXPECT_TRUE(Part(screen, "Piece4").FindDescendant("Part")->GetComponent<Image>()->Enabled());
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    Wait(1);
    KeepScreenshot("event_merge3_ms");
}

class EventsPanelTest : public EventMainScreensTest
{
protected:
    /// A panel with its four buttons on the windows' canvas.
    Node& AddPanel(const std::string& name)
    {
        // These strings go through fmt, where a doubled brace gives one literal brace and a bare
        // pair is the placeholder. A single brace added to the JSON would break the formatting.
        const auto plain = [](const char* button) {
            return fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}},
                {{"class": "OrvelButton"}}]}})",
                               button);
        };
        // A button that can show an amount has its caption and value parts.
        const auto valued = [](const char* button) {
            // The names given to the button's fields must match the child nodes below, since the
            // component finds its parts by them.
            return fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}},
                {{"class": "CurrencyButton", "_text": "Caption", "valuePanel": "Value", "valueText": "Amount",
                  "iconImage": "Icon"}}],
                "children": [{{"name": "Caption", "components": [{{"class": "RectTransform"}}, {{"class": "Text"}}]}},
                    {{"name": "Value", "components": [{{"class": "RectTransform"}}], "children": [
                        {{"name": "Amount", "components": [{{"class": "RectTransform"}}, {{"class": "Text"}}]}},
                        {{"name": "Icon", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}},
                            {{"class": "OrvelImage"}}]}}]}}]}})",
                               button);
        };
        const std::string children =
            fmt::format("{},{},{},{}", valued("Update"), plain("Stars"), plain("Chest"), valued("Video"));
        const auto json = fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}},
            {{"class": "CanvasGroup"}}, {{"class": "UiInputEventsBlocker", "rootCanvasGroup": "."}},
            {{"class": "EventsUIPanel", "uiInputEventsBlocker": ".", "btnAppUpdate": "Update",
              "btnGoldStarsLeadeboard": "Stars", "btnChest": "Chest", "btnVideoReward": "Video"}}],
            "children": [{}]}})",
                                      name, children);
        return Template::Parse(name, json)->Instantiate(&windows->GetCanvas()->GetNode());
    }
    // Reads the global in which the panel's script notes its calls in order, one word and a
    // semicolon for each.
    static std::string Calls(const EventsUIPanel& panel) { return panel.LuaHelper()->GetGlobal("calls").ToString(); }
};

TEST_F(EventsPanelTest, ThePanelHandsItsLifeAndPressesToItsScriptAndOnlyAGainedFocus)
{
    Node& node = AddPanel("Panel");
    auto& panel = *node.GetComponent<EventsUIPanel>();
    EXPECT_EQ(EventsUIPanel::Instance(), &panel);
    EXPECT_EQ(Calls(panel), "init;activate;");

    auto& app = *Container::Get<OrvelEngine::IAppMain>();
    // Losing focus adds nothing and gaining it adds "focus;". Hide then adds "deactivate;", a
    // focus gained while hidden adds nothing, and Show adds "activate;". The three presses follow
    // in the order in which they are made.
    app.OnApplicationFocusEvent.Invoke(false);
    app.OnApplicationFocusEvent.Invoke(true);
    panel.Hide();
    app.OnApplicationFocusEvent.Invoke(true);
    panel.Show();
    node.FindDescendant("Video")->GetComponent<Button>()->OnClick.Invoke();
    node.FindDescendant("Stars")->GetComponent<Button>()->OnClick.Invoke();
    node.FindDescendant("Update")->GetComponent<UI::OrvelButton>()->onPointerClickEvent.Invoke();
    EXPECT_EQ(Calls(panel), "init;activate;focus;deactivate;activate;video;leaderboard;update;");

    panel.SetChestButtonActive(false);
    EXPECT_FALSE(panel.ChestButtonActive());
    panel.SetEventsEnabled(false);
    EXPECT_FALSE(node.GetComponent<CanvasGroup>()->BlocksRaycasts());
}

TEST_F(EventsPanelTest, ASecondPanelIsRefusedInWordsButTakesOverTheInstance)
{
    Node& first = AddPanel("First");
    // The error is announced before the second panel is made, because it is logged while that
    // panel comes to life.
    Testing::ExpectError("Only one instance of EventsUIPanel allowed!");
    Node& second = AddPanel("Second");
    EXPECT_EQ(EventsUIPanel::Instance(), second.GetComponent<EventsUIPanel>());
    // The first panel is no longer the instance, so its end must not clear the pointer that now
    // belongs to the second.
    first.Destroy();
    StepFrames();
    EXPECT_EQ(EventsUIPanel::Instance(), second.GetComponent<EventsUIPanel>());
    // Now the owner of the instance goes, and the pointer must become null rather than dangle.
    second.Destroy();
    StepFrames();
    EXPECT_EQ(EventsUIPanel::Instance(), nullptr);
}

} // namespace
} // namespace Game::UI
