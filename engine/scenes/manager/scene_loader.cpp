/*
 * Builds a scene from a bundle or a builtin template, initialises it and hands back its root and
 * script with the root switched off. Load runs Instantiate and then Initialize, while the scene's
 * markers call OnBeginMarker and OnEndMarker; both sides meet in `current` and `endReported`. The
 * begin marker must have reported before Initialize, the end marker while Initialize has the root
 * on. Exceptions from either step end in Load as an invalid outcome. One `current` serves the
 * whole loader, so two loads must not overlap.
 */
#include "engine/scenes/manager/scene_loader.h"

#include "engine/core/logger.h"
#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/builtin_assets.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scenes/manager/selection_sort.h"
#include "platform/objects/frame.h"
#include "platform/objects/template.h"
#include "platform/objects/waits.h"

#include <atomic>

namespace OrvelEngine
{
using ResourceSystem::AssetBundlesManager;
using ResourceSystem::BuiltinAssets;

namespace
{
const ConsoleLogger Logger("ScenesManager");

std::string BuiltinPath(const std::string& sceneName)
{
    return "scenes/" + sceneName;
}

/// Notices every exception that is logged while it exists.
class ExceptionWatch
{
public:
    ExceptionWatch()
        : listener(Console::AddListener([this](const LogEntry& entry) {
              if (entry.type == LogType::Exception)
              {
                  seen = true;
              }
          }))
    {
    }

    // The listener holds `this`, so a copy would not be the object it reports to.
    ExceptionWatch(const ExceptionWatch&) = delete;
    ~ExceptionWatch() { Console::RemoveListener(listener); }

