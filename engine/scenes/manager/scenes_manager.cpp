/*
 * Loads queued scenes one after another, keeps a record of each, and destroys them on request or
 * to stay within a memory limit. A load passes from LoadScene or StartLoading into the LoadQueue
 * routine, which awaits LoadQueuedScene for one name at a time and reports a single result for the
 * batch. The destroying methods meet in DestroyScene, which switches the scene off, starts an
 * asynchronous unload and drops the record at once through Forget. Scene hooks run in the middle
 * of this and may change the lists, so the code works on copies of names and looks records up
 * again. The Lua script supplies the memory limit, the loading screen type and the auto-destroy
 * choice.
 */
#include "engine/scenes/manager/scenes_manager.h"

#include "engine/core/app_global.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/multiple_events_handler.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/diagnostics/memory_info.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/manager/closeup_handler.h"
#include "engine/scenes/manager/scene_loader.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_file_system.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/app/application.h"
#include "platform/graphics/texture.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <ranges>

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("ScenesManager");
constexpr int DefaultScenesInMemory = 2;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::find(names, name) != names.end();
}

ILoadingScreen* CurrentLoadingScreen()
{
    const auto* provider = Container::TryGet<ILoadingScreenProvider>();
    return provider ? provider->Current() : nullptr;
}

// The steps run in this order so that the last one can also hand back what the first two have
// freed.
void ReleaseUnusedAssets()
{
    // Assets go with their last holder; only bundles stay open without one.
    ResourceSystem::AssetBundlesManager::Instance().UnloadUnusedBundles();
    // The small pictures that stay move onto a smaller page where they fit.
    Platform::Texture::CompactSharedPages();
    // A scene's pictures, nodes and scripts leave holes among what stays, which the allocator would keep from the
    // system for the next scene.
    Platform::Application::ReturnFreeMemory();
}

// The name is taken by value because the routine outlives the call: DestroyScene drops the scene's
// record right after starting it. The completion comes last, after any asset release.
Routine<> UnloadScene(std::string sceneName, Callback<void()> onComplete, bool unloadUnusedAssets)
{
    co_await SceneLoader::Unload(sceneName);
    if (unloadUnusedAssets)
    {
        ReleaseUnusedAssets();
    }
    onComplete();
}
} // namespace

void IScenesManager::Describe(Type<IScenesManager>& type)
{
    using Self = IScenesManager;
    using Name = const std::string&;
    type.Property("IsLoading", &Self::IsLoading)
        .Property("IsSwitching", &Self::IsSwitching)
        .Property("CurSceneName", &Self::CurSceneName)
        .Property("CurSceneObject", &Self::CurSceneObject)
        .Property("CurSceneRoot", &Self::CurSceneRoot)
        .Property("LoadedScenes", &Self::LoadedScenes)
        .Property("IsCloseup", &Self::IsCloseup)
        .Property("OnSceneActivated", &Self::OnSceneActivated)
        .Property("OnSceneDeactivated", &Self::OnSceneDeactivated)
        .Method("GetSceneObject", &Self::GetSceneObject)
        .Method("TryGetSceneObject",
                [](Self& self, Name name) {
                    // A script gets two results, so it can tell a scene that is not loaded (false
                    // and null) from a loaded one without a script object (true and null).
                    return VarArgs{self.TryGetSceneObject(name).has_value(), self.GetSceneObject(name)};
                })
        .Method("GetSceneRoot", &Self::GetSceneRoot)
        .Method("GetActiveScenesRoots", &Self::GetActiveScenesRoots)
        .Method("AddSceneToQueue", &Self::AddSceneToQueue)
        .Method("StartLoading", &Self::StartLoading)
        .Method("LoadScene", &Self::LoadScene)
        .Method("SwitchScene", &Self::SwitchScene)
        .Method("SwitchSceneForward", &Self::SwitchSceneForward)
        .Method("SwitchSceneBackward", &Self::SwitchSceneBackward)
        .Method("ResetSwitchScenesOrder", &Self::ResetSwitchScenesOrder)
        .Method("SceneSetActive", &Self::SceneSetActive)
        .Method("RegisterCloseupHandler", &Self::RegisterCloseupHandler)
        .Method("SetDefaultCloseupHandler", &Self::SetDefaultCloseupHandler)
        .Method("OpenCloseup", static_cast<void (Self::*)(Name, FinishCallback, CloseHandler)>(&Self::OpenCloseup))
        .Method("OpenCloseup",
                static_cast<void (Self::*)(Name, Name, FinishCallback, CloseHandler)>(&Self::OpenCloseup))
        .Method("CloseCloseup", &Self::CloseCloseup)
        .Method("ForceCloseCloseup", &Self::ForceCloseCloseup)
        .Method("DestroyScene", &Self::DestroyScene, {nullptr, true})
        .Method("DestroyChapterScenes", &Self::DestroyChapterScenes)
        .Method("DestroyUnusedScenes", &Self::DestroyUnusedScenes)
        .Method("MarkSceneForErase", &Self::MarkSceneForErase)
        .Method("DestroyMarked", &Self::DestroyMarked)
        .Method("PopFromLostFocus", &Self::PopFromLostFocus)
        .Method("PushToLostFocus", &Self::PushToLostFocus)
        .Method("StoreScenesState", &Self::StoreScenesState)
        .Method("RestoreScenesState", &Self::RestoreScenesState);
}

