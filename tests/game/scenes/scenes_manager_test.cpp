/*
 * Plays whole flows through the scenes and chapters managers (loads, switches, close-ups,
 * eviction, teardown) and checks the order of the hooks as well as the state left behind. Requests
 * finish over several frames, so a test hands in a Completion or a callback and steps frames with
 * Await, StepUntil or Wait until the answer is there. Hooks are read from a trace; a bare
 * TakeTrace() drops the lines of the setup so that the next one holds only the step under test.
 * Errors that a step provokes are announced with ExpectError before it runs.
 */
#include "engine/core/app_global.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/manager/fade_screen.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "tests/game/scenes/locations_test.h"
#include "tests/support/pixels.h"

using namespace OrvelEngine;
using namespace Testing;
using CameraTools::CameraManager;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// Adds the two steps that several tests share: opening the chest as a close-up, and checking that
// the player can go on in a given scene.
class SceneFlow : public LocationsTest
{
protected:
    // Waits for the answer, so the chest is already open, or refused, on return. The handler name
    // picks the way of showing it: "default" is framed, "full_screen" covers the scene behind.
    // onClose is moved into the manager, which asks it before closing.
    bool OpenChest(const std::string& handler, IScenesManager::CloseHandler onClose = {})
    {
        const Completion<bool> opened;
        scenes->OpenCloseup("chest", handler, opened, std::move(onClose));
        return Await(opened);
    }

    // A switch that ends badly could leave the controls off, the fade running or the wrong camera
    // on, so these are checked together with the scene itself. The scene must be loaded, since its
    // object is dereferenced here.
    void ExpectPlayable(const std::string& sceneName)
    {
        EXPECT_EQ(scenes->CurSceneName(), sceneName);
        EXPECT_TRUE(SceneNamed(sceneName)->InFocus());
        // The match is exact: a second scene left active fails it as surely as a missing one.
        EXPECT_THAT(scenes->GetActiveScenesRoots(), ElementsAre(scenes->GetSceneRoot(sceneName)));
        EXPECT_TRUE(AppGlobal::UserControlsEnabled());
        EXPECT_FALSE(FadeScreen::Fading());
        EXPECT_EQ(CameraManager::ActiveCamera(), CameraManager::MainCamera());
    }
};

// The fixture has loaded the village before the body starts, so the first trace holds that whole
// load. Both scenes are initialized before OnLoadingEnd, and the chapter's OnStart waits until the
// application has heard of the loaded chapter.
TEST_F(SceneFlow, AChapterRunsItsHooksAroundTheLoadOfItsScenes)
{
    EXPECT_THAT(TakeTrace(),
                ElementsAre("village.SetupLoadingQueue", "village.OnLoadingBegin", "app.StartScenesLoading",
                            "village.OnInit", "garden.OnInit", "village.OnLoadingEnd", "app.OnChapterLoaded village",
                            "village.OnStart", "app.FinishScenesLoading"));
    // Loading alone turns no scene on; that takes a switch.
    EXPECT_THAT(scenes->GetActiveScenesRoots(), IsEmpty());
    EXPECT_EQ(chapters->GetNameByIndex(0), "empty");
    // Two chapters exist, at indexes 0 and 1. The village is the second, which is why
    // LoadNextChapter() refuses below.
    EXPECT_EQ(chapters->GetNameByIndex(2), std::nullopt);

    ExpectError("current chapter is the last one");
    EXPECT_FALSE(chapters->LoadNextChapter());
    RestartGame();
    // The entry before the restart and the one after it make 2, so the count outlives the restart.
    EXPECT_EQ(chapters->CurChapter()->EntryCount(), 2);
}

// The empty chapter hands over to the village from its own script. The garden belongs to the
// village, so its appearance shows that the replacement has loaded, and the counts of 1 show that
// neither the finish nor the handover ran twice.
TEST_F(SceneFlow, AChapterWithoutScenesFinishesLoadingAndMayReplaceItself)
{
    ASSERT_TRUE(chapters->LoadChapter("empty"));
    EXPECT_THAT(scenes->LoadedScenes(), IsEmpty());
    ASSERT_TRUE(StepUntil([&] { return SceneNamed("garden"); }));
    EXPECT_EQ(LogCount("app.OnChapterLoaded empty"), 1);
    EXPECT_EQ(LogCount("empty.HandedOver"), 1);
    EXPECT_EQ(chapters->CurChapterName(), "village");
}