    bool Seen() const { return seen; }

private:
    std::atomic<bool> seen = false;
    Console::ListenerId listener;
};

// Works by name, as a scene that failed before its begin marker has given no root. A scene that
// isn't there is passed over.
void SwitchOffRoots(const std::string& sceneName)
{
    if (const Scene* scene = Scenes::Find(sceneName))
    {
        for (Node* root : scene->Roots())
        {
            root->SetActive(false);
        }
    }
}
} // namespace

bool SceneLoader::IsAvailable(const std::string& sceneName)
{
    return BuiltinAssets::Has(BuiltinPath(sceneName)) || AssetBundlesManager::Instance().GetScenePathByName(sceneName);
}

Routine<> SceneLoader::Unload(std::string sceneName)
{
    if (Scene* scene = Scenes::Find(sceneName))
    {
        Scenes::UnloadAsync(*scene);
    }
    // Nodes are freed at the end of the frame.
    co_await NextFrame();
    // A builtin scene has no bundle path and nothing to let go of here.
    if (AssetBundlesManager::Instance().TryGetScenePathByName(sceneName))
    {
        AssetBundlesManager::Instance().UnloadSceneBundleBySceneName(sceneName);
    }
}

Routine<SceneLoader::Outcome> SceneLoader::Load(std::string sceneName)
{
    const ExceptionWatch exceptions;
    current = {.valid = true};
    endReported = false;
    resources.BeginSceneLoading();
    try
    {
        co_await Instantiate(sceneName);
        co_await Initialize(sceneName);
    }
    catch (const std::exception& exception)
    {
        current.valid = false;
        Logger.Error(exception);
        SwitchOffRoots(sceneName);
    }
    // Reached after a failure too, so each BeginSceneLoading gets its end.
    resources.FinishSceneLoading();

    if (current.root && current.root->Parent())
    {
        Logger.Error("'ScenesManagerHelperEnd' of scene '" + sceneName + "' must be on the scene's root object!");
    }
    current.valid = current.valid && !exceptions.Seen();
    // Leaves `current` empty, so an end marker that reports later finds no root and is ignored.
    co_return std::exchange(current, {});
}

Routine<> SceneLoader::Instantiate(std::string sceneName)
{
    auto& bundles = AssetBundlesManager::Instance();
    const std::optional<std::string> path = bundles.TryGetScenePathByName(sceneName);
    std::shared_ptr<const Template> content;
    bool parsedAside = false;
    if (!path)
    {
        content = BuiltinAssets::LoadTemplate(BuiltinPath(sceneName));
    }
    else if (const auto bundle = co_await bundles.LoadSceneBundleAsync(*path))
    {
        // Tells whether the asset came back in the frame it was asked for: asked in frame 100 and
        // resumed in 101, it was parsed aside.
        const std::int64_t asked = Time::FrameCount();
        content = co_await bundle->LoadAssetAsync<Template>(*path);
        parsedAside = Time::FrameCount() != asked;
    }

    // Null content also covers a bundle that didn't load. The wait keeps a failed load from ending
    // in the frame it began.
    if (!content)
    {
        co_await NextFrame();
        throw std::runtime_error("Scene '" + sceneName + "' couldn't be read from its bundle!");
    }
    if (parsedAside)
    {
        // Parsed on a worker over the frame before, it is built now, in the frame where it would have been built had
        // it been parsed at once.
        Scenes::Load(*content, sceneName, *path);
    }
    else
    {
        co_await Scenes::LoadAsync(content, sceneName, path.value_or(""));
    }
    if (resources.HasAsyncLoading())
    {
        co_await resources.LoadSceneResources();
    }
}

Routine<> SceneLoader::Initialize(std::string sceneName)
{
    if (!current.root)
    {
        throw std::runtime_error("Scene '" + sceneName +
                                 "' doesn't have 'ScenesManagerHelperBegin' script or it works wrong!");
    }
    if (const auto folder = TextUtils::ExtractDirectory(current.root->GetScene().Path()))
    {
        LocaleManager::Instance()->LoadSceneStrings(sceneName, *folder);
    }
    // Runs while the root is off. A failure is thrown only at the end, so that the scene's start
    // and its OnInit still happen.
    const bool initialized = RunOrderedInit();

    // Switched on after one frame is drawn and off again as the next one starts, the scene is never seen half made.
    co_await EndOfFrame();
    current.root->SetActive(true);
    co_await NextFrame();

    // Without an end marker nothing here has switched the root off again; the throw lets Load do
    // it.
    if (!endReported)
    {
        throw std::runtime_error("Scene '" + sceneName + "' doesn't have 'ScenesManagerHelperEnd' script!");
    }
    if (!initialized)
    {
        throw std::runtime_error("Scene '" + sceneName + "' has not initialized objects!");
    }
}

bool SceneLoader::RunOrderedInit()
{
    std::vector<IComponentInitOrder*> components = current.root->GetComponentsInChildren<IComponentInitOrder>();
    SelectionSortByOrder(components, [](const IComponentInitOrder* component) { return component->Order(); });

    bool succeeded = true;
    // One component that throws doesn't keep the others from their turn, but the scene ends as
    // unusable.
    for (IComponentInitOrder* component : components)
    {
        try
        {
            component->OrderedInit();
        }
        catch (const std::exception& exception)
        {
            Logger.Error(exception);
            succeeded = false;
        }
    }
    return succeeded;
}

void SceneLoader::OnBeginMarker(Component& marker)
{
    current.root = &marker.GetNode();
    resources.ExecuteAsyncLoading(marker);
}

void SceneLoader::OnEndMarker()
{
    if (!current.root)
    {
        return;
    }
    current.script = current.root->GetComponent<SceneBase>();
    try
    {
        if (current.script)
        {
            current.script->OnInit();
        }
    }
    catch (const std::exception& exception)
    {
        current.valid = false;
        Logger.Error(exception);
    }
    // The root goes off after OnInit even if that threw, and the report counts as made, so the
    // error is the logged one and not a missing marker.
    current.root->SetActive(false);
    endReported = true;
}
} // namespace OrvelEngine