void ScenesManager::Describe(Type<ScenesManager>& type)
{
    type.Base<IScenesManager>()
        .Property("LuaHelper", &ScenesManager::LuaHelper)
        .Method("SetCurScene", &ScenesManager::SetCurScene)
        .Method("GetLoadingProgress", &ScenesManager::GetLoadingProgress)
        .Method("IsSceneAvailable", &ScenesManager::IsSceneAvailable);
}

// A scene whose load produced no root counts as switched off, so eviction and DestroyUnusedScenes
// may take it.
bool ScenesManager::SceneData::IsSwitchedOn() const
{
    return rootObject && rootObject->ActiveSelf();
}

// The helper is created with or without the script file, so later calls need no null check on it.
// A limit that is missing or not an integer falls back to DefaultScenesInMemory.
ScenesManager::ScenesManager() : loader(std::make_unique<SceneLoader>())
{
    const std::string scriptPath = Utils::PathCombine(AppPaths::LuaScripts(), "scenes_manager.lua");
    if (Container::Get<ILuaFileSystem>()->FileExists(scriptPath))
    {
        luaHelper = std::make_shared<LuaScriptHelper>(scriptPath, this);
    }
    else
    {
        luaHelper = std::make_shared<LuaScriptHelper>(this);
        Logger.Warning("'scenes_manager.lua' does not exist!");
    }
    const Value limit = luaHelper->GetGlobal("MaxScenesInMemory");
    scenesInMemoryMax = limit.IfInteger() ? static_cast<int>(*limit.IfInteger()) : DefaultScenesInMemory;
}

// Defined here because the header only forward-declares SceneLoader, and destroying a unique_ptr
// needs the complete type.
ScenesManager::~ScenesManager() = default;

void ScenesManager::Dispose()
{
    // The flag is set as it is tested, so a repeated or nested call does nothing.
    if (!std::exchange(disposed, true))
    {
        loader->Dispose();
        luaHelper->Dispose();
    }
}

// Returns a shared record, or null for a name that is not loaded. Holding the result keeps the
// record readable after Forget has removed it from the list.
ScenesManager::ScenePtr ScenesManager::Find(const std::string& sceneName) const
{
    const auto found = std::ranges::find(scenesList, sceneName, &SceneData::sceneName);
    return found == scenesList.end() ? nullptr : *found;
}

SceneBase* ScenesManager::CurSceneObject() const
{
    return GetSceneObject(curSceneName);
}

Node* ScenesManager::CurSceneRoot() const
{
    return GetSceneRoot(curSceneName);
}

// The names are copied in loading order, so a caller may destroy scenes while going through them.
// Scenes that loaded with errors are included.
std::vector<std::string> ScenesManager::LoadedScenes() const
{
    const auto names = scenesList | std::views::transform(&SceneData::sceneName);
    return {names.begin(), names.end()};
}

SceneBase* ScenesManager::GetSceneObject(const std::string& sceneName) const
{
    return TryGetSceneObject(sceneName).value_or(nullptr);
}

// An empty optional means there is no record; an optional holding null means the scene is recorded
// but has no script object. GetSceneObject folds both into null.
std::optional<SceneBase*> ScenesManager::TryGetSceneObject(const std::string& sceneName) const
{
    const ScenePtr scene = Find(sceneName);
    return scene ? std::optional(scene->sceneScript.Get()) : std::nullopt;
}

