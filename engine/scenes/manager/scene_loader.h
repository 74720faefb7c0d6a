#pragma once

#include "engine/resources/loading/resource_task_async_loader.h"
#include "engine/scenes/base/scene_base.h"
#include "platform/objects/scene.h"
#include "platform/routines/routine.h"

#include <string>

namespace OrvelEngine
{
/// Takes one scene at a time from its bundle to where it is initialised and switched off, for the scene manager.
class SceneLoader final : public virtual Object
{
public:
    /// What a load left behind. Even a failed one may have a root and a scene component.
    struct Outcome
    {
        Ref<Node> root;
        Ref<SceneBase> script;
        bool valid = false;
    };

    static bool IsAvailable(const std::string& sceneName);
    /// Destroys the scene's nodes and lets go of its bundle. Ends on a later frame.
    static Routine<> Unload(std::string sceneName);

    SceneLoader() { resources.SubscribeEvents(); }
    void Dispose() { resources.UnSubscribeEvents(); }

    void StartBatch(int scenesCount) { resources.StartScenesLoading(scenesCount); }
    /// From 0 to 1 over the batch.
    float Progress() const { return resources.GetLoadingProgress(current.root ? 1.0f : 0.0f); }

    /// Ends on a later frame. An exception that any code logs meanwhile makes the scene invalid.
    Routine<Outcome> Load(std::string sceneName);

    void OnBeginMarker(Component& marker);
    void OnEndMarker();

private:
    /// These throw for a scene that cannot be used.
    Routine<> Instantiate(std::string sceneName);
    Routine<> Initialize(std::string sceneName);
    bool RunOrderedInit();

    ResourceSystem::ResourceTaskAsyncLoader resources;
    Outcome current;
    bool endReported = false;
};
} // namespace OrvelEngine
