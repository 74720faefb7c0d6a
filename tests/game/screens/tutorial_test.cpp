/*
 * Covers the tutorial system in three layers: the lookup of target nodes by path, the service that
 * shows one step at a time, and the hand and popup used on their own. The path tests build a small
 * node tree, while the rest start the whole game and switch between its real scenes. The hand and
 * popup are set up through their fields, then ApplySettings checks these and reports failure, and
 * Start is what makes them move. An expected error is announced before the call that logs it.
 */
#include "game/screens/tutorial/tutorial.h"

#include "engine/core/container.h"
#include "engine/persistence/records/tutorial_db_access.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "game/screens/tutorial/tutorial_hand.h"
#include "game/screens/tutorial/tutorial_helper.h"
#include "game/screens/tutorial/tutorial_popup.h"
#include "game/screens/tutorial/tutorial_views.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_provider.h"

#include <gmock/gmock.h>

namespace Game::TutorialSystem
{
namespace
{
using namespace Animations;
using testing::ElementsAre;
using Testing::ExpectError;

class TutorialPathTest : public Testing::PlatformTest
{
};

TEST_F(TutorialPathTest, FindsNodesAtAnyDepthAndByIndex)
{
    Node& scene = Node::Create("scene");
    Node& list = Node::Create("List", &Node::Create("Canvas", &scene));
    Node::Create("Empty", &list);
    for (const char* row : {"A", "B", "C"})
    {
        Node::Create("Icon", &Node::Create(row, &list));
    }

    // Empty holds no Icon and is not counted, so Icon#0 to Icon#2 belong to A, B and C, and #3 is
    // past the end. A part after an index is not searched below the indexed icon: Icon#2 alone
    // gives C's icon, but with B added the result is the row B under List. An index that isn't a
    // number, or a path that leads nowhere, gives no node.
    const std::pair<const char*, const char*> cases[] = {
        {"Icon", "scene/Canvas/List/A/Icon"},
        {"List..B/Icon", "scene/Canvas/List/B/Icon"},
        {"List/Icon#2", "scene/Canvas/List/C/Icon"},
        {"List/Icon#2/B", "scene/Canvas/List/B"},
        {"List/Icon#3", ""},
        {"List/Icon#x", ""},
        {"List/A#0", ""},
        {"scene", ""},
        {"Nothing/Icon", ""},
        {"/", ""},
    };
    for (const auto& [path, expected] : cases)
    {
        const Node* found = TutorialHelper::TrySearchTargetObject(scene, path, false);
        EXPECT_EQ(found ? found->Path() : "", expected) << path;
    }
}

class TutorialTest : public Testing::GameTest
{
protected:
    // The game is started first, and only then are its services taken from the container and the
    // recorder registered.
    void SetUp() override
    {
        StartGame();
        Container::Get<Game::Analytics::IGameAnalyticsManager>()->Register(recorded);
        tutorial = Container::Get<ITutorial>();
        scenes = Container::Get<IScenesManager>();
    }

    void SwitchTo(const std::string& scene)
    {
        scenes->SwitchScene(scene);
        // The name alone is not enough, as the fade may still be running when it changes. A failed
        // assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return scenes->CurSceneName() == scene && !FadeScreen::Fading(); }));
    }

    // Starts from the root of the scene that is current at the time of the call, so after a switch
    // the same name is looked up in the new scene.
    Node* Find(std::string_view name) const { return scenes->CurSceneRoot()->FindDescendant(name); }

