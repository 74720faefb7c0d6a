#pragma once

#include "engine/core/events.h"
#include "engine/scenes/switching/loading_screen.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform
{
class Component;
class Node;
} // namespace Platform

namespace OrvelEngine
{
class ICloseupHandler;
class SceneBase;

/// Loads, switches and unloads the content scenes that live beside the first scene. A loaded scene stays switched off
/// until it is activated; one active scene is the current one, which the player looks at.
class IScenesManager : public virtual Object
{
public:
    using FinishCallback = Callback<void(bool success)>;
    /// Asked before a close-up closes. Its answer counts only when the closing is not forced.
    using CloseHandler = Callback<bool(bool forced)>;

    static void Describe(Type<IScenesManager>& type);

    virtual bool IsLoading() const = 0;
    /// True while a switch loads its scene or fades the screen, until the scene is shown or refused. The scene that
    /// is current then is about to go, so nothing should open over it.
    virtual bool IsSwitching() const = 0;
    /// Empty when there is no current scene.
    virtual const std::string& CurSceneName() const = 0;
    virtual SceneBase* CurSceneObject() const = 0;
    virtual Node* CurSceneRoot() const = 0;
    /// In the order of loading.
    virtual std::vector<std::string> LoadedScenes() const = 0;
    virtual bool IsCloseup() const = 0;
    virtual Events::IOrvelEvent<SceneBase*>& OnSceneActivated() = 0;
    virtual Events::IOrvelEvent<SceneBase*>& OnSceneDeactivated() = 0;

    virtual SceneBase* GetSceneObject(const std::string& sceneName) const = 0;
    /// Nothing when the scene is not loaded; null when it is loaded but has no scene component.
    virtual std::optional<SceneBase*> TryGetSceneObject(const std::string& sceneName) const = 0;
    virtual Node* GetSceneRoot(const std::string& sceneName) const = 0;
    virtual std::vector<Node*> GetActiveScenesRoots() const = 0;

    /// True also for a scene that is loaded already, which is not queued.
    virtual bool AddSceneToQueue(const std::string& sceneName) = 0;
    virtual bool HasQueuedScenes() const = 0;
    /// Loads the queue. During another load, or with an empty queue, it logs an error and never calls `onFinish`.
    virtual void StartLoading(LoadingScreenType lsType, FinishCallback onFinish = {}) = 0;
    /// Without a type, the manager's script chooses the loading screen.
    virtual void LoadScene(const std::string& sceneName, std::optional<LoadingScreenType> lsType = {},
                           FinishCallback onFinish = {}) = 0;

    /// Makes a scene current, loading it when needed, and forgets the switch history. A switch asked for while
    /// another is under way starts when that one has reported.
    virtual void SwitchScene(const std::string& sceneName, FinishCallback onFinish = {}) = 0;
    /// Remembers the current scene for SwitchSceneBackward. Does nothing at all without a current scene.
    virtual void SwitchSceneForward(const std::string& sceneName, FinishCallback onFinish = {}) = 0;
    virtual void SwitchSceneBackward(FinishCallback onFinish = {}) = 0;
    virtual void ResetSwitchScenesOrder() = 0;
    /// Switches a loaded scene on or off, with its hooks, without making it current.
    virtual bool SceneSetActive(const std::string& sceneName, bool value) = 0;

    /// For the two markers on a scene's root.
    virtual void SceneInitBegin(Component& helper) = 0;
    virtual void SceneInitEnd(Component& helper) = 0;

    /// The first handler becomes the default. Throws for a null handler and for an id that is taken.
    virtual void RegisterCloseupHandler(const std::string& id, ICloseupHandler* closeupHandler) = 0;
    virtual void SetDefaultCloseupHandler(const std::string& id) = 0;
    /// Shows a scene over the current one, which stays on but loses the focus.
    virtual void OpenCloseup(const std::string& sceneName, FinishCallback onFinish = {},
                             CloseHandler onCloseHandler = {}) = 0;
    virtual void OpenCloseup(const std::string& sceneName, const std::string& closeupId, FinishCallback onFinish,
                             CloseHandler onCloseHandler) = 0;
    virtual void CloseCloseup() = 0;
    virtual void ForceCloseCloseup() = 0;

    /// The name is forgotten at once; `onComplete` runs after the unload, and never for an unknown name.
    virtual void DestroyScene(const std::string& sceneName, Callback<void()> onComplete = {},
                              bool unloadUnusedAssets = true) = 0;
    virtual void DestroyChapterScenes() = 0;
    /// Destroys the auto-destroy scenes that are switched off.
    virtual void DestroyUnusedScenes() = 0;
    virtual void MarkSceneForErase(const std::string& sceneName) = 0;
    virtual void DestroyMarked() = 0;

    /// Each push takes the focus from the scenes that have it; the matching pop gives it back.
    virtual void PopFromLostFocus() = 0;
    virtual void PushToLostFocus() = 0;

    /// Remembers which scenes are switched on, and goes back to that.
    virtual void StoreScenesState() = 0;
    virtual void RestoreScenesState() = 0;
};
} // namespace OrvelEngine