TEST_F(SceneFlow, ALoadEndsWithTheChapterItWasFor)
{
    scenes->AddSceneToQueue("yard");
    scenes->AddSceneToQueue("chest");
    const Completion<bool> loaded;
    scenes->StartLoading(LoadingScreenType::None, loaded);
    // No frame passes between the start of the load and this call, so the load is still pending.
    // Its callback must be answered with false, or whoever waits for it would wait forever.
    chapters->DestroyCurChapter();
    EXPECT_FALSE(Await(loaded));
    EXPECT_THAT(scenes->LoadedScenes(), IsEmpty());

    // A fresh load shows that nothing of the dropped queue lingers: the yard was queued there too,
    // yet it is activated just once.
    ASSERT_TRUE(chapters->LoadChapter("village"));
    ASSERT_TRUE(StepUntil([&] { return !scenes->IsLoading(); }));
    ASSERT_TRUE(Switch("yard"));
    EXPECT_EQ(LogCount("yard.OnActivate"), 1);
}

TEST_F(SceneFlow, ASwitchHappensBehindTheCoverWithTheControlsOff)
{
    ASSERT_TRUE(Switch("garden"));
    TakeTrace();

    const Completion<bool> switched;
    scenes->SwitchScene("yard", switched);
    // The check sits inside the condition so that it is repeated while frames are stepped, not
    // only at the end.
    ASSERT_TRUE(StepUntil([&] {
        EXPECT_FALSE(AppGlobal::UserControlsEnabled());
        return switched.IsDone();
    }));
    // Read as soon as the callback has come: the switch counts as done while the cover is still
    // black, and AfterFadeOut follows later.
    EXPECT_THAT(PixelAt(10, 10, Uniform::Expected), IsColor(Black));

    EXPECT_TRUE(Await(switched));
    // The yard is loaded on demand, after the garden's BeforeFadeIn. The garden then gives up
    // focus and activity before the yard receives them, so the two are never on together.
    EXPECT_THAT(TakeTrace(), ElementsAre("app.StartScenesLoading", "garden.BeforeFadeIn", "yard.OnInit",
                                         "app.FinishScenesLoading", "garden.OnFocusLost", "garden.OnDeactivate",
                                         "yard.OnActivate", "yard.OnFocus", "yard.AfterFadeOut"));
    ExpectPlayable("yard");
}

TEST_F(SceneFlow, ASceneIsNeverDrawnWhileItLoads)
{
    scenes->DestroyScene("garden");
    scenes->LoadScene("garden");
    bool drawn = false;
    // Once true, the flag stays true, so a background seen in a single frame is enough to fail the
    // test.
    const auto look = [&] { drawn = drawn || Scenes::FindNode("garden/background"); };
    // The scenes manager serves as the listener's owner, the key by which RemoveListenersOf()
    // takes it off again.
    Frame::On(FramePhase::Draw).AddListener(scenes.Get(), look);
    ASSERT_TRUE(StepUntil([&] { return !scenes->IsLoading(); }));
    Frame::On(FramePhase::Draw).RemoveListenersOf(scenes);
    EXPECT_FALSE(drawn);
}

TEST_F(SceneFlow, ABrokenSceneSaysWhyAndLeavesTheGamePlayable)
{
    ASSERT_TRUE(Switch("garden"));
    AllowError("Can't get path for scene name 'nowhere'");
    ExpectError("there is no polygon with id");
    const std::pair<const char*, const char*> cases[] = {
        {"nowhere", "Scene 'nowhere' does not exist!"},
        {"no_begin", "Scene 'no_begin' doesn't have 'ScenesManagerHelperBegin' script"},
        {"no_end", "Scene 'no_end' doesn't have 'ScenesManagerHelperEnd' script!"},
        {"bad_item", "Scene 'bad_item' has not initialized objects!"},
    };
    for (const auto& [name, reason] : cases)
    {
        SCOPED_TRACE(name);
        ExpectError(reason);
        // The second attempt finds the failed scene recorded.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            // Both callbacks write here, so the comparison with two values also catches one that
            // is never called or called twice. The close-up has to be refused within its own call,
            // as no frame passes before the check.
            std::vector<bool> results;
            scenes->SwitchScene(name, [&results](bool result) { results.push_back(result); });
            Wait(1);
            scenes->OpenCloseup(name, [&results](bool result) { results.push_back(result); });
            EXPECT_THAT(results, ElementsAre(false, false));
            ExpectPlayable("garden");
        }
    }

    // An error in a scene's script does not make the scene unusable: the switch still succeeds.
    // The braces in the texts look like format placeholders and must reach the log unchanged.
    ExpectError("this script is broken {0}");
    EXPECT_TRUE(Switch("bad_script"));
    ExpectError("LocationScene 'bad_script': Message ({1}, }) isn't sent");
    SceneNamed("bad_script")->OnMessage("{1}", "}");
    EXPECT_TRUE(Switch("garden"));
}