Node* ScenesManager::GetSceneRoot(const std::string& sceneName) const
{
    const ScenePtr scene = Find(sceneName);
    return scene ? scene->rootObject.Get() : nullptr;
}

std::vector<Node*> ScenesManager::GetActiveScenesRoots() const
{
    std::vector<Node*> roots;
    for (const ScenePtr& scene : scenesList)
    {
        if (scene->IsSwitchedOn())
        {
            roots.push_back(scene->rootObject);
        }
    }
    return roots;
}

bool ScenesManager::IsSceneAvailable(const std::string& sceneName) const
{
    return SceneLoader::IsAvailable(sceneName);
}

float ScenesManager::GetLoadingProgress() const
{
    return loader->Progress();
}

bool ScenesManager::AddSceneToQueue(const std::string& sceneName)
{
    // LoadQueue walks scenesQueue across frames by reference, and adding a name meanwhile could
    // move the strings under it.
    if (isLoading)
    {
        Logger.Error("Couldn't add scene '" + sceneName + "' to the queue because loading in progress.");
        return false;
    }
    if (Contains(scenesQueue, sceneName))
    {
        Logger.Warning("Scene '" + sceneName + "' already in the queue! ");
        return false;
    }
    if (!IsSceneAvailable(sceneName))
    {
        Logger.Error("Scene '" + sceneName + "' does not exist!");
        return false;
    }
    // A scene that is already loaded is not queued, yet the answer is still true. True therefore
    // does not promise that the queue holds anything.
    if (!Find(sceneName))
    {
        scenesQueue.push_back(sceneName);
    }
    return true;
}

void ScenesManager::LoadScene(const std::string& sceneName, std::optional<LoadingScreenType> lsType,
                              FinishCallback onFinish)
{
    // A recorded scene finishes at once, before the script is asked and without a loading screen.
    if (Find(sceneName))
    {
        onFinish(true);
        return;
    }
    if (!lsType)
    {
        // Taken as a plain value, because the script may answer with the enumeration or with its number.
        const auto answer = luaHelper->CallFunction<Value>("extern_GetLoadingScreenType", sceneName);
        // Both an absent answer and one that does not convert end up as None, so lsType is set
        // before it is dereferenced below.
        lsType = answer.value_or(Value()).GetOr(LoadingScreenType::None);
    }
    if (AddSceneToQueue(sceneName))
    {
        StartLoading(*lsType, std::move(onFinish));
    }
    else
    {
        onFinish(false);
    }
}

void ScenesManager::StartLoading(LoadingScreenType lsType, FinishCallback onFinish)
{
    if (isLoading)
    {
        Logger.Error("Loading is already in progress. Can't start new one!");
        return;
    }
    if (scenesQueue.empty())
    {
        Logger.Error("Scenes queue is empty. Nothing to load!");
        return;
    }
    if (ILoadingScreen* screen = CurrentLoadingScreen())
    {
        const Callback<float()> progress(this, &ScenesManager::GetLoadingProgress);
        // Only the Progress type receives the callback that polls the loader; other types get
        // null.
        screen->Show(lsType, lsType == LoadingScreenType::Progress ? progress : nullptr);
    }
    RoutineStarter::StartRoutine(LoadQueue(std::move(onFinish)));
}

// Loads the queue in order and reports once. One faulty scene makes the result false but does not
// stop the others; only an abandoned load ends the batch early.
Routine<> ScenesManager::LoadQueue(FinishCallback onFinish)
{
    isLoading = true;
    AppGlobal::UserControlsPushState();
    AppGlobal::SetUserControlsEnabled(false);
    const Stopwatch stopwatch = Stopwatch::StartNew();
    loader->StartBatch(static_cast<int>(scenesQueue.size()));
    LuaAppScriptReflection::CallHook("extern_StartScenesLoading");

    bool result = true;
    for (const std::string& sceneName : scenesQueue)
    {
        const bool valid = co_await LoadQueuedScene(sceneName);
        result = result && valid;
        // The flag is read and cleared together so that it cannot affect the next batch.
        // DestroyChapterScenes could not destroy this scene while it had no record, so that is
        // done here, and the rest of the queue is dropped.
        if (std::exchange(loadAbandoned, false))
        {
            // Kept, it would outlive its chapter without that chapter's script and stored values.
            DestroyScene(sceneName, {}, true);
            result = false;
            break;
        }
    }

    // The loading flag and the queue are reset before onFinish runs, so the callback can queue and
    // start another load without being refused or having its names cleared.
    isLoading = false;
    scenesQueue.clear();
    AppGlobal::UserControlsPopState();
    // Looked up again because frames have passed since StartLoading showed a screen.
    if (ILoadingScreen* screen = CurrentLoadingScreen())
    {
        screen->Hide();
    }
    onFinish(result);
    LuaAppScriptReflection::CallHook("extern_FinishScenesLoading", static_cast<float>(stopwatch.ElapsedSeconds()));
}

