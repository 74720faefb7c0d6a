/*
 * Runs the engine's scene services without the game around them, so that a test can load scenes
 * and touch them. The constructor prepares what the services need and starts them; Restart takes
 * them down and brings them up again within one test. Loading and switching step frames until a
 * result arrives and the fade has ended, and touches are fed in as finger input spread over
 * frames.
 */
#include "tests/support/scene_test.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/input/input_manager.h"
#include "engine/input/orvel_input_module.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/media/effects/shader_effects_manager.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/builtin_assets.h"
#include "engine/scenes/hittest/sorting_order_provider.h"
#include "engine/scenes/inventory/inventory.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/manager/scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/graphics/text/font.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/objects/template.h"
#include "platform/ui/events/event_system.h"
#include "tests/support/pixels.h"

namespace Testing
{
using namespace OrvelEngine;
using CameraTools::CameraManager;

SceneTest::SceneTest(const std::filesystem::path& contentFolder, void (*registerTypes)()) : ResourceTest(contentFolder)
{
    registerTypes();
    AppGlobal::InitAppVars();
    Font::SetDefault(LoadFont());
    Effects::ShaderEffectsManager::Initialize();
    // Comes last, because the services instantiate a template and rely on the types, font and
    // effects set up above.
    StartServices();
}

SceneTest::~SceneTest()
{
    StopServices();
}

void SceneTest::Restart()
{
    StopServices();
    // Reopened between the two, while no service is running on it.
    database.Reopen();
    StartServices();
}

void SceneTest::StartServices()
{
    Node& services = Node::Create("services");
    services.AddComponent<RoutineStarter>();
    services.AddComponent<InputSystem::InputManager>();
    services.AddComponent<InputSystem::OrvelInputModule>();
    services.AddComponent<EventSystem>();
    ResourceSystem::BuiltinAssets::LoadTemplate("Stage")->Instantiate();

    const auto root = std::make_shared<TestAppMain>();
    Container::Register<IAppMain>(root);
    // The listener captures a plain pointer, so it does not keep the root alive.
    Frame::On(FramePhase::Update).AddListener(root.get(), [root = root.get()] { root->OnUpdateEvent.Invoke(); });

    Container::Register<ILuaFileSystem>(std::make_shared<ZipLuaScriptsFileSystem>());
    SortingOrderProvider::Initialize();
    LocaleManager::Initialize();
    Container::Register<IScenesManager>(std::make_shared<ScenesManager>());
    Container::Register<ILocationMessageDispatcher>(std::make_shared<LocationMessageDispatcher>());
    Inventory::Initialize();
    // Can be fetched only now that the manager is registered; the helpers below all go through it.
    scenes = Container::Get<IScenesManager>();
}

void SceneTest::StopServices()
{
    // Routines stop first, so that none goes on working with scenes that are being destroyed.
    RoutineStarter::StopAllRoutines();
    for (const std::string& sceneName : scenes->LoadedScenes())
    {
        scenes->DestroyScene(sceneName);
    }
    StepFrames(2);
    // Counting down keeps the remaining indexes valid if a scene leaves the list at once: three
    // scenes are visited as 2, 1, 0.
    for (int index = Scenes::Count(); index-- > 0;)
    {
        Scenes::UnloadAsync(Scenes::At(index));
    }
    // Gives the asynchronous unloading a frame to run before the services go.
    StepFrames();

    Inventory::Instance()->Destroy();
    LuaAppScriptReflection::Dispose();
    Container::Dispose();
    LocaleManager::Instance()->DestroyObject();
}

bool SceneTest::Await(const Completion<bool>& result)
{
    const bool ended = StepUntil([&] { return result.IsDone() && !FadeScreen::Fading(); });
    EXPECT_TRUE(ended) << "No result came, or the screen stayed covered";
    // After a timeout the result is not read, since it may not exist; the answer is then false.
    return ended && result.Result();
}

bool SceneTest::Load(const std::string& sceneName)
{
    const Completion<bool> result;
    scenes->LoadScene(sceneName, {}, result);
    return Await(result);
}

bool SceneTest::Switch(const std::string& sceneName)
{
    const Completion<bool> result;
    scenes->SwitchScene(sceneName, result);
    return Await(result);
}

void SceneTest::Tap(Vector2 world)
{
    // Both points are the same, so the finger goes down and up in place over four frames.
    Drag(world, world);
    // Long enough for the next tap not to make a double click.
    Wait(0.5);
}

void SceneTest::Drag(Vector2 from, Vector2 to)
{
    // Both ends are converted before the press, so a camera that moves during the drag does not
    // shift the path.
    const Vector2 start = CameraManager::WorldToScreenPoint(from);
    const Vector2 end = CameraManager::WorldToScreenPoint(to);
    Input::PressFinger(0, start);
    StepFrames();
    // From (100, 50) to (300, 50) on the screen, the finger stops at (200, 50) and then at (300,
    // 50), with a frame after each so that the movement is seen in steps.
    for (const Vector2 point : {(start + end) / 2, end})
    {
        Input::MoveFinger(0, point);
        StepFrames();
    }
    Input::ReleaseFinger(0);
    StepFrames();
}

} // namespace Testing
