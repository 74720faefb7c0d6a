/*
 * Opens the event windows with positional arguments and checks their texts, timers, taps and
 * layout. A fake event or a list of stages goes in as the first argument where a window needs one,
 * and the test then raises the event's ticks and finish or lets time pass. Several tests open
 * windows one after another and destroy them in between, so that lookups by name meet the window
 * of the present case. The last test builds a star view from a template and checks its tweens.
 */
#include "engine/core/container.h"
#include "game/data/tools.h"
#include "game/events/stage_points.h"
#include "game/events/widgets/merge_event_widgets.h"
#include "game/events/widgets/types.h"
#include "game/screens/events/decor_star_view.h"
#include "game/screens/events/win_decor_progress.h"
#include "game/screens/events/win_event_merge_task_completed.h"
#include "game/screens/events/win_game_event_info.h"
#include "platform/objects/template.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"
#include "tests/game/events/fake_events.h"
#include "tests/game/events/fake_loot_boxes.h"
#include "tests/support/window_test.h"

#include <gmock/gmock.h>

namespace Game::Windows
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using testing::ElementsAre;
using Testing::FakeEventInfo;
using testing::IsEmpty;

class EventWindowsTest : public Testing::WindowTest
{
protected:
    EventWindowsTest()
    {
        GameEvents::RegisterGameEventWidgetTypes();
        // Static members outlive a test, so the fixture sets them again for each one rather than
        // rely on what an earlier test left.
        WinEventMerge::StaticResName = "common";
        WinEventMerge::StaticSprName = "gift";
    }

    // The window reads its arguments by position: the event first, then the view as an integer.
    // The event goes in as a pointer, so a later info.Tick reaches the open window if it listens.
    Ref<WinEventMerge> OpenMerge(WinEventMerge::ViewType view)
    {
        return Open<WinEventMerge>({Value::OfObject(&info), Value::From(static_cast<int>(view))});
    }
    bool Shown(std::string_view name) const { return Get<RectTransform>(name).GetNode().ActiveInHierarchy(); }

    FakeEventInfo info{"event_merge1", EventState::Started};
};

TEST_F(EventWindowsTest, TheMergeWindowSaysJoinTimeOutOrCompleteAndShowsTheTimeThatFits)
{
    struct Case
    {
        WinEventMerge::ViewType view;
        const char* title;
        // Seconds the timer must show, or no value when the timer must be hidden. Zero is not the
        // same as none: the time-out view shows a timer that stands at zero.
        std::optional<double> shownSeconds;
    };
    for (const auto& [view, title, shownSeconds] : {
             // Three days, 259200 seconds, is the time left that the fake event starts with.
             Case{WinEventMerge::ViewType::Join, "A new event!", 3 * 86400.0},
             Case{WinEventMerge::ViewType::TimeOut, "The event is over", 0.0},
             Case{WinEventMerge::ViewType::Complete, "The event is over", std::nullopt},
         })
    {
        SCOPED_TRACE(title);
        const auto window = OpenMerge(view);
        EXPECT_EQ(TextOf("Ribbon"), title);
        EXPECT_EQ(Shown("Timer"), shownSeconds.has_value());
        EXPECT_FALSE(window->EventInfo() == nullptr);
        if (shownSeconds)
        {
            const std::string expected = Helpers::Tools::TimeToString(static_cast<float>(*shownSeconds));
            EXPECT_EQ(TextOf("Time"), expected);
            // Neither view counts down.
            info.Tick(1200);
            EXPECT_EQ(TextOf("Time"), expected);
        }
        EXPECT_EQ(TextOf("Ok"), view == WinEventMerge::ViewType::Join ? "Play" : "OK");
        EXPECT_THAT(BrokenTexts(), IsEmpty());
        KeepScreenshot(std::string("event_merge_") + std::to_string(static_cast<int>(view)));
        windows->DestroyAllWindows();
        // Lets the destruction finish before the next case opens a window with the same node
        // names.
        Settle();
    }
}

TEST_F(EventWindowsTest, TheWindowsAreLegibleInRussian)
{
    // The language is chosen before the windows open, so their texts are resolved in it from the
    // start.
    UseLanguage("ru-RU");
    for (const auto view : {WinEventMerge::ViewType::Join, WinEventMerge::ViewType::TimeOut})
    {
        OpenMerge(view);
        EXPECT_THAT(BrokenTexts(), IsEmpty());
        KeepScreenshot("event_merge_ru_" + std::to_string(static_cast<int>(view)));
        windows->DestroyAllWindows();
    }
    Open<WinEventMergeTaskCompleted>({Value("flowers:flowers_3"), Value("Тюльпан")});
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("event_task_completed_ru");
    windows->DestroyAllWindows();
    MergeGames::MergeEvent1::StagePoints points;
    points.Add(100, "");
    Open<WinDecorProgress>({Value::OfObject(&points), Value::From(10)});
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("decor_progress_ru");
}