    Ref<ITutorial> tutorial;
    Ref<IScenesManager> scenes;
    AnimationHandler animations;
    std::shared_ptr<Testing::RecordingProvider> recorded = std::make_shared<Testing::RecordingProvider>();
};

TEST_F(TutorialTest, ANameIsCompletedOnceWhateverItsCase)
{
    tutorial->SetCompleted("Lesson");
    tutorial->SetCompleted("LESSON");
    EXPECT_THAT(recorded->names, ElementsAre("tutorial"));
    EXPECT_THAT(DataAccessLayer::TutorialDbAccess::GetCompletedTutorialsList(),
                testing::Contains(testing::StrCaseEq("lesson")).Times(1));
    Relaunch();
    // The service is fetched again because the member was taken before the relaunch. The completed
    // name therefore has to come from what was stored.
    EXPECT_TRUE(Container::Get<ITutorial>()->IsCompleted("lesson"));
}

TEST_F(TutorialTest, OneStepShowsAtATimeAndOnlyHidingItRunsItsCloseAction)
{
    std::vector<std::string> calls;
    tutorial->OnCloseHandler().AddListener([&] { calls.emplace_back("event"); });
    tutorial->Hide();

    // Leaving the scene ends this step without a Hide, so its action must never show up in the
    // calls.
    tutorial->Show("play", [&] { calls.emplace_back("left behind"); });
    SwitchTo("merge_game");
    EXPECT_FALSE(tutorial->IsActive());
    SwitchTo("main_screen");

    tutorial->Show("play", [&] {
        calls.emplace_back("action");
        // The action hides the tutorial again from inside the first Hide. That inner call must not
        // run the action or the event a second time.
        tutorial->Hide();
    });
    ExpectError(R"(Another tutorial "play" is active. Try show "merge".)");
    tutorial->Show("merge", [&] { calls.emplace_back("refused"); });
    EXPECT_TRUE(tutorial->CurrentEntity()->ContainsTarget(Find("Play")));
    tutorial->Hide();
    StepFrames();

    // The full list also shows that hiding with nothing on screen, leaving the scene and the
    // refused step all stayed silent, and that the step's own action runs before the event.
    EXPECT_THAT(calls, ElementsAre("action", "event"));
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_EQ(Find("tutorial_hand"), nullptr);
    EXPECT_EQ(scenes->CurSceneRoot()->GetComponentsInChildren<Ui::TutorialPopupView>(true).size(), 1U);
}

TEST_F(TutorialTest, TheDraggingHandTravelsAndStartsOver)
{
    SwitchTo("merge_game");
    TutorialHand hand(animations);
    hand.Template = "Assets/GameData/_templates/tutorial/hand.template";
    hand.SceneName = "merge_game";
    hand.SceneTargets = "Back;Inventory";
    hand.AnimationType = "drag_hand";
    hand.AnimationTime = 1;
    ASSERT_TRUE(hand.ApplySettings());
    hand.Start();

    const auto isAt = [this](std::string_view target) {
        // Only the height is compared, to within one unit, so the two targets have to lie at
        // different heights.
        return std::abs(Find("tutorial_hand")->Position().y - Ui::WorldCenterOf(*Find(target)).y) < 1;
    };
    // The second round proves the repeat: after reaching Inventory the hand must be seen at Back
    // once more.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(StepUntil([&] { return isAt("Back"); }, 2));
        EXPECT_TRUE(StepUntil([&] { return isAt("Inventory"); }, 4));
    }

    // One target that can't be found is enough to fail the settings, even though the other one
    // exists.
    hand.SceneTargets = "Back;Nothing";
    ExpectError(R"(Path "Nothing" is not found)");
    EXPECT_FALSE(hand.ApplySettings());
}

TEST_F(TutorialTest, APopupWithoutAParentHasNoViewToStartOrDestroy)
{
    TutorialPopup popup(animations, tutorial->Locale());
    popup.Template = "Assets/GameData/_templates/tutorial/popup.template";
    popup.SceneName = "main_screen";
    ExpectError("MessageId is null or empty");
    EXPECT_FALSE(popup.ApplySettings());

    popup.MessageId = "PLAY";
    // The message is now set but there is still no parent, so this second refusal has a different
    // cause from the first.
    EXPECT_FALSE(popup.ApplySettings());
    popup.AddTarget(*Find("Canvas"));
    // No view was made, so Start and Destroy have nothing to work on and must simply return.
    popup.Start();
    popup.Destroy();
    EXPECT_EQ(Find(TutorialPopup::PopupObjectName), nullptr);
}

TEST_F(TutorialTest, APopupMovesByItsPositionAlongItsOwnAxes)
{
    TutorialPopup popup(animations, tutorial->Locale());
    popup.Template = "Assets/GameData/_templates/tutorial/popup.template";
    popup.SceneName = "main_screen";
    popup.Parent = "Canvas";
    popup.MessageId = "PLAY";
    popup.Position = {0, 100};
    ASSERT_TRUE(popup.ApplySettings());
    Node& view = *Find(TutorialPopup::PopupObjectName);
    // ApplySettings has already made the view, so it can be turned here, before Start places it.
    view.SetLocalRotation(180);
    // Subtracting the transformed origin removes the view's own position and leaves the offset
    // alone, with rotation and scale included. After a half turn, 100 up becomes a move down, and
    // Start has to add that to the centre of the parent.
    const Vector3 along = view.TransformPoint({0, 100, 0}) - view.TransformPoint({});
    ASSERT_LT(along.y, 0) << "turned over, its own up points down";

    popup.Start();
    const Vector3 expected = Ui::WorldCenterOf(*Find("Canvas")) + along;
    EXPECT_NEAR(view.Position().x, expected.x, 0.01);
    EXPECT_NEAR(view.Position().y, expected.y, 0.01);
}

} // namespace
} // namespace Game::TutorialSystem
