#include "engine/app/restart_engine_component.h"

#include "engine/app/engine_shutdown.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/core/multiple_events_handler.h"
#include "engine/core/routine_starter.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/core/guarded.h"
#include "platform/objects/scene.h"
#include "platform/objects/waits.h"
#include "platform/routines/workers.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{
constexpr const char* SceneName = "restart";

void StopGame()
{
    if (auto* windows = Container::TryGet<IWindowsManager>())
    {
        windows->DestroyAllWindows();
    }
    auto* chapters = Container::TryGet<Chapters::IChaptersManager>();
    if (chapters && chapters->CurChapter())
    {
        chapters->DestroyCurChapter();
    }
    RoutineStarter::StopAllRoutines();
    Workers::CancelAll();
    auto* app = Container::Get<IAppMain>();
    app->Stop();
    // What start-up loaded goes only now: the screens that the windows and the chapter gave way to come back, and
    // may still use it.
    app->UnloadResources();
}
} // namespace

void RestartEngineComponent::Describe(Type<RestartEngineComponent>& type)
{
    type.Base<Component>().StaticMethod("Restart", &Restart);
}

void RestartEngineComponent::Restart(Callback<void()> handler)
{
    IAppMain* app = Container::TryGet<IAppMain>();
    if (!app || Scenes::Find(SceneName))
    {
        return;
    }
    Scenes::SetActive(Scenes::Create(SceneName));
    auto& component = Node::Create(SceneName).AddComponent<RestartEngineComponent>();
    StartRoutine(&component, component.Execute(std::move(handler)));
}

bool RestartEngineComponent::IsRestarting()
{
    return Scenes::Find(SceneName) != nullptr;
}

Routine<> RestartEngineComponent::Execute(Callback<void()> beforeRestartHandler)
{
    StopGame();
    co_await DestroyContentScenes();
    co_await UnloadRemainingScenes();
    ReleaseEngine();

    Guarded(beforeRestartHandler);
    EngineLog.Info("<color=#00ff00>------------------ RESTART ------------------</color>");
    Scenes::LoadFirst();
}

Routine<> RestartEngineComponent::DestroyContentScenes()
{
    const Completion<> allDeleted;
    const MultipleEventsHandler deletions(allDeleted);
    deletions.Begin();
    if (auto* scenes = Container::TryGet<IScenesManager>())
    {
        for (const std::string& name : scenes->LoadedScenes())
        {
            scenes->SceneSetActive(name, false);
            // A scene's hooks may have destroyed it, or another one, and that would never report back.
            if (scenes->TryGetSceneObject(name))
            {
                scenes->DestroyScene(name, deletions.AddEvent(), false);
            }
        }
    }
    deletions.End();
    co_await allDeleted;
}

Routine<> RestartEngineComponent::UnloadRemainingScenes()
{
    // A scene whose load was cut short arrives by the next frame, unknown to the scene manager.
    co_await NextFrame();

    // The first scene, with the root, goes last.
    for (int index = Scenes::Count() - 1; index >= 0; --index)
    {
        if (&Scenes::At(index) != &GetNode().GetScene())
        {
            Scenes::UnloadAsync(Scenes::At(index));
        }
    }
    co_await NextFrame();
}
} // namespace OrvelEngine