TEST_F(EventWindowsTest, AWindowThatCountsDownClosesAFrameAfterItsEventEndsAndHearsItNoMore)
{
    const auto window = OpenMerge(WinEventMerge::ViewType::Join);
    // The window starts to follow the event's ticks with this call; the views opened without it
    // keep their first text.
    window->SetupTimer();
    info.Tick(90);
    EXPECT_EQ(TextOf("Time"), Helpers::Tools::TimeToString(90));
    // A tick below zero must be shown as zero and not as a negative time.
    info.Tick(-3);
    EXPECT_EQ(TextOf("Time"), Helpers::Tools::TimeToString(0));

    info.finish.Invoke();
    // The finish handler does not close the window on the spot, so it is still whole right after
    // the signal.
    EXPECT_TRUE(window && !window->IsClosing());
    StepFrames(2);
    // After two frames the window may be closing or already destroyed. The empty reference is
    // tested first, so IsClosing is not called on a window that is gone.
    EXPECT_TRUE(!window || window->IsClosing());
    Settle();
    EXPECT_FALSE(window);
    // Empty handler lists show that the window has unsubscribed. The tick that follows would
    // otherwise call into a destroyed window.
    EXPECT_TRUE(info.ticks.IsEmpty());
    EXPECT_TRUE(info.finish.IsEmpty());
    info.Tick(10);
}

TEST_F(EventWindowsTest, WaitingStopsTheButtonsOfAnInfoWindow)
{
    const auto window = OpenMerge(WinEventMerge::ViewType::Join);
    // Both ways out, the main button and the cross, must be dead while the window waits. The same
    // tap on Ok after EndWaiting closes it, which shows that the earlier taps were blocked and had
    // not simply missed.
    window->BeginWaiting();
    TapOn("Ok");
    TapOn("CloseButton");
    EXPECT_TRUE(window);
    window->EndWaiting();
    TapOn("Ok");
    EXPECT_FALSE(window);
}

TEST_F(EventWindowsTest, TheTaskWindowIgnoresTapsUntilItsHintShowsAndAMissingPictureHidesTheItem)
{
    // The second key names a picture that does not exist. The window must still open with its
    // caption and hide just the item.
    for (const std::string key : {"flowers:flowers_3", "flowers:nothing"})
    {
        SCOPED_TRACE(key);
        const auto window = Open<WinEventMergeTaskCompleted>({Value(key), Value("Tulip")});
        EXPECT_EQ(TextOf("Ribbon"), "Tulip");
        EXPECT_EQ(Shown("Item"), key.ends_with("flowers_3"));
        EXPECT_TRUE(window->HintPending());
        // Taps outside and on the message are both tried while the hint is pending, and neither
        // may start the closing.
        TapOutside();
        TapOn("Message");
        EXPECT_TRUE(window && !window->IsClosing());
        Wait(0.8);
        EXPECT_FALSE(window->HintPending());
        if (key.ends_with("flowers_3"))
        {
            KeepScreenshot("event_task_completed");
        }
        // The hint is up now, so the same tap that was ignored before closes the window.
        TapOn("Message");
        Settle();
        EXPECT_FALSE(window);
    }
}

TEST_F(EventWindowsTest, TheDecorStripFillsToTheXpAndDimsOnlyThePaidChests)
{
    auto boxes = std::make_shared<Testing::FakeLootBoxes>();
    Container::Register<Types::LootBoxes::ILootBoxManager>(boxes);
    MergeGames::MergeEvent1::StagePoints points;
    points.Add(100, "cards2");
    points.Add(100, "cards4");
    points.Add(100, "cards2");
    Open<WinDecorProgress>({Value::OfObject(&points), Value::From(140)});
    EXPECT_THAT(boxes->created, ElementsAre("cards2@tmp", "cards4@tmp", "cards2@tmp"));
    // The strip makes chests to learn their pictures, one for each stage, but must not give any to
    // the player.
    EXPECT_TRUE(boxes->added.empty());

    // The window's stages are this wide.
    constexpr float stage = 130;
    // 140 XP is one full stage and 40 of the next 100, so the line is 1.4 stages or 182 units
    // long. The background takes three stages plus a margin of 40, which is 430.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Line").Size().x, 1.4f * stage);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Back").Size().x, 3 * stage + 40);
    Node& content = Get<RectTransform>("Stages").GetNode();
    std::vector<float> xs;
    std::vector<bool> marks;
    std::vector<float> alphas;
    std::vector<std::string> icons;
    for (Node* child : content.Children())
    {

        // The container may hold other children than the markers, so the stage component tells
        // them apart. The four lists stay in step because one marker adds to each of them.
        if (child->GetComponent<GameEvents::EventMergeDecorProgressStage>())
        {
            xs.push_back(child->LocalPosition().x);
            marks.push_back(child->Find("Mark")->GetComponent<Image>()->Enabled());
            const auto* icon = child->Find("Reward")->GetComponent<OrvelEngine::UI::OrvelImage>();
            alphas.push_back(icon->GetImage().GetColor().a);
            icons.push_back(icon->Sprite());
        }
    }
    EXPECT_THAT(xs, ElementsAre(stage, 2 * stage, 3 * stage));
    EXPECT_THAT(marks, ElementsAre(true, true, false));
    // Only the first stage is fully reached at 140 XP, so its chest alone is at half opacity. The
    // second has its mark on but is not paid yet.
    EXPECT_THAT(alphas, ElementsAre(0.5f, 1, 1));
    EXPECT_THAT(icons, ElementsAre("chest1_reward", "chest2_reward", "chest1_reward"));
    // 460 units of content fit into the strip's viewport, so it is not scrolled.
    EXPECT_FLOAT_EQ(Get<ScrollRect>("Scroll").HorizontalNormalizedPosition(), 0);
    EXPECT_THAT(BrokenTexts(), IsEmpty());
    KeepScreenshot("decor_progress");
}

