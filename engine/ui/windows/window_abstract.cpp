/*
 * Runs a window's life between the manager's calls. `OnCreate` wires the buttons and takes the
 * strings; `InitWindow` then pauses the scene, runs the subclass's `Initialize` and starts the
 * opening animation, after which the window takes input. `Close` plays the closing animation and
 * asks the manager to remove the window, which comes back through `LeaveStack` to release what is
 * held. Strings and the scene pause are counted across all windows in file-level state, so each
 * window gives back its share once, whichever of closing or destruction comes first.
 */
#include "engine/ui/windows/window_abstract.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/scene_utils.h"
#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_animator.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"

#include <map>
#include <utility>

namespace OrvelEngine::Windows
{

namespace
{

/// How many open windows hold the scene's animations.
int pauseSceneAnimCounter = 0;
/// Another scene may be current by the time the last of them closes.
Ref<LocationScene> pausedScene;
/// How many windows use each strings group: two dialogs of one class share theirs.
std::map<std::string, int> stringsUsers;

// An action that is set takes over completely: the window stays open unless the action closes it.
void RunOrClose(WindowAbstract& window, const Callback<void()>& action)
{
    if (action)
    {
        action();
    }
    else
    {
        window.Close();
    }
}

} // namespace

void WindowAbstract::Describe(Type<WindowAbstract>& type)
{
    using Self = WindowAbstract;
    // `onClosed` is published under two names, so a handler set through either one replaces the
    // other's.
    type.Base<UiComponent>()
        .Field("titleText", &Self::titleText)
        .Field("btnClose", &Self::btnClose)
        .Field("btnOk", &Self::btnOk)
        .Field("btnCancel", &Self::btnCancel)
        .Field("hiddenWhenCovered", &Self::hiddenWhenCovered)
        .Field("onOkButton", &Self::onOkButton)
        .Field("onCancelButton", &Self::onCancelButton)
        .Field("onCloseButton", &Self::onCloseButton)
        .Field("onClosed", &Self::onClosed)
        .Field("onCloseWindow", &Self::onClosed)
        .Property("Id", &Self::Id)
        .Property("Name", &Self::Name)
        .Property("WindowsManager", &Self::WindowsManager)
        .Property("Locale", &Self::Locale)
        .Property("Interactive", &Self::Interactive, &Self::SetInteractive)
        .Property("IsClosing", &Self::IsClosing)
        .Property("CloseOnBackClick", &Self::CloseOnBackClick)
        .Method("Close", &Self::Close)
        .Method("BringToFront", &Self::BringToFront)
        .Method("SetTitleText", &Self::SetTitleText);
    References::Optional(type, {"titleText", "btnClose", "btnOk", "btnCancel"});
}

void WindowAnimatorEmpty::Describe(Type<WindowAnimatorEmpty>& type)
{
    type.Base<Component>();
}

IWindowsManager* WindowAbstract::WindowsManager() const
{
    return dynamic_cast<IWindowsManager*>(wm.Get());
}

IWindowAnimator* WindowAbstract::Animator() const
{
    return animator;
}

bool WindowAbstract::Interactive() const
{
    return canvasGroup->BlocksRaycasts();
}

void WindowAbstract::SetInteractive(bool value)
{
    canvasGroup->SetBlocksRaycasts(value);
}

void WindowAbstract::OnAttach()
{
    UiComponent::OnAttach();
    // The dynamic type gives the most derived class's name. It is the key for the template path,
    // the strings group and the user count in `OnCreate`, so it has to be set before that runs.
    name = SimpleClassName(typeid(*this));
}

void WindowAbstract::OnCreate()
{
    UiComponent::OnCreate();
    if (btnOk)
    {
        btnOk->OnClick.AddListener(this, &WindowAbstract::OnOkPressed);
    }
    if (btnCancel)
    {
        btnCancel->OnClick.AddListener(this, &WindowAbstract::OnCancelPressed);
    }
    if (btnClose)
    {
        btnClose->OnClick.AddListener(this, &WindowAbstract::OnClosePressed);
    }
    canvasGroup = &GetNode().GetOrAddComponent<CanvasGroup>();

    if (const auto path = ResourceSystem::AssetBundlesManager::Instance().GetWinTemplatePathByName(name))
    {
        localePath = TextUtils::ExtractDirectory(*path).value_or("");
    }
    const Ref<LocaleManager> locales = LocaleManager::Instance();
    // Set ahead of the count and the load, so that `ReleaseStrings` still gives the share back if
    // loading throws.
    holdsStrings = true;
    // The first user loads the file. With two dialogs of one class the count goes 1, 2, and the
    // group is deleted when it has gone back through 1 to 0.
    if (stringsUsers[name]++ == 0)
    {
        locales->LoadStrings(Utils::PathCombine(LocalePath(), LocaleGroupName()), {}, true);
    }
    locale = locales->GetGroup(LocaleGroupName(), true);
}

void WindowAbstract::OnDestroy()
{
    // These still hold only when the window goes with its scene instead of being closed.
    closed = true;
    ReleaseStrings();
    ReleaseScenePause();
    DestroyKept();
    UiComponent::OnDestroy();
}

void WindowAbstract::InitWindow(int winId, IWindowsManagerInternal* wmInstance, const WindowArgs& args)
{
    // The id, manager and animator are in place before `Initialize`, as it may call `Close`, which
    // uses all three.
    id = winId;
    wm = wmInstance;
    animator = GetComponent<IWindowAnimator>();
    // The answer is stored, so the release matches what was taken even if the virtual method later
    // answers differently.
    isPauseSceneAnimation = PauseSceneAnimation();
    if (isPauseSceneAnimation && pauseSceneAnimCounter++ == 0)
    {
        SetSceneAnimationPause(true);
    }

    Initialize(args);
    initialized = true;
    // `Initialize` may have closed the window. Starting the opening animation now would run it
    // against the closing one or on a window already removed.
    if (closing || closed)
    {
        return;
    }

    // Initialize may have brought an animator of its own.
    animator = GetComponent<IWindowAnimator>();
    SetInteractive(false);
    if (animator)
    {
        animator->StartOpenAnimation({this, &WindowAbstract::FinishOpening});
    }
    else
    {
        FinishOpening(false);
    }
}

void WindowAbstract::FinishOpening(bool forced)
{
    // An opening animation can report its end after `Close` has begun; input must not be switched
    // on again then.
    if (closing || closed)
    {
        return;
    }
    opened = true;
    OnOpenCompleted(forced);
}

void WindowAbstract::OnOpenCompleted(bool /*forced*/)
{
    // A modal window may have come over this one during the animation; `SetCovered(false)`
    // restores input later.
    SetInteractive(!covered);
}

void WindowAbstract::SetCovered(bool value)
{
    // A repeated call must stop here: covering twice would record the nodes as already hidden, and
    // uncovering would then show none of them.
    if (std::exchange(covered, value) == value)
    {
        return;
    }
    SetInteractive(!covered && opened && !closing);
    if (covered)
    {
        shownBeforeCovered.clear();
        for (const Ref<Node>& node : hiddenWhenCovered)
        {
            // One entry is stored per node, null ones included, to keep the indexes aligned. For a
            // shown ribbon and a hidden button this records true, false, so uncovering shows just
            // the ribbon.
            shownBeforeCovered.push_back(node && node->ActiveSelf());
            if (node)
            {
                node->SetActive(false);
            }
        }
        return;
    }
    for (std::size_t index = 0; index < hiddenWhenCovered.size() && index < shownBeforeCovered.size(); ++index)
    {
        if (hiddenWhenCovered[index] && shownBeforeCovered[index])
        {
            hiddenWhenCovered[index]->SetActive(true);
        }
    }
}

void WindowAbstract::Close()
{
    // Without a manager, before `InitWindow`, there is no stack to leave, and the call does
    // nothing.
    if (closing || closed || !wm)
    {
        return;
    }
    closing = true;
    SetInteractive(false);
    // Paired with the call in `LeaveStack`, which passes false for a window that has `closing`
    // set.
    wm->DisableBackClicks(true);
    if (animator)
    {
        animator->StartCloseAnimation({this, &WindowAbstract::FinishClosing});
    }
    else
    {
        FinishClosing(false);
    }
}

void WindowAbstract::FinishClosing(bool /*forced*/)
{
    // The manager may have removed the window while its closing animation ran, as
    // `DestroyAllWindows` does; the late report is then dropped.
    if (!closed && wm)
    {
        wm->CloseWindowById(id);
    }
}

void WindowAbstract::LeaveStack(bool forced)
{
    // `closed` is set before any hook runs, so a call back into this method from `OnClose` ends
    // here.
    if (std::exchange(closed, true))
    {
        return;
    }
    // A window that closes itself in Initialize has not failed.
    if (initialized || closing)
    {
        Guarded([&] { OnClose(forced); });
    }
    // Runs the base part again in case an override threw before reaching it. The second pass finds
    // nothing to release, as each release clears its own mark first.
    WindowAbstract::OnClose(forced);
    if (closing && wm)
    {
        wm->DisableBackClicks(false);
    }
}

void WindowAbstract::OnClose(bool /*forced*/)
{
    ReleaseStrings();
    ReleaseScenePause();
    DestroyKept();
}

void WindowAbstract::KeepWhileOpen(Ref<Node> node)
{
    kept.push_back(std::move(node));
}

void WindowAbstract::DestroyKept()
{
    // The list is emptied before the nodes are destroyed, so a nested or later call does not meet
    // them again.
    for (const Ref<Node>& node : std::exchange(kept, {}))
    {
        if (node)
        {
            node->Destroy();
        }
    }
}

void WindowAbstract::ReleaseStrings()
{
    // The order of the tests matters: a window that holds no share must not lower the count.
    if (!std::exchange(holdsStrings, false) || --stringsUsers[name] > 0)
    {
        return;
    }
    stringsUsers.erase(name);
    if (LocaleManager* locales = LocaleManager::Instance(); locales && locales->IsGroupExists(LocaleGroupName()))
    {
        locales->DeleteGroup(LocaleGroupName());
    }
}

void WindowAbstract::ReleaseScenePause()
{
    if (std::exchange(isPauseSceneAnimation, false) && --pauseSceneAnimCounter == 0)
    {
        SetSceneAnimationPause(false);
    }
}

void WindowAbstract::SetSceneAnimationPause(bool flag)
{
    if (flag)
    {
        // The scene is looked up when pausing and remembered for resuming, so the same scene is
        // released even if the current one has changed.
        const auto* scenes = Container::TryGet<IScenesManager>();
        pausedScene = dynamic_cast<LocationScene*>(scenes ? scenes->CurSceneObject() : nullptr);
    }
    if (pausedScene && !pausedScene->IsDestroyed())
    {
        pausedScene->SetAnimationPause(flag);
    }
}

void WindowAbstract::BringToFront()
{
    wm->BringWindowToFront(id);
}

void WindowAbstract::SetTitleText(const std::string& text)
{
    if (titleText)
    {
        titleText->SetText(text);
    }
    else
    {
        EngineLog.ErrorFormat("{0}: Title text object is not defined!", name);
    }
}

void WindowAbstract::SetButtonText(Button* button, const std::string& text)
{
    if (auto* textButton = dynamic_cast<UI::OrvelTextButton*>(button))
    {
        textButton->SetText(text);
    }
    else if (Text* label = button ? button->GetComponentInChildren<Text>() : nullptr)
    {
        label->SetText(text);
    }
}

void WindowAbstract::OnOkPressed()
{
    RunOrClose(*this, onOkButton);
}

void WindowAbstract::OnCancelPressed()
{
    RunOrClose(*this, onCancelButton);
}

void WindowAbstract::OnClosePressed()
{
    RunOrClose(*this, onCloseButton);
}

void WindowAbstract::CloseByHotKey()
{
    // The first control that exists decides alone. A Close button that is present but disabled
    // makes the key do nothing; it does not fall through to Cancel or OK.
    if (btnClose)
    {
        if (Utils::IsButtonInteractable(*btnClose))
        {
            OnClosePressed();
        }
    }
    else if (CloseOnBackClick())
    {
        if (WindowsManager()->IsBackRaycastEnabled())
        {
            Close();
        }
    }
    else if (btnCancel)
    {
        if (Utils::IsButtonInteractable(*btnCancel))
        {
            OnCancelPressed();
        }
    }
    else if (btnOk && Utils::IsButtonInteractable(*btnOk))
    {
        OnOkPressed();
    }
}

void WindowAbstract::OnPointerEnter(PointerEvent& /*event*/)
{
    if (wm)
    {
        wm->OnPointerEnterWindow(id);
    }
}

void WindowAbstract::OnPointerExit(PointerEvent& /*event*/)
{
    if (wm)
    {
        // Leaving is reported as entering no window, which lets the manager keep a single pointed
        // id.
        wm->OnPointerEnterWindow(IWindowsManagerInternal::NoWindowId);
    }
}

} // namespace OrvelEngine::Windows
