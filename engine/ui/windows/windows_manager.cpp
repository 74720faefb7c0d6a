/*
 * Keeps the stack of open windows, last entry on top, and everything that must follow from it:
 * which windows are covered, where the shade panel lies and whether the scenes have focus. Opening
 * loads the template and its resources, pushes an entry and then initializes the window; closing
 * removes the entry, rearranges the stack and runs the closing hooks. Windows can open or close
 * others from their hooks, so entries are found again by id after such calls, and `ArrangeStack`
 * recomputes the state from the list. `RegisterRequiredObjects` has to supply the canvas before a
 * window can open.
 */
#include "engine/ui/windows/windows_manager.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/scene_utils.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/input/input_manager.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/windows/window_animator.h"
#include "engine/ui/windows/windows_scene.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/events/event_system.h"

#include <algorithm>
#include <utility>

namespace OrvelEngine::Windows
{

using ResourceSystem::ResourceLoadTask;

namespace
{

constexpr std::string_view UnknownIdError = "There is no window with id {0}!";

void UnloadLastFirst(const std::vector<ResourceLoadTask>& resources)
{
    // Reverse order, so a resource goes before those loaded ahead of it.
    for (auto task = resources.rbegin(); task != resources.rend(); ++task)
    {
        task->UnloadResource();
    }
}

/// Loads what the window and the loader beside it declare. An exception destroys the window and goes on to the caller.
std::vector<ResourceLoadTask> LoadDeclaredResources(Node& window)
{
    std::vector<ResourceLoadTask> loaded;
    try
    {
        for (auto* builder : window.GetComponents<ResourceSystem::ILoadingQueueBuilder>())
        {
            for (const ResourceLoadTask& task : builder->GetResourcesForLoading())
            {
                task.Load();
                // Recorded after `Load` has returned, so the handler below unloads exactly the
                // tasks that succeeded.
                loaded.push_back(task);
            }
        }
    }
    catch (const std::exception&)
    {
        UnloadLastFirst(loaded);
        window.Destroy();
        throw;
    }
    return loaded;
}

void PlaceDirectlyBelow(Node& node, const Node& sibling)
{
    const int index = sibling.SiblingIndex();
    // Moving a node from below its sibling shifts the sibling down by one. With the node at 2 and
    // the sibling at 5 the target is 4, and the sibling ends at 5; with the node at 6 the target
    // is 5, and the sibling is pushed to 6.
    node.SetSiblingIndex(node.SiblingIndex() < index ? index - 1 : index);
}

} // namespace

void IWindowsManager::Describe(Type<IWindowsManager>& type)
{
    using Self = IWindowsManager;
    using Name = const std::string&;
    // Gathers the caller's arguments into one `WindowArgs`; both published names share this
    // function.
    const auto open = [](Self& self, Name name, VarArgs args) { return self.OpenWindow(name, std::move(args)); };
    type.Property("Canvas", &Self::GetCanvas)
        .Property("CanvasRectTransform", &Self::CanvasRectTransform)
        .Property("OnOpenWindowEvent", &Self::OnOpenWindowEvent)
        .Property("OnCloseWindowEvent", &Self::OnCloseWindowEvent)
        .Method("OpenWindow", open)
        .Method("OpenWindowLua", open)
        .Method("OpenWindowPopUp",
                [](Self& self, Name name, VarArgs args) { return self.OpenWindowPopUp(name, std::move(args)); })
        .Method("PrepareWindow", &Self::PrepareWindow)
        .Method("GetWindow", [](Self& self, Name name) { return self.GetWindow(name); })
        .Method("GetWindows", [](Self& self, Name name) { return self.GetWindows(name); })
        .Method("DestroyAllWindows", &Self::DestroyAllWindows)
        .Method("SetBackAlpha", &Self::SetBackAlpha)
        .Method("IsModalWindowOpened", &Self::IsModalWindowOpened)
        .Method("IsBackRaycastEnabled", &Self::IsBackRaycastEnabled);
}

void WindowsManager::Describe(Type<WindowsManager>& type)
{
    type.Base<IWindowsManager>()
        .Base<IWindowsQueue>()
        .Property("MainResHolder", &WindowsManager::MainResHolder)
        .Property("ContentRoot", &WindowsManager::ContentRoot)
        .Property("BackPanel", &WindowsManager::GetBackPanel)
        .Property("TopWindow", &WindowsManager::TopWindow);
}

WindowsManager::WindowsManager()
{
    if (const auto* helper = Container::TryGet<IWindowsManagerObjHelper>())
    {
        // The qualified name calls this class's version directly, as virtual dispatch in a
        // constructor does not reach a derived class. Without a helper in the container, the
        // canvas stays unset until registration is called from outside.
        WindowsManager::RegisterRequiredObjects(helper->GetOrvelImageResLoader(), helper->GetCanvas(),
                                                helper->ContentRoot(), helper->GetBackPanel());
    }
}

WindowsManager::~WindowsManager()
{
    // The flag is not tied to an instance, so a value left set would carry over to the next
    // manager.
    escKeyHandled = false;
}

Canvas* WindowsManager::GetCanvas() const
{
    return canvas;
}

UI::OrvelImageResLoader* WindowsManager::MainResHolder() const
{
    return mainResHolder;
}

IScenesManager* WindowsManager::GetScenesManager()
{
    if (!scenesManager)
    {
        // Looked up on first use and then kept; a null result is looked up again on the next call.
        scenesManager = Container::Get<IScenesManager>();
    }
    return scenesManager;
}

void WindowsManager::RegisterRequiredObjects(UI::OrvelImageResLoader* resHolder, Canvas* mainCanvas,
                                             RectTransform* root, Node* panel)
{
    mainResHolder = resHolder;
    // The cached list belongs to the previous holder, so `MainResources` has to ask the new one.
    resourcesForLoading.reset();
    canvas = mainCanvas;
    canvasRectTransform = canvas->GetComponent<RectTransform>();
    contentRoot = root;

    backPanel = panel;
    backPanel->SetActive(false);
    backImage = backPanel->GetComponent<Image>();
    // Remembered as the colour that `SetBackAlpha` starts from and that `ArrangeStack` restores.
    backDefColor = backImage->GetColor();
    backPanel->GetOrAddComponent<BackPanel>().onPtrEnterExit = {this, &WindowsManager::OnPointerEnterWindow};

    auto& steps = canvas->GetNode().GetOrAddComponent<WindowsManagerComponent>();
    steps.onUpdate = {this, &WindowsManager::OnUpdate};
    // Clears the Escape mark at the end of the frame, so that it covers one frame's handling.
    steps.onLateUpdate = [] { escKeyHandled = false; };
    steps.onGUI = {this, &WindowsManager::OnPointerEvent};
}

const WindowsManager::Resources& WindowsManager::MainResources()
{
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const Resources none;
    if (!resourcesForLoading && mainResHolder)
    {
        resourcesForLoading = mainResHolder->GetResourcesForLoading();
    }
    return resourcesForLoading ? *resourcesForLoading : none;
}

int WindowsManager::GetMainResourcesTasksCount()
{
    return static_cast<int>(MainResources().size());
}

Routine<> WindowsManager::LoadMainResources()
{
    // A copy, because the coroutine is suspended between tasks and `RegisterRequiredObjects` may
    // reset the cached list meanwhile.
    const Resources tasks = MainResources();
    for (const ResourceLoadTask& task : tasks)
    {
        co_await task.LoadAsync();
    }
}

WindowAbstract* WindowsManager::OpenWindow(const std::string& winName, const WindowArgs& args)
{
    return OpenWindowInternal(winName, false, args);
}

WindowAbstract* WindowsManager::OpenWindowPopUp(const std::string& winName, const WindowArgs& args)
{
    return OpenWindowInternal(winName, true, args);
}

bool WindowsManager::PrepareWindow(const std::string& winName)
{
    // The bundle keeps what it has decoded for as long as it is open, as the windows' bundle stays.
    auto& bundles = ResourceSystem::AssetBundlesManager::Instance();
    const auto path = bundles.GetWinTemplatePathByName(winName);
    // The loaded template is dropped here; the result just says whether a template was found and
    // loaded.
    return path && bundles.LoadResource<Template>(*path);
}

WindowAbstract* WindowsManager::OpenWindowInternal(const std::string& winName, bool popup, const WindowArgs& args)
{
    if (!canvas)
    {
        logger.ErrorFormat("Can't open '{0}' before the windows scene is loaded!", winName);
        return nullptr;
    }
    auto& bundles = ResourceSystem::AssetBundlesManager::Instance();
    const auto path = bundles.GetWinTemplatePathByName(winName);
    const auto asset = path ? bundles.LoadResource<Template>(*path) : nullptr;
    if (!asset)
    {
        return nullptr;
    }

    // Done after the template is known to exist, so a wrong name leaves the current popup open.
    ClosePopupOnTop();

    // It stays switched off until its sprites are there.
    Node& instance = asset->Resource()->InstantiateInactive(&canvas->GetNode());
    auto* window = instance.GetComponent<WindowAbstract>();
    if (!window)
    {
        logger.ErrorFormat("The template '{0}' has no window component on its root!", winName);
        instance.Destroy();
        return nullptr;
    }
    // Resources are loaded while this call's arguments are evaluated, before the instance is
    // switched on. An exception from that loading reaches the caller of `OpenWindow`, whereas one
    // from the window's own start is caught in `ShowWindow` and gives null.
    if (!ShowWindow(*window, popup, LoadDeclaredResources(instance), args))
    {
        return nullptr;
    }
    SendAnalyticsEvent("window_open", winName);
    return window;
}

bool WindowsManager::ShowWindow(WindowAbstract& window, bool popup, Resources resources, const WindowArgs& args)
{
    // The window is on the stack before its own code runs, as that may open another one or close this one.
    const int id = ++autoWindowId;
    // Ids come from a counter that a failed opening also advances, so they may have gaps but do
    // not repeat.
    openedWinList.push_back({.obj = &window, .id = id, .popup = popup, .resources = std::move(resources)});
    try
    {
        Node& instance = window.GetNode();
        instance.SetActive(true);
        if (!instance.GetComponent<IWindowAnimator>())
        {
            winAnimator(instance);
        }
        // Settles covering and focus before `InitWindow`, so `Initialize` runs with the windows
        // below already covered by a modal one.
        ArrangeStack();
        window.InitWindow(id, this, args);
        // The window may have closed itself during `Initialize`; listeners are not told of an
        // opening then, and the caller gets null.
        if (window.IsDestroyed())
        {
            return false;
        }
        onOpenWindowEvent.Invoke(&window);
        return true;
    }
    catch (const std::exception& exception)
    {
        logger.Error(exception);
        // Forced, so neither `onClosed` nor the close event follows. The second arrangement
        // uncovers the windows below again.
        RemoveWindow(id, true);
        ArrangeStack();
        return false;
    }
}

void WindowsManager::CloseWindowById(int id)
{
    const auto entry = FindWindow(id);
    if (entry == openedWinList.end())
    {
        logger.ErrorFormat(UnknownIdError, id);
        return;
    }
    // `OnClose` may ask for the same window to be closed again; the removal already under way
    // finishes the job.
    if (entry->leaving)
    {
        return;
    }

    const Ref<WindowAbstract> window = entry->obj;
    // Taken before the removal, so a change that `OnClose` makes to the callback has no effect on
    // this closing.
    const Callback<void()> onClosed = window ? window->onClosed : nullptr;
    RemoveWindow(id, false);
    if (window)
    {
        SendAnalyticsEvent("window_close", window->Name());
    }
    // The stack is settled before the callbacks run, so a window they open is placed on a
    // consistent one.
    ArrangeStack();
    if (!window)
    {
        return;
    }
    Guarded([&] { onClosed(); });
    onCloseWindowEvent.Invoke(window);
}

void WindowsManager::ClosePopupOnTop()
{
    if (LastWinIsPopUp())
    {
        // Goes straight to removal instead of through `WindowAbstract::Close`, so the popup leaves
        // without its closing animation.
        CloseWindowById(openedWinList.back().id);
    }
}

void WindowsManager::RemoveWindow(int id, bool forced)
{
    auto entry = FindWindow(id);
    if (entry == openedWinList.end())
    {
        return;
    }
    // Marks the entry while the hooks run: `ArrangeStack` passes over it and `CloseWindowById`
    // ignores it.
    entry->leaving = true;
    if (const Ref<WindowAbstract> window = entry->obj)
    {
        window->LeaveStack(forced);
        window->GetNode().Destroy();
    }

    // The window's hook may have changed the stack.
    entry = FindWindow(id);
    // A hook that calls `DestroyAllWindows` has already erased this entry and unloaded its
    // resources.
    if (entry == openedWinList.end())
    {
        return;
    }
    // Moved out first because erasing destroys the entry; unloading follows once the window is off
    // the stack.
    const Resources resources = std::move(entry->resources);
    openedWinList.erase(entry);
    UnloadLastFirst(resources);

    // A destroyed window reports no exit, and a release goes unseen once no window is open.
    if (pointedWindowId == id || openedWinList.empty())
    {
        pointedWindowId = NoWindowId;
    }
    if (openedWinList.empty())
    {
        ForgetPress();
    }
}

void WindowsManager::DestroyAllWindows()
{
    // The front is read afresh on each pass, as a window's hook may remove others and invalidate
    // any iterator.
    while (!openedWinList.empty())
    {
        RemoveWindow(openedWinList.front().id, true);
    }
    // Focus still returns to the scenes, but the current input is left as it is.
    ArrangeStack(false);
}

void WindowsManager::ArrangeStack(bool resetInput)
{
    const WindowAbstract* topModal = nullptr;
    for (auto entry = openedWinList.rbegin(); entry != openedWinList.rend(); ++entry)
    {
        if (!entry->obj || entry->leaving)
        {
            continue;
        }
        // Walks from the top down. With modal 1, modal 2 and popup 3, windows 3 and 2 stay
        // uncovered, 2 becomes the top modal, 1 is covered, and the shade goes directly below 2. A
        // popup covers nothing by itself.
        entry->obj->SetCovered(topModal != nullptr);
        if (!topModal && !entry->popup)
        {
            topModal = entry->obj;
        }
    }

    const bool covered = topModal != nullptr;
    // Scenes are told of the first modal window and of the last one's going, not of those in
    // between, which keeps the push and pop of focus paired.
    const bool changed = std::exchange(scenesCovered, covered) != covered;
    if (backPanel)
    {
        if (covered && changed)
        {
            // An alpha from `SetBackAlpha` therefore lasts while any modal window is open and is
            // reset when the shade next appears.
            backImage->SetColor(backDefColor);
        }
        backPanel->SetActive(covered);
        if (covered)
        {
            PlaceDirectlyBelow(*backPanel, topModal->GetNode());
        }
    }
    if (!changed)
    {
        return;
    }

    // The scenes' hooks come last, as they may open windows.
    if (!covered && resetInput)
    {
        InputSystem::InputManager::ResetCurrentInput();
    }
    if (IScenesManager* scenes = GetScenesManager())
    {
        covered ? scenes->PushToLostFocus() : scenes->PopFromLostFocus();
    }
}

void WindowsManager::BringWindowToFront(int windowId)
{
    if (FindWindow(windowId) == openedWinList.end())
    {
        logger.ErrorFormat(UnknownIdError, windowId);
        return;
    }
    // Tested before the popup is closed, so a popup asked to the front does not close itself.
    if (openedWinList.back().id == windowId)
    {
        return;
    }

    ClosePopupOnTop();
    // Closing the popup erases an entry and runs callbacks, so the window is searched for anew and
    // may be gone.
    const auto entry = FindWindow(windowId);
    if (entry == openedWinList.end() || !entry->obj)
    {
        return;
    }
    entry->obj->GetNode().SetAsLastSibling();
    // Keeps the list in step with the order of the nodes: bringing 1 forward turns 1, 2, 3 into 2,
    // 3, 1. If the window is already last, nothing moves.
    std::rotate(entry, entry + 1, openedWinList.end());
    ArrangeStack();
}

std::vector<WindowsManager::WinData>::iterator WindowsManager::FindWindow(int id)
{
    return std::ranges::find(openedWinList, id, &WinData::id);
}

WindowAbstract* WindowsManager::TopWindow() const
{
    return openedWinList.empty() ? nullptr : openedWinList.back().obj.Get();
}

WindowAbstract* WindowsManager::GetWindow(const std::string& winName) const
{
    // Asked every frame by scripts at rest, so it finds the window without a list of them.
    for (auto entry = openedWinList.rbegin(); entry != openedWinList.rend(); ++entry)
    {
        if (entry->obj && entry->obj->Name() == winName)
        {
            // The search starts at the top, so of several windows with this name the uppermost is
            // returned.
            return entry->obj;
        }
    }
    return nullptr;
}

std::vector<WindowAbstract*> WindowsManager::GetWindows(const std::string& winName) const
{
    std::vector<WindowAbstract*> found;
    for (auto entry = openedWinList.rbegin(); entry != openedWinList.rend(); ++entry)
    {
        if (entry->obj && entry->obj->Name() == winName)
        {
            found.push_back(entry->obj);
        }
    }
    return found;
}

bool WindowsManager::IsModalWindowOpened() const
{
    const WindowAbstract* top = TopWindow();
    // The one open stack that does not count is a lone popup that a tap outside closes. A lone
    // popup without that, a lone ordinary window, or two windows of any kind all count.
    return top && (openedWinList.size() > 1 || !LastWinIsPopUp() || !top->CloseOnBackClick());
}

bool WindowsManager::IsBackRaycastEnabled() const
{
    return backPanel && Utils::IsRaycastEnabled(*backPanel);
}

void WindowsManager::SetBackAlpha(std::uint8_t alpha)
{
    constexpr float Opaque = 255;
    // `Opaque` is a float, so 128 gives about 0.5; integer division would turn every value below
    // 255 into 0.
    backImage->SetColor(backDefColor.WithAlpha(alpha / Opaque));
}

void WindowsManager::SendAnalyticsEvent(const std::string& eventName, const std::string& winName)
{
    // Analytics is optional: without a manager in the container, windows open and close
    // unreported.
    if (auto* analytics = Container::TryGet<Analytics::IAnalyticsManager>())
    {
        analytics->Send(Analytics::AnalyticsEvent(eventName).AddAttribute("entity_name", winName));
    }
}

} // namespace OrvelEngine::Windows
