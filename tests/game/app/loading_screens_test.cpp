/*
 * Drives the two loading screens of a real start through shows, hides and stepped frames, and
 * checks what the scene then holds. Each test begins with the initial screen up; the later ones
 * destroy it and step frames, after which the provider hands out the regular screen. The two end
 * differently: the initial one counts its shows and goes back to the one below, while a single
 * hide takes the regular one down. Results are read from node paths, label texts and the keys the
 * resource managers report as loaded.
 */
#include "engine/resources/res_manager_provider.h"
#include "game/ui/loading/loading_screen.h"
#include "game/ui/loading/loading_screen_initial.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/objects/scene.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"
#include "tests/game/app/start_up_fixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <tuple>

namespace Game
{
namespace
{
using enum LoadingScreenType;

class LoadingScreensTest : public StartUpFixture
{
protected:
    void SetUp() override
    {
        StartGame();
        initial = dynamic_cast<LoadingScreenInitial*>(&Current());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_TRUE(initial && initial->IsShown());
    }

    // Asks the provider again on each call, so the same helper reaches the initial screen and,
    // once that is destroyed, the regular one.
    static ILoadingScreen& Current() { return *Container::Get<ILoadingScreenProvider>()->Current(); }

    // Reads the bar's label after stepping frames. It never hides, so each call leaves one more
    // show behind, and under staged loading each show moves on to the next stage.
    static std::string PercentageFor(float progress)
    {
        Current().Show(Progress, [progress] { return progress; });
        StepFrames();
        return Scenes::FindNode("Bar/Label")->GetComponent<Text>()->GetText();
    }