TEST_F(SceneFlow, ASceneWhoseBundleCannotBeOpenedLeavesTheGamePlayable)
{
    ASSERT_TRUE(Switch("garden"));
    // Unloading the bundle by force makes the read fail at the bundle, although the yard itself is
    // a valid scene.
    ResourceSystem::AssetBundlesManager::Instance().LoadBundleByName("scene_yard.bundle")->ForceUnload();
    AllowError("scene_yard.bundle");
    ExpectError("Scene 'yard' couldn't be read from its bundle!");
    EXPECT_FALSE(Switch("yard"));
    ExpectPlayable("garden");
}

// The yard asks for the attic from its own activation hook, so a third switch arrives while the
// second is under way. Both outer requests still succeed, and the last one asked for decides where
// the player ends.
TEST_F(SceneFlow, SwitchesThatOverlapAllFinishInOrder)
{
    ASSERT_TRUE(Switch("garden"));
    ASSERT_TRUE(Load("yard"));
    Run("yard", "function extern_OnActivate() this.ScenesManager:SwitchScene('attic') end");
    const Completion<bool> first;
    const Completion<bool> second;
    scenes->SwitchScene("cellar", first);
    scenes->SwitchScene("yard", second);
    Wait(3);
    EXPECT_TRUE(first.Result() && second.Result());
    ExpectPlayable("attic");
}

TEST_F(SceneFlow, TheSceneVisitedLongestAgoIsEvictedUnlessItIsOn)
{
    // Three scenes fit, the garden being in memory from the start. The second visit to the yard
    // leaves the attic as the oldest, so the attic makes room for the cellar.
    for (const char* name : {"yard", "attic", "yard", "garden", "cellar"})
    {
        ASSERT_TRUE(Switch(name));
    }
    EXPECT_THAT(scenes->LoadedScenes(), ElementsAre("garden", "yard", "cellar"));

    // Now the yard is the oldest, but it is on. Nothing else goes in its place, and memory grows
    // to four scenes.
    scenes->SceneSetActive("yard", true);
    ASSERT_TRUE(Load("attic"));
    EXPECT_THAT(scenes->LoadedScenes(), ElementsAre("garden", "yard", "cellar", "attic"));
}

TEST_F(SceneFlow, ALoadDuringASwitchsFadeKeepsTheSceneSwitchedTo)
{
    // The yard, visited longest ago, is the first to go when memory is full.
    ASSERT_TRUE(Switch("yard"));
    ASSERT_TRUE(Switch("garden"));
    ASSERT_TRUE(Load("attic"));

    const Completion<bool> switched;
    scenes->SwitchScene("yard", switched);
    // Makes sure that the load below really falls into the running switch.
    ASSERT_TRUE(scenes->IsSwitching());
    scenes->LoadScene("cellar");
    ASSERT_TRUE(Await(switched));
    ExpectPlayable("yard");
    // The attic has made room for the cellar, because the yard is already promised to the switch.
    EXPECT_THAT(scenes->LoadedScenes(), ElementsAre("garden", "yard", "cellar"));
}

TEST_F(SceneFlow, ASceneWithoutARootTakesNoPlaceInMemory)
{
    ExpectError("doesn't have 'ScenesManagerHelperBegin'");
    EXPECT_FALSE(Load("no_begin"));
    scenes->DestroyUnusedScenes();
    for (const char* name : {"yard", "attic", "cellar"})
    {
        ASSERT_TRUE(Load(name));
    }
    // The garden and two of the three loaded scenes remain. Had the failed scene taken a place,
    // one more of them would have been evicted.
    EXPECT_THAT(scenes->LoadedScenes(), ElementsAre("garden", "attic", "cellar"));
}

