/*
 * Changes the scene on show, either by a full switch or by a close-up over the current scene.
 * Switches wait in a queue: BeginSwitch starts the load and perhaps a fade-in, CountDown waits for
 * both, and FinishSwitch swaps the scenes before the next one begins. A close-up is loaded, set up
 * by ShowCloseup and undone by CloseOpenCloseup, which brings back the former scene and its focus.
 * Both ways go through SceneSetActive and keep `curSceneName`. Since the state can change during a
 * load, what was checked before it is checked again after it.
 */
#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/base/scene_tools.h"
#include "engine/scenes/manager/closeup_handler.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/manager/scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/text/maps.h"

namespace OrvelEngine
{
using CameraTools::CameraManager;

namespace
{
const ConsoleLogger Logger("ScenesManager");
constexpr float DefaultFadeTime = 0.2f;
} // namespace

/// One switch. The load and the fade-in run side by side, and whichever ends last finishes it.
struct ScenesManager::Switch
{
    std::string target;
    FinishCallback onFinish;
    bool fade = false;
    float fadeTime = 0;
    Color fadeColor = Color::Black();
    /// The screen was faded in and the player's controls switched off.
    bool covered = false;
    bool loadFailed = false;
    // Own step, load and fade-in that haven't ended yet. A covered switch whose scene is ready at
    // once goes 2, 1 for the load, 2 as the fade-in is added, 1 for the own step and 0 when the
    // fade-in ends.
    int pendingSteps = 0;
};

void ScenesManager::SetCurScene(const std::string& sceneName)
{
    curSceneName = Find(sceneName) ? sceneName : std::string();
}

bool ScenesManager::SceneSetActive(const std::string& sceneName, bool value)
{
    if (sceneName.empty())
    {
        return false;
    }
    // The scene is looked up before anything changes, as `sceneName` can be a reference to
    // `curSceneName`, which Deactivate clears.
    const ScenePtr scene = Find(sceneName);
    if (!scene)
    {
        Logger.Error("There is no scene with name '" + sceneName + "'!");
        return false;
    }
    if (value && !CheckValid(*scene))
    {
        return false;
    }
    if (scene->IsSwitchedOn() == value)
    {
        return true;
    }
    return value ? Activate(*scene) : Deactivate(*scene);
}

bool ScenesManager::CheckValid(const SceneData& scene) const
{
    if (!scene.valid)
    {
        Logger.Warning(scene.rootObject
                           ? "Attemp to activate scene with initialization errors '" + scene.sceneName + "'!"
                           : "Scene '" + scene.sceneName + "' wasn't loaded!");
    }
    return scene.valid;
}

bool ScenesManager::Activate(const SceneData& scene)
{
    try
    {
        scene.rootObject->SetActive(true);
        if (scene.sceneScript)
        {
            scene.sceneScript->OnActivateBase();
            onSceneActivated.Invoke(scene.sceneScript);
        }
        // A listed scene moves to the end, and one not listed isn't added: with a, b, c in the
        // list, activating a gives b, c, a.
        if (std::erase(scenesRemoveOrderList, scene.sceneName) > 0)
        {
            scenesRemoveOrderList.push_back(scene.sceneName);
        }
        return true;
    }
    catch (const std::exception& exception)
    {
        Logger.Error(exception);
    }
    // Left marked as active, the scene would skip its hooks the next time it is switched on.
    Deactivate(scene);
    return false;
}

bool ScenesManager::Deactivate(const SceneData& scene)
{
    bool succeeded = true;
    // Each hook has its own try, so a throw from the first doesn't skip the second. The script is
    // read anew each time, in case the first hook has destroyed it.
    for (const auto step : {&SceneBase::OnFocusLostBase, &SceneBase::OnDeactivateBase})
    {
        try
        {
            if (SceneBase* script = scene.sceneScript)
            {
                (script->*step)();
            }
        }
        catch (const std::exception& exception)
        {
            Logger.Error(exception);
            succeeded = false;
        }
    }
    if (scene.sceneName == curSceneName)
    {
        SetCurScene({});
    }
    scene.rootObject->SetActive(false);
    if (scene.sceneScript)
    {
        onSceneDeactivated.InvokeGuarded(scene.sceneScript);
    }
    return succeeded;
}

void ScenesManager::SwitchScene(const std::string& sceneName, FinishCallback onFinish)
{
    orderedScenes.clear();
    RequestSwitch(sceneName, std::move(onFinish));
}

void ScenesManager::SwitchSceneForward(const std::string& sceneName, FinishCallback onFinish)
{
    if (curSceneName.empty())
    {
        return;
    }
    if (!orderedScenes.empty() && orderedScenes.back() == curSceneName)
    {
        Logger.Error("SwitchSceneForward() called second time with the same name '" + curSceneName + "'!");
    }
    // The name is copied, as `curSceneName` is already the new scene when the callback runs after
    // a success. It is pushed only then and not twice in a row, so going from hall to attic leaves
    // hall on top.
    RequestSwitch(sceneName, {this, [this, from = curSceneName, onFinish](bool result) {
                                  if (result && (orderedScenes.empty() || orderedScenes.back() != from))
                                  {
                                      orderedScenes.push_back(from);
                                  }
                                  onFinish(result);
                              }});
}

void ScenesManager::SwitchSceneBackward(FinishCallback onFinish)
{
    if (orderedScenes.empty())
    {
        Logger.Error("SwitchSceneBackward() called with empty stack!");
        onFinish(false);
        return;
    }
    const std::string target = orderedScenes.back();
    // The entry stays until the switch has succeeded, so a failed one can be tried again. By then
    // the stack may have changed, hence the second look at its top.
    RequestSwitch(target, {this, [this, target, onFinish](bool result) {
                               if (result && !orderedScenes.empty() && orderedScenes.back() == target)
                               {
                                   orderedScenes.pop_back();
                               }
                               onFinish(result);
                           }});
}

void ScenesManager::RequestSwitch(const std::string& sceneName, FinishCallback onFinish)
{
    waitingSwitches.push_back(std::make_shared<Switch>(Switch{sceneName, std::move(onFinish)}));
    // A request made during a switch, even from its onFinish, only waits in the queue.
    if (!switching)
    {
        StartNextSwitch();
    }
}

void ScenesManager::StartNextSwitch()
{
    switching = !waitingSwitches.empty();
    if (switching)
    {
        const std::shared_ptr<Switch> request = std::move(waitingSwitches.front());
        waitingSwitches.pop_front();
        BeginSwitch(request);
    }
}

void ScenesManager::BeginSwitch(const std::shared_ptr<Switch>& request)
{
    // For a switch that ends before anything was covered. `switching` is still true during
    // onFinish, so the next one starts only after it.
    const auto endAtOnce = [&](bool result) {
        Guarded([&] { request->onFinish(result); });
        StartNextSwitch();
    };
    const bool loaded = Find(request->target) != nullptr;
    if (loaded && request->target == curSceneName)
    {
        return endAtOnce(true);
    }
    // A scene that isn't loaded yet can't be judged here; FinishSwitch does it after the load.
    if (!CanSwitch(request->target) || (loaded && !CanShow(request->target)))
    {
        return endAtOnce(false);
    }
    ReadFadeSettings(*request);
    switchingTo = request->target;

    // One step is this function's own, so that neither of the others can finish the switch before both have begun.
    request->pendingSteps = 2;
    LoadScene(request->target, {}, {this, [this, request](bool result) {
                                        request->loadFailed = !result;
                                        CountDown(request);
                                    }});
    // The load can fail before LoadScene returns. Its CountDown took the steps from 2 to 1, so
    // FinishSwitch hasn't run, and the switch ends here with the controls and the screen
    // untouched.
    if (request->loadFailed)
    {
        switchingTo.clear();
        return endAtOnce(false);
    }

    // With no current scene there is nothing to hide, so a fading switch then has only its
    // fade-out.
    request->covered = request->fade && !curSceneName.empty();
    if (request->covered)
    {
        // The state is pushed before the change, so the pop after the fade-out brings back what
        // was set before.
        AppGlobal::UserControlsPushState();
        AppGlobal::SetUserControlsEnabled(false);
    }
    if (SceneBase* current = CurSceneObject())
    {
        Guarded([&] { current->BeforeFadeIn(); });
    }
    if (request->covered)
    {
        ++request->pendingSteps;
        FadeScreen::FadeIn(request->fadeTime, request->fadeColor, {this, [this, request] { CountDown(request); }});
    }
    CountDown(request);
}

void ScenesManager::ReadFadeSettings(Switch& request)
{
    // No answer from the script means no fade. A fade without a given time takes 0.2 seconds, and
    // one without a colour is black.
    if (const auto fade = luaHelper->CallFunction<bool>("extern_IsFade", request.target))
    {
        request.fade = *fade;
        request.fadeTime = luaHelper->CallFunction<float>("extern_GetFadeTime").value_or(DefaultFadeTime);
        request.fadeColor =
            luaHelper->CallFunction<Color>("extern_GetFadeColor", request.target).value_or(Color::Black());
    }
}

void ScenesManager::CountDown(const std::shared_ptr<Switch>& request)
{
    if (--request->pendingSteps == 0)
    {
        FinishSwitch(request);
        StartNextSwitch();
    }
}

void ScenesManager::FinishSwitch(const std::shared_ptr<Switch>& request)
{
    switchingTo.clear();
    bool result = !request->loadFailed && CanSwitch(request->target) && CanShow(request->target);
    const Ref<SceneBase> target = GetSceneObject(request->target);
    if (result)
    {
        // The old scene goes first, because Deactivate clears `curSceneName` when it is that
        // scene's. The new name is set before the hooks of the new scene run. If its activation
        // throws, Deactivate clears the name again and no scene is current.
        SceneSetActive(curSceneName, false);
        SetCurScene(request->target);
        Guarded([&] { target->SetupCamera(); });
        Scenes::SetActive(target->GetNode().GetScene());
        result = SceneSetActive(request->target, true);
    }
    Guarded([&] { request->onFinish(result); });

    const Callback<void()> afterFadeOut = [covered = request->covered, shown = result ? target : nullptr] {
        if (covered)
        {
            AppGlobal::UserControlsPopState();
        }
        if (shown)
        {
            shown->AfterFadeOut();
        }
    };
    // A covered screen must be uncovered even after a failure. Without a cover, a fade-out is
    // played only for a scene that is shown, such as the first one.
    if (request->covered || (request->fade && result))
    {
        FadeScreen::FadeOut(request->fadeTime, request->fadeColor, afterFadeOut);
    }
    else
    {
        Guarded(afterFadeOut);
    }
}

bool ScenesManager::CanSwitch(const std::string& sceneName) const
{
    if (IsCloseup())
    {
        Logger.Error("Couldn't switch to scene '" + sceneName + "' while close-up is opened!");
    }
    return !IsCloseup();
}

bool ScenesManager::CanShow(const std::string& sceneName) const
{
    const ScenePtr scene = Find(sceneName);
    if (!scene || !CheckValid(*scene))
    {
        return false;
    }
    if (!scene->sceneScript)
    {
        Logger.Error("Couldn't switch to '" + sceneName + "', because it not a 'SceneBase'!");
    }
    return scene->sceneScript != nullptr;
}

void ScenesManager::PushToLostFocus()
{
    // The entry is there before the hooks run, as they may push and pop in their turn.
    Names focused;
    for (const ScenePtr& scene : scenesList)
    {
        if (scene->IsSwitchedOn() && scene->sceneScript && scene->sceneScript->InFocus())
        {
            focused.push_back(scene->sceneName);
        }
    }
    // Pushed even when empty, so that each push has its pop. Names are kept, so a scene destroyed
    // meanwhile is passed over at the pop.
    lostFocusStack.push_back(focused);
    for (const std::string& sceneName : focused)
    {
        if (SceneBase* scene = GetSceneObject(sceneName))
        {
            scene->OnFocusLostBase();
        }
    }
}

void ScenesManager::PopFromLostFocus()
{
    if (lostFocusStack.empty())
    {
        Logger.Error("PopFromLostFocus() called with empty stack!");
        return;
    }
    const Names unfocused = std::move(lostFocusStack.back());
    // The entry is gone before the hooks run, so a push or pop in OnFocusBase works on the rest of
    // the stack.
    lostFocusStack.pop_back();
    for (const std::string& sceneName : unfocused)
    {
        if (SceneBase* scene = GetSceneObject(sceneName))
        {
            scene->OnFocusBase();
        }
    }
}

void ScenesManager::RegisterCloseupHandler(const std::string& id, ICloseupHandler* closeupHandler)
{
    if (!closeupHandler)
    {
        throw std::invalid_argument("closeupHandler");
    }
    // A new id gives a null entry here. Only an entry that still refers to a handler counts as
    // taken.
    Ref<ICloseupHandler>& registered = closeupHandlers[id];
    if (registered)
    {
        throw std::invalid_argument("Close-up handler '" + id + "' is already registered!");
    }
    registered = closeupHandler;
    if (!defCloseupHandler)
    {
        defCloseupHandler = closeupHandler;
    }
}

ICloseupHandler* ScenesManager::FindCloseupHandler(const std::string& id) const
{
    const Ref<ICloseupHandler>* handler = FindValue(closeupHandlers, id);
    if (!handler || !*handler)
    {
        Logger.Error("There is no registered closeup handler with id '" + id + "'!");
        return nullptr;
    }
    return *handler;
}

void ScenesManager::SetDefaultCloseupHandler(const std::string& id)
{
    if (ICloseupHandler* handler = FindCloseupHandler(id))
    {
        defCloseupHandler = handler;
    }
}

void ScenesManager::OpenCloseup(const std::string& sceneName, FinishCallback onFinish, CloseHandler onCloseHandler)
{
    if (!defCloseupHandler)
    {
        Logger.Error("Default close-up is not defined!");
    }
    OpenCloseupWith(sceneName, defCloseupHandler, std::move(onFinish), std::move(onCloseHandler));
}

void ScenesManager::OpenCloseup(const std::string& sceneName, const std::string& closeupId, FinishCallback onFinish,
                                CloseHandler onCloseHandler)
{
    OpenCloseupWith(sceneName, FindCloseupHandler(closeupId), std::move(onFinish), std::move(onCloseHandler));
}

void ScenesManager::OpenCloseupWith(const std::string& sceneName, Ref<ICloseupHandler> handler, FinishCallback onFinish,
                                    CloseHandler onCloseHandler)
{
    if (!handler || !CanOpenCloseup(sceneName))
    {
        onFinish(false);
        return;
    }
    // `handler` is captured as a Ref and tested again, as it can be gone when the load ends.
    LoadScene(sceneName, {}, {this, [=, this](bool loaded) {
                                  onFinish(loaded && handler && ShowCloseup(sceneName, *handler, onCloseHandler));
                              }});
}

bool ScenesManager::CanOpenCloseup(const std::string& sceneName) const
{
    if (sceneName == curSceneName)
    {
        Logger.Error("Close-up '" + sceneName + "' already opened!");
        return false;
    }
    if (IsCloseup())
    {
        Logger.Error("Couldn't open close-up '" + sceneName + "' while another close-up is opened!");
        return false;
    }
    return true;
}

bool ScenesManager::ShowCloseup(const std::string& sceneName, ICloseupHandler& handler, CloseHandler onCloseHandler)
{
    if (!CanOpenCloseup(sceneName) || !CanShow(sceneName))
    {
        return false;
    }
    SceneBase& target = *GetSceneObject(sceneName);
    SceneTools::SetLayerForCamera(target.GetNode(), AppGlobal::Constants::CloseupCameraName);
    CameraManager::SetActiveCamera(AppGlobal::Constants::CloseupCameraName);

    const Vector2 size = target.Size();
    handler.SetActive(true);
    // The centre is half the size, cut to whole numbers: a scene of 1365 by 768 gives (682, 384).
    handler.SetRect(*CameraManager::ActiveCamera(), static_cast<int>(size.x / 2), static_cast<int>(size.y / 2),
                    static_cast<int>(size.x), static_cast<int>(size.y));
    handler.SetOnClickClose({this, &ScenesManager::CloseCloseup});

    // Focus is taken before the close-up is switched on, so that its own scene, still off, isn't
    // put among those that get focus back on closing.
    PushToLostFocus();
    closeup = &handler;
    onCloseCloseup = std::move(onCloseHandler);
    prevSceneName = curSceneName;
    SetCurScene(sceneName);
    Scenes::SetActive(target.GetNode().GetScene());
    const bool shown = SceneSetActive(sceneName, true);
    // A failed activation has already cleared `curSceneName`; closing still gives back the
    // handler, the former scene and its focus.
    if (!shown)
    {
        CloseOpenCloseup();
    }
    return shown;
}

void ScenesManager::CloseCloseup()
{
    // The handler is asked once: a close that it sets off, such as a destroy of the close-up's own scene, closes
    // without asking it again.
    const Ref<ICloseupHandler> asked = closeup;
    const std::string sceneName = curSceneName;
    CloseHandler handler = std::exchange(onCloseCloseup, nullptr);
    // False asks for leave to close, and no handler counts as leave.
    const bool mayClose = !handler || handler(false);
    // Something closed or replaced this close-up while the handler ran, so there is nothing left
    // to close.
    if (asked && (closeup != asked || curSceneName != sceneName))
    {
        return;
    }
    if (mayClose)
    {
        CloseOpenCloseup();
    }
    else
    {
        // Refused, the close-up stays open and its handler is put back for the next try.
        onCloseCloseup = std::move(handler);
    }
}

void ScenesManager::ForceCloseCloseup()
{
    const Ref<ICloseupHandler> asked = closeup;
    const std::string sceneName = curSceneName;
    // True tells the handler that the close is forced, and its answer isn't used.
    std::exchange(onCloseCloseup, nullptr)(true);
    if (!asked || (closeup == asked && curSceneName == sceneName))
    {
        CloseOpenCloseup();
    }
}

void ScenesManager::CloseOpenCloseup()
{
    if (!IsCloseup())
    {
        Logger.Error("There is no opened close-up!");
        return;
    }
    // Clears `closeup` first, so hooks of the scene being switched off find no close-up open.
    ReleaseCloseupHandler();
    SceneSetActive(curSceneName, false);
    // The former scene is current again before focus returns. If it has been destroyed, no scene
    // is current.
    SetCurScene(std::exchange(prevSceneName, {}));
    if (const Node* root = CurSceneRoot())
    {
        Scenes::SetActive(root->GetScene());
    }
    PopFromLostFocus();
}

void ScenesManager::ReleaseCloseupHandler()
{
    const Ref<ICloseupHandler> handler = std::exchange(closeup, nullptr);
    onCloseCloseup = nullptr;
    handler->SetActive(false);
    handler->SetOnClickClose(nullptr);
    CameraManager::SetMainCameraAsActive();
}
} // namespace OrvelEngine