Routine<bool> ScenesManager::LoadQueuedScene(std::string sceneName)
{
    Logger.Info("Start loading scene '" + sceneName + "'");
    const auto* chapters = Container::TryGet<Chapters::IChaptersManager>();
    // The name joins the chapter before its load begins. DestroyChapterScenes recognises a load
    // under way by a last name that has no record yet.
    if (chapters && chapters->IsChapterLoaded())
    {
        chapterScenes.push_back(sceneName);
    }
    // Without an answer from the script the scene is not auto-destroy, so it neither takes a place
    // under the limit nor gets evicted.
    const bool autoDestroy = luaHelper->CallFunction<bool>("extern_IsAutoDestroy", sceneName).value_or(false);
    if (autoDestroy)
    {
        EvictScenes();
    }

    const SceneLoader::Outcome loaded = co_await loader->Load(sceneName);

    // Only an auto-destroy scene with a root takes a place. The decision is stored in the record
    // so that Forget subtracts exactly what was added here, whatever becomes of the root later.
    const bool counted = autoDestroy && loaded.root;
    scenesInMemory += counted ? 1 : 0;
    // A scene with errors is recorded too, so it can still be found and destroyed.
    scenesList.push_back(std::make_shared<SceneData>(
        SceneData{sceneName, loaded.root, loaded.script, autoDestroy, counted, loaded.valid}));
    if (autoDestroy)
    {
        scenesRemoveOrderList.push_back(sceneName);
    }

    Logger.Info("Scene '" + sceneName +
                (loaded.valid ? "' is successfully loaded and initialized" : "' is loaded with errors!"));
    if (const auto used = Memory::MemoryInfo::TryGetUsedMemory())
    {
        Logger.Info("Used memory: " + Memory::MemoryInfo::GetFormattedStr(*used));
    }
    co_return loaded.valid;
}

void ScenesManager::SceneInitBegin(Component& helper)
{
    loader->OnBeginMarker(helper);
}

void ScenesManager::SceneInitEnd(Component&)
{
    loader->OnEndMarker();
}

// Makes room for one more scene, starting with the least recently activated. With a limit of 2 and
// 2 counted scenes, the first destruction lowers the count to 1, 1 >= 2 fails, and the rest stay;
// the new scene brings it back to 2. Scenes that are switched on or being switched to are spared,
// so the count can exceed the limit.
void ScenesManager::EvictScenes()
{
    Names switchedOff = scenesRemoveOrderList;
    std::erase_if(switchedOff, [this](const std::string& sceneName) {
        // Find cannot return null here, because Forget removes a name from this list together with
        // its record.
        return sceneName == switchingTo || Find(sceneName)->IsSwitchedOn();
    });
    // The condition is asked again before each scene. This works because DestroyScene lowers the
    // count immediately, without waiting for the unload.
    DestroyScenes(switchedOff, {this, [this] { return scenesInMemory >= scenesInMemoryMax; }});
}

void ScenesManager::DestroyScenes(Names sceneNames, const Callback<bool()>& goOn)
{
    // Completions come on a later frame, so all are handed out before the first can arrive.
    const MultipleEventsHandler unloads(&ReleaseUnusedAssets);
    for (const std::string& sceneName : sceneNames)
    {
        // An earlier scene's hooks may have destroyed this one. The check comes before AddEvent
        // because DestroyScene returns for an unknown name without calling the completion it was
        // given.
        if (Find(sceneName) && (!goOn || goOn()))
        {
            DestroyScene(sceneName, unloads.AddEvent(), false);
        }
    }
}