    // Turns false once the screen is destroyed and frames have been stepped; from then on tests go
    // through Current().
    Ref<LoadingScreenInitial> initial;
};

TEST_F(LoadingScreensTest, TheInitialScreenStaysUntilItsLastHide)
{
    int hides = 0;
    initial->SetOnHide([&] { ++hides; });
    // The start's own show is still open, so this makes two, and the hide below leaves one.
    initial->Show(None);
    initial->Hide();
    EXPECT_TRUE(Scenes::FindNode("LoadingScreenInitial/Logo"));

    // Ends the show the start opened, the last one left. The logo must be gone at once, with no
    // frame stepped.
    initial->OnStartChapter();
    EXPECT_FALSE(Scenes::FindNode("LoadingScreenInitial/Logo"));
    ExpectError("LoadingScreenInitial: 'Hide' without 'Show'!");
    initial->Hide();
    // The surplus hide only logs its error; the callback ran once, when the last show ended.
    EXPECT_EQ(hides, 1);
}

TEST_F(LoadingScreensTest, AHideGoesBackToWhatTheShowBelowShowed)
{
    const auto barShown = [] { return Scenes::FindNode("LoadingScreenInitial/Bar") != nullptr; };
    initial->Show(Endless);
    initial->Show(Progress, [] { return 0.5f; });
    initial->SetCaptionText("Downloading");
    StepFrames();
    ASSERT_TRUE(barShown());

    // Takes away the upper show, so the endless one decides the view again: a spinner, no bar, and
    // nothing of the caption set in between.
    initial->Hide();
    StepFrames();
    EXPECT_TRUE(initial->IsShown());
    EXPECT_FALSE(barShown());
    EXPECT_TRUE(Scenes::FindNode("LoadingScreenInitial/Spinner"));
    const Node* caption = Scenes::FindNode("LoadingScreenInitial/Caption");
    // A missing caption node and an empty text both count as no caption.
    EXPECT_TRUE(!caption || caption->GetComponent<Text>()->GetText().empty());

    // Below a progress show, the bar stays.
    initial->Show(Progress, [] { return 0.5f; });
    initial->Show(Progress, [] { return 0.5f; });
    initial->Hide();
    StepFrames();
    EXPECT_TRUE(barShown());
}

TEST_F(LoadingScreensTest, StagesShareTheBar)
{
    // The percentage is cut, not rounded: 99.9 reads as 99.
    EXPECT_EQ(PercentageFor(0.999f), "99%");

    initial->SetStagedLoading(3, {});
    // Without bounds the stages are equal thirds. Half of the first is 0.5 / 3, cut to 16%, then
    // come 1.5 / 3 and 2.5 / 3. A fourth show stays in the last stage.
    for (const char* expected : {"16%", "50%", "83%", "83%"})
    {
        EXPECT_EQ(PercentageFor(0.5f), expected);
    }

    ExpectError("Wrong arguments for SetStagedLoading() method!");
    // Three stages have two inner bounds, so a single one is refused.
    initial->SetStagedLoading(3, {0.2f});
    // Starts again at the first stage, now with unequal widths: the middles are 0.125, 0.5 and
    // 0.875, cut to 12%, 50% and 87%.
    initial->SetStagedLoading(3, {0.25f, 0.75f});
    for (const char* expected : {"12%", "50%", "87%"})
    {
        EXPECT_EQ(PercentageFor(0.5f), expected);
    }
}

TEST_F(LoadingScreensTest, TheRegularScreenTakesOverAndFadesItsOverlay)
{
    initial->Destroy();
    StepFrames();
    EXPECT_FALSE(initial);
    EXPECT_EQ(PercentageFor(0.5f), "50%");

    // The second overlay comes while the first is still fading out.
    Current().Show(Quick);
    Current().Hide();
    Current().Show(Quick);
    Wait(2);
    EXPECT_FALSE(Scenes::FindNode("LoadingScreen/Logo"));
    const Ref<Node> shade = Scenes::FindNode("QuickShade");
    EXPECT_FLOAT_EQ(shade->GetComponent<Image>()->GetColor().a, 0.7f);

    Current().Hide();
    // Counting the one in PercentageFor, three shows have met two hides, yet the screen is down:
    // the regular screen keeps no count.
    EXPECT_FALSE(Current().IsShown());
    // The shade outlives the hide in order to fade, so it is inactive only after the wait.
    EXPECT_TRUE(shade->ActiveInHierarchy());
    Wait(0.3);
    EXPECT_FALSE(shade->ActiveInHierarchy());
}
TEST_F(LoadingScreensTest, TheRegularScreenHoldsItsBackdropOnlyWhileShown)
{
    using ResourceSystem::ResManagerProvider;
    using ResourceSystem::ResourceType;
    using testing::Contains;
    using testing::Not;
    const auto loaded = [] { return ResManagerProvider::Get(ResourceType::Sprite)->GetLoadedKeys(); };
    initial->Destroy();
    StepFrames();
    EXPECT_THAT(loaded(), Not(Contains("areas:start")));

    for (const LoadingScreenType type : {Endless, Progress})
    {
        Current().Show(type);
        StepFrames();
        // Taken while the screen is up, to check after the hide that the image remains but has let
        // go of its sprite.
        const Ref<Image> backdrop = Scenes::FindNode("LoadingScreen/Backdrop")->GetComponent<Image>();
        EXPECT_THAT(loaded(), Contains("areas:start"));
        EXPECT_TRUE(backdrop->GetSprite());

        Current().Hide();
        // No frame is stepped in between: the hide itself has to release the picture.
        EXPECT_THAT(loaded(), Not(Contains("areas:start")));
        EXPECT_FALSE(backdrop->GetSprite());
    }

    // The quick view shades the game and needs no picture.
    Current().Show(Quick);
    EXPECT_THAT(loaded(), Not(Contains("areas:start")));
    Current().Hide();
}

TEST_F(LoadingScreensTest, TheRegularScreensOwnPicturesAreHeldOnlyWhileItShowsAndComeBackWhole)
{
    using ResourceSystem::ResManagerProvider;
    using ResourceSystem::ResourceType;
    using testing::Contains;
    using testing::Not;
    const auto groups = [] { return ResManagerProvider::Get(ResourceType::UISprite)->GetLoadedKeys(); };
    initial->Destroy();
    StepFrames();
    EXPECT_THAT(groups(), Not(Contains("loading")));

    // Texture size and rectangle from the first round. In that round value_or compares the values
    // with themselves; the check bites in the second, after a release and a reload.
    std::optional<std::tuple<int, int, Rect>> firstShown;
    for (int show = 0; show < 2; ++show)
    {
        Current().Show(Endless);
        StepFrames();
        EXPECT_THAT(groups(), Contains("loading"));
        const Ref<Image> logo = Scenes::FindNode("LoadingScreen/Logo")->GetComponent<Image>();
        ASSERT_TRUE(logo->GetSprite());
        const Sprite& sprite = *logo->GetSprite();
        const std::tuple shown(sprite.GetTexture()->Width(), sprite.GetTexture()->Height(), sprite.TextureRect());
        EXPECT_EQ(shown, firstShown.value_or(shown)) << "show " << show;
        firstShown = shown;

        Current().Hide();
        StepFrames();
        EXPECT_THAT(groups(), Not(Contains("loading")));
        EXPECT_FALSE(logo->GetSprite());
    }
}
} // namespace
} // namespace Game