TEST_F(EventWindowsTest, ALongStripScrollsToTheXpAndAnEmptyOneStaysAsLaidOut)
{
    Container::Register<Types::LootBoxes::ILootBoxManager>(std::make_shared<Testing::FakeLootBoxes>());
    MergeGames::MergeEvent1::StagePoints empty;
    Open<WinDecorProgress>({Value::OfObject(&empty), Value::From(50)});
    EXPECT_FLOAT_EQ(Get<RectTransform>("Line").Size().x, 0);
    // Without stages there is nothing to measure, so the line has no length and the background
    // keeps its width from the layout.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Back").Size().x, 560);
    windows->DestroyAllWindows();
    Settle();

    MergeGames::MergeEvent1::StagePoints points;
    for (int stage = 0; stage < 8; ++stage)
    {
        points.Add(10, "");
    }
    Open<WinDecorProgress>({Value::OfObject(&points), Value::From(45)});
    // 45 XP at 10 a stage is 4.5 of 8 stages, so the strip is scrolled to about 0.56 of its range.
    EXPECT_NEAR(Get<ScrollRect>("Scroll").HorizontalNormalizedPosition(), 4.5f / 8, 0.01f);
    // Markers without a chest show none.
    EXPECT_FALSE(Get<RectTransform>("Reward").GetNode().ActiveSelf());
}

TEST_F(EventWindowsTest, TheStarsRaysTakeTurnsToShrinkAndGrow)
{
    const Ref<Node> view = &Template::Parse("star", R"({"name": "Star", "components": [{"class": "RectTransform"},
        {"class": "DecorStarView", "panel": ".", "glowCanvasGroup": "Glow", "star": "Icon"}],
        "children": [{"name": "Glow", "components": [{"class": "RectTransform"}, {"class": "CanvasGroup"}],
            "children": [{"name": "R0", "components": [{"class": "RectTransform"}]},
                         {"name": "R1", "components": [{"class": "RectTransform"}]},
                         {"name": "R2", "components": [{"class": "RectTransform"}]}]},
        {"name": "Icon", "components": [{"class": "RectTransform"}, {"class": "Image"}, {"class": "OrvelImage"}]}]})")
                                ->Instantiate(&windows->GetCanvas()->GetNode());
    auto& star = *view->GetComponent<Common::DecorStarView>();
    const auto& rays = star.Rays();
    ASSERT_EQ(rays.size(), 3U);
    // Even rays start large and shrink while odd rays start small and grow, so neighbours move
    // against each other. Both ends of each ray stay between 0.7 and 1.
    EXPECT_GT(rays[0].scaleFrom, rays[0].scaleTo);
    EXPECT_LT(rays[1].scaleFrom, rays[1].scaleTo);
    EXPECT_GT(rays[2].scaleFrom, rays[2].scaleTo);
    for (const auto& ray : rays)
    {
        EXPECT_GE(std::min(ray.scaleFrom, ray.scaleTo), 0.7f);
        EXPECT_LE(std::max(ray.scaleFrom, ray.scaleTo), 1.0f);
    }

    star.Show();
    EXPECT_TRUE(view->ActiveSelf());
    Wait(0.5);
    // The tweens are looked up by the address of the star component, so that address must be the
    // target they were started with.
    EXPECT_TRUE(Tween::IsTweening(&star));
    // Hiding has to stop the tweens as well as switch the node off, or they would run on for a
    // view that nobody sees.
    star.Hide();
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_FALSE(Tween::IsTweening(&star));
}

} // namespace
} // namespace Game::Windows