void ScenesManager::DestroyScene(const std::string& sceneName, Callback<void()> onComplete, bool unloadUnusedAssets)
{
    // This pointer keeps the record alive to the end. The code below reads the name from it, since
    // sceneName may refer to a string in a list that the hooks change.
    const ScenePtr scene = Find(sceneName);
    if (!scene)
    {
        return;
    }
    if (IsCloseup() && scene->sceneName == curSceneName)
    {
        CloseCloseup();
        // CloseCloseup may leave the close-up open, and the scene beneath it is about to go, so
        // closing is then forced.
        if (IsCloseup())
        {
            ForceCloseCloseup();
        }
    }
    // Compared afresh, because closing the close-up may have changed the current scene.
    if (scene->sceneName == curSceneName)
    {
        SetCurScene({});
    }
    if (scene->sceneScript)
    {
        Guarded([&] { scene->sceneScript->OnFocusLostBase(); });
        Guarded([&] { scene->sceneScript->OnDeactivateBase(); });
    }
    if (scene->rootObject)
    {
        scene->rootObject->SetActive(false);
    }

    // Records are compared by pointer, so a newer record under the same name is not mistaken for
    // this one.
    if (Find(scene->sceneName) != scene)
    {
        // One of the hooks has destroyed it.
        onComplete();
        return;
    }
    if (auto* locale = LocaleManager::Instance())
    {
        locale->DeleteSceneStrings(scene->sceneName);
    }
    // Not on the RoutineStarter: a soft restart stops its routines while unloads are still under way.
    StartRoutine(this, UnloadScene(scene->sceneName, std::move(onComplete), unloadUnusedAssets));
    Forget(scene);
}

// Removes every trace of the scene from the lists below, which lets other methods assume that
// their names have records. The argument must not refer to an element of scenesList, because the
// first erase would change it while it is still needed.
void ScenesManager::Forget(const ScenePtr& scene)
{
    std::erase(scenesList, scene);
    scenesInMemory -= scene->counted ? 1 : 0;
    for (Names* names : {&chapterScenes, &storedActiveScenes, &scenesRemoveOrderList, &toDestroyList})
    {
        std::erase(*names, scene->sceneName);
    }
    for (Names& entry : lostFocusStack)
    {
        std::erase(entry, scene->sceneName);
    }
}

// Ends any close-up first, then destroys the chapter's recorded scenes. One still loading is left
// to LoadQueue, which is told through loadAbandoned.
void ScenesManager::DestroyChapterScenes()
{
    const bool wasCloseup = IsCloseup();
    if (wasCloseup)
    {
        ReleaseCloseupHandler();
    }
    prevSceneName.clear();
    // A scene joins the list as its load begins, and is recorded when that ends.
    loadAbandoned = loadAbandoned || (!chapterScenes.empty() && !Find(chapterScenes.back()));
    // The member is emptied first, so a second call during the same load finds no names. That is
    // why the flag above keeps an earlier true instead of being overwritten.
    DestroyScenes(std::exchange(chapterScenes, {}));
    if (wasCloseup)
    {
        PopFromLostFocus();
    }
}

void ScenesManager::DestroyUnusedScenes()
{
    // Names are collected first, because destroying a scene removes its record from the list being
    // walked.
    Names unused;
    for (const ScenePtr& scene : scenesList)
    {
        if (scene->autoDestroy && !scene->IsSwitchedOn())
        {
            unused.push_back(scene->sceneName);
        }
    }
    DestroyScenes(std::move(unused));
}

void ScenesManager::MarkSceneForErase(const std::string& sceneName)
{
    if (Find(sceneName) && !Contains(toDestroyList, sceneName))
    {
        toDestroyList.push_back(sceneName);
    }
}

void ScenesManager::DestroyMarked()
{
    // Passed as a copy, since Forget erases each destroyed name from toDestroyList during the
    // loop. The marks disappear with their scenes.
    DestroyScenes(toDestroyList);
}

// Remembers which scenes are switched on. Forget also erases from this list, so a scene destroyed
// and loaded again before the restore comes back switched off.
void ScenesManager::StoreScenesState()
{
    storedActiveScenes = LoadedScenes();
    std::erase_if(storedActiveScenes, [this](const std::string& name) { return !Find(name)->IsSwitchedOn(); });
}

void ScenesManager::RestoreScenesState()
{
    // Goes through a snapshot and checks each name again, because activating one scene may destroy
    // another. A scene loaded since the store is switched off: with A stored and A and B loaded, A
    // goes on and B off.
    for (const std::string& sceneName : LoadedScenes())
    {
        if (Find(sceneName))
        {
            SceneSetActive(sceneName, Contains(storedActiveScenes, sceneName));
        }
    }
}
} // namespace OrvelEngine