TEST_F(SceneFlow, ADestroyedSceneReleasesAllItHeld)
{
    using namespace ResourceSystem;
    ASSERT_TRUE(Switch("garden"));
    scenes->PushToLostFocus();
    // Gives the garden its focus back so that it can lose it again, which puts the same scene on
    // the stack twice.
    SceneNamed("garden")->OnFocusBase();
    scenes->PushToLostFocus();
    TakeTrace();

    const Completion<> destroyed;
    scenes->DestroyScene("garden", destroyed);
    // The scene leaves the manager's records at once, while the callback waits until the
    // destruction is complete.
    EXPECT_THAT(scenes->LoadedScenes(), IsEmpty());
    EXPECT_EQ(scenes->CurSceneName(), "");
    EXPECT_FALSE(destroyed.IsDone());
    ASSERT_TRUE(StepUntil([&] { return destroyed.IsDone(); }));

    // OnFocusLost is missing because the garden had already lost its focus to the second push.
    EXPECT_THAT(TakeTrace(), ElementsAre("garden.OnDeactivate", "garden.OnDestroy"));
    for (const auto* manager : ResManagerProvider::GetAll())
    {
        EXPECT_THAT(manager->GetLoadedKeys(), IsEmpty());
    }
    EXPECT_EQ(AssetBundlesManager::Instance().FindOpenedBundle("scene_garden.bundle"), nullptr);
    // Both entries still name the destroyed garden, and popping them must cope with that.
    scenes->PopFromLostFocus();
    scenes->PopFromLostFocus();
}

TEST_F(SceneFlow, AFramedCloseupTakesTheTapsInsideItAndClosesOnOneOutside)
{
    ASSERT_TRUE(Switch("garden"));
    ResourceSystem::ResManagerProvider::Get(ResourceSystem::ResourceType::UISprite)->LoadResource("common", "test");
    bool mayClose = false;
    ASSERT_TRUE(OpenChest("default", [&mayClose](bool) { return mayClose; }));
    EXPECT_TRUE(SceneNamed("garden")->Active());
    ExpectError("while close-up is opened");
    EXPECT_FALSE(Switch("yard"));
    TakeTrace();

    // The first tap lands on the lid. The second falls outside the frame, where the handler
    // refuses to close, so the lid's click is the only line.
    Tap({300, 500});
    Tap({300, -150});
    EXPECT_THAT(TakeTrace(), ElementsAre("chest.OnClick lid"));

    mayClose = true;
    Tap({300, -150});
    // The garden stayed active behind the frame, so it regains focus without another OnActivate.
    EXPECT_THAT(TakeTrace(), ElementsAre("chest.OnFocusLost", "chest.OnDeactivate", "garden.OnFocus"));
    ExpectPlayable("garden");
}

// The handler destroys the close-up before it answers, so the manager goes on with a scene that is
// gone. Whatever the answer, and whether forced or not, the close-up must be over and the garden
// playable.
TEST_F(SceneFlow, ACloseHandlerMayDestroyItsOwnCloseup)
{
    ASSERT_TRUE(Switch("garden"));
    ResourceSystem::ResManagerProvider::Get(ResourceSystem::ResourceType::UISprite)->LoadResource("common", "test");
    for (const bool forced : {false, true})
    {
        for (const bool answer : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "forced " << forced << ", answer " << answer);
            std::vector<bool> asked;
            ASSERT_TRUE(OpenChest("default", {scenes.Get(), [&, answer](bool force) {
                                                  asked.push_back(force);
                                                  scenes->DestroyScene("chest");
                                                  return answer;
                                              }}));
            forced ? scenes->ForceCloseCloseup() : scenes->CloseCloseup();
            // One entry means that the handler was asked once, even though the destruction happens
            // inside the question.
            EXPECT_THAT(asked, ElementsAre(forced));
            EXPECT_FALSE(scenes->IsCloseup());
            EXPECT_EQ(scenes->GetSceneObject("chest"), nullptr);
            Wait(1);
            ExpectPlayable("garden");
        }
    }
}

TEST_F(SceneFlow, AFullScreenCloseupShieldsTheUiBehindItAndGoesWithItsChapter)
{
    ASSERT_TRUE(Switch("yard"));
    // This handler never agrees to close, yet destroying the chapter below ends the close-up all
    // the same.
    ASSERT_TRUE(OpenChest("full_screen", [](bool) { return false; }));
    TakeTrace();
    // Where the yard has its back button.
    Tap({300, 900});
    EXPECT_THAT(TakeTrace(), ElementsAre("chest.OnClick lid"));

    chapters->DestroyCurChapter();
    EXPECT_FALSE(scenes->IsCloseup());
    EXPECT_EQ(Scenes::FindNode("FullScreenCloseupHandler"), nullptr);
    // Opening the close-up took the yard's focus. The error proves that the teardown emptied the
    // stack as well.
    ExpectError("PopFromLostFocus() called with empty stack!");
    scenes->PopFromLostFocus();
    // The chapter is gone by now, and a switch still loads its scene and works.
    ASSERT_TRUE(Switch("yard"));
    ExpectPlayable("yard");
}

} // namespace
