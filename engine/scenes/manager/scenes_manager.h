#pragma once

#include "engine/core/disposable.h"
#include "engine/scenes/manager/closeup_handler.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/routines/routine.h"

#include <deque>
#include <map>
#include <memory>

namespace OrvelEngine
{
class LuaScriptHelper;
class SceneLoader;

/// The scene manager. Its script, scenes_manager.lua, decides on loading screens, fades and which scenes may be
/// evicted. Loading and destroying are in scenes_manager.cpp; switching, focus and close-ups in scene_switching.cpp.
class ScenesManager : public IScenesManager, public IDisposable
{
public:
    static void Describe(Type<ScenesManager>& type);

    ScenesManager();
    ~ScenesManager() override;
    void Dispose() override;

    bool IsLoading() const override { return isLoading; }
    bool IsSwitching() const override { return !switchingTo.empty(); }
    const std::string& CurSceneName() const override { return curSceneName; }
    SceneBase* CurSceneObject() const override;
    Node* CurSceneRoot() const override;
    std::vector<std::string> LoadedScenes() const override;
    bool IsCloseup() const override { return closeup != nullptr; }
    Events::IOrvelEvent<SceneBase*>& OnSceneActivated() override { return onSceneActivated; }
    Events::IOrvelEvent<SceneBase*>& OnSceneDeactivated() override { return onSceneDeactivated; }

    SceneBase* GetSceneObject(const std::string& sceneName) const override;
    std::optional<SceneBase*> TryGetSceneObject(const std::string& sceneName) const override;
    Node* GetSceneRoot(const std::string& sceneName) const override;
    std::vector<Node*> GetActiveScenesRoots() const override;

    bool AddSceneToQueue(const std::string& sceneName) override;
    bool HasQueuedScenes() const override { return !scenesQueue.empty(); }
    void StartLoading(LoadingScreenType lsType, FinishCallback onFinish = {}) override;
    void LoadScene(const std::string& sceneName, std::optional<LoadingScreenType> lsType = {},
                   FinishCallback onFinish = {}) override;

    void SwitchScene(const std::string& sceneName, FinishCallback onFinish = {}) override;
    void SwitchSceneForward(const std::string& sceneName, FinishCallback onFinish = {}) override;
    void SwitchSceneBackward(FinishCallback onFinish = {}) override;
    void ResetSwitchScenesOrder() override { orderedScenes.clear(); }
    bool SceneSetActive(const std::string& sceneName, bool value) override;

    void SceneInitBegin(Component& helper) override;
    void SceneInitEnd(Component& helper) override;

    void RegisterCloseupHandler(const std::string& id, ICloseupHandler* closeupHandler) override;
    void SetDefaultCloseupHandler(const std::string& id) override;
    void OpenCloseup(const std::string& sceneName, FinishCallback onFinish = {},
                     CloseHandler onCloseHandler = {}) override;
    void OpenCloseup(const std::string& sceneName, const std::string& closeupId, FinishCallback onFinish,
                     CloseHandler onCloseHandler) override;
    void CloseCloseup() override;
    void ForceCloseCloseup() override;

    void DestroyScene(const std::string& sceneName, Callback<void()> onComplete = {},
                      bool unloadUnusedAssets = true) override;
    void DestroyChapterScenes() override;
    void DestroyUnusedScenes() override;
    void MarkSceneForErase(const std::string& sceneName) override;
    void DestroyMarked() override;

    void PopFromLostFocus() override;
    void PushToLostFocus() override;
    void StoreScenesState() override;
    void RestoreScenesState() override;

    /// An empty name leaves no scene current.
    virtual void SetCurScene(const std::string& sceneName);
    virtual float GetLoadingProgress() const;
    virtual bool IsSceneAvailable(const std::string& sceneName) const;

    LuaScriptHelper* LuaHelper() const { return luaHelper.get(); }
    bool Disposed() const { return disposed; }

private:
    struct SceneData
    {
        std::string sceneName;
        /// Null when the load failed before the scene's begin marker reported.
        Ref<Node> rootObject;
        Ref<SceneBase> sceneScript;
        bool autoDestroy = false;
        /// It is one of `scenesInMemory`.
        bool counted = false;
        bool valid = false;

        bool IsSwitchedOn() const;
    };

    /// Hooks may destroy a scene while its record is in use, so records are shared.
    using ScenePtr = std::shared_ptr<const SceneData>;
    using Names = std::vector<std::string>;
    struct Switch;

    ScenePtr Find(const std::string& sceneName) const;

    Routine<> LoadQueue(FinishCallback onFinish);
    Routine<bool> LoadQueuedScene(std::string sceneName);
    void EvictScenes();
    /// Destroys the scenes in order for as long as `goOn` says so, then releases unused assets once.
    void DestroyScenes(Names sceneNames, const Callback<bool()>& goOn = {});
    void Forget(const ScenePtr& scene);

    void RequestSwitch(const std::string& sceneName, FinishCallback onFinish);
    void StartNextSwitch();
    void BeginSwitch(const std::shared_ptr<Switch>& request);
    void ReadFadeSettings(Switch& request);
    void CountDown(const std::shared_ptr<Switch>& request);
    void FinishSwitch(const std::shared_ptr<Switch>& request);
    /// These log why a scene cannot be made current.
    bool CanSwitch(const std::string& sceneName) const;
    bool CanShow(const std::string& sceneName) const;
    bool CheckValid(const SceneData& scene) const;
    bool Activate(const SceneData& scene);
    bool Deactivate(const SceneData& scene);

    ICloseupHandler* FindCloseupHandler(const std::string& id) const;
    void OpenCloseupWith(const std::string& sceneName, Ref<ICloseupHandler> handler, FinishCallback onFinish,
                         CloseHandler onCloseHandler);
    bool CanOpenCloseup(const std::string& sceneName) const;
    bool ShowCloseup(const std::string& sceneName, ICloseupHandler& handler, CloseHandler onCloseHandler);
    void CloseOpenCloseup();
    void ReleaseCloseupHandler();

    std::shared_ptr<LuaScriptHelper> luaHelper;
    std::unique_ptr<SceneLoader> loader;
    Events::OrvelEvent<SceneBase*> onSceneActivated;
    Events::OrvelEvent<SceneBase*> onSceneDeactivated;
    bool isLoading = false;
    /// The chapter that the scenes being loaded belong to has been destroyed.
    bool loadAbandoned = false;
    bool disposed = false;

    /// In the order of loading.
    std::vector<ScenePtr> scenesList;
    Names scenesQueue;
    int scenesInMemoryMax = 0;
    int scenesInMemory = 0;
    /// The auto-destroy scenes, least recently activated first.
    Names scenesRemoveOrderList;
    Names toDestroyList;
    Names chapterScenes;
    Names storedActiveScenes;

    std::string curSceneName;
    /// The switch history; the last is the newest.
    Names orderedScenes;
    std::deque<std::shared_ptr<Switch>> waitingSwitches;
    bool switching = false;
    /// The scene of the switch under way, from the start of its load and fade until it is shown or refused; a load
    /// meanwhile does not evict it.
    std::string switchingTo;
    std::vector<Names> lostFocusStack;

    std::map<std::string, Ref<ICloseupHandler>> closeupHandlers;
    Ref<ICloseupHandler> defCloseupHandler;
    Ref<ICloseupHandler> closeup;
    CloseHandler onCloseCloseup;
    std::string prevSceneName;
};
} // namespace OrvelEngine
