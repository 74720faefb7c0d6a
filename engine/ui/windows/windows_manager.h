#pragma once

#include "engine/core/logger.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/chapters/windows_owner.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/input/input.h"

#include <list>
#include <optional>

namespace Platform
{
class Image;
} // namespace Platform

namespace OrvelEngine
{
class IScenesManager;
}

namespace OrvelEngine::Windows
{

/// The window stack and the queue of waiting windows. It may be made before or after the windows scene is loaded.
///
/// While a modal window is open, the back panel lies directly below the top modal one, which alone takes pointer
/// events, and the scenes have lost the focus once for the whole stack. A popup only ever stands on top.
class WindowsManager : public IWindowsManager,
                       public IWindowsManagerInternal,
                       public IWindowsQueue,
                       public Chapters::IWindowsOwner
{
public:
    static void Describe(Type<WindowsManager>& type);

    /// A window has taken the back key in this frame, so scenes leave it alone.
    static bool EscKeyHandled() { return escKeyHandled; }

    WindowsManager();
    ~WindowsManager() override;

    Canvas* GetCanvas() const override;
    RectTransform* CanvasRectTransform() const override { return canvasRectTransform; }
    IOrvelEvent<WindowAbstract*>& OnOpenWindowEvent() override { return onOpenWindowEvent; }
    IOrvelEvent<WindowAbstract*>& OnCloseWindowEvent() override { return onCloseWindowEvent; }
    UI::OrvelImageResLoader* MainResHolder() const;
    RectTransform* ContentRoot() const { return contentRoot; }
    Node* GetBackPanel() const { return backPanel; }

    void RegisterRequiredObjects(UI::OrvelImageResLoader* resHolder, Canvas* mainCanvas, RectTransform* root,
                                 Node* panel) override;
    int GetMainResourcesTasksCount() override;
    Routine<> LoadMainResources() override;

    using IWindowsManager::GetWindow;
    using IWindowsManager::GetWindows;
    using IWindowsManager::OpenWindow;
    using IWindowsManager::OpenWindowPopUp;
    WindowAbstract* OpenWindow(const std::string& winName, const WindowArgs& args = {}) override;
    WindowAbstract* OpenWindowPopUp(const std::string& winName, const WindowArgs& args = {}) override;
    bool PrepareWindow(const std::string& winName) override;
    WindowAbstract* GetWindow(const std::string& winName) const override;
    std::vector<WindowAbstract*> GetWindows(const std::string& winName) const override;
    /// Null while no window is open.
    WindowAbstract* TopWindow() const;

    void DestroyAllWindows() override;
    void SetBackAlpha(std::uint8_t alpha) override;
    bool IsModalWindowOpened() const override;
    bool IsBackRaycastEnabled() const override;

    void DisableBackClicks(bool value) override;
    void CloseWindowById(int id) override;
    void BringWindowToFront(int windowId) override;
    void OnPointerEnterWindow(int winId) override;

    using IWindowsQueue::PushWindow;
    using IWindowsQueue::PushWindowExcludeScenes;
    using IWindowsQueue::PushWindowInScenes;
    Callback<bool()> GetShowDelegate() override;
    bool TryShowWindow() override;
    void PushWindow(const std::string& winName, const WindowArgs& args = {}) override;
    void PushWindowInScenes(const std::string& winName, SceneNames scenes, const WindowArgs& args = {}) override;
    void PushWindowExcludeScenes(const std::string& winName, SceneNames scenes, const WindowArgs& args = {}) override;

protected:
    void SetAnimatorFactory(Callback<void(Node& window)> addAnimator) override { winAnimator = std::move(addAnimator); }
    virtual void SendAnalyticsEvent(const std::string& eventName, const std::string& winName);

private:
    using Resources = std::vector<ResourceSystem::ResourceLoadTask>;

    struct WinData
    {
        Ref<WindowAbstract> obj;
        int id = 0;
        bool popup = false;
        bool leaving = false;
        Resources resources;
    };

    /// A waiting window. At most one of the two scene lists is set.
    struct WinInfo
    {
        std::string winName;
        WindowArgs args;
        std::optional<SceneNames> scenesIn;
        std::optional<SceneNames> scenesEx;

        bool IsAllowedIn(const std::string& sceneName) const;
    };

    WindowAbstract* OpenWindowInternal(const std::string& winName, bool popup, const WindowArgs& args);
    /// Wakes a window that has its resources and puts it on the stack. False, with all undone, when that throws.
    bool ShowWindow(WindowAbstract& window, bool popup, Resources resources, const WindowArgs& args);
    void ClosePopupOnTop();
    /// Takes a window off the stack, and destroys it with its resources.
    void RemoveWindow(int id, bool forced);
    /// Brings the back panel, the scenes' focus and the windows' raycasts in line with the stack.
    void ArrangeStack(bool resetInput = true);
    std::vector<WinData>::iterator FindWindow(int id);
    bool LastWinIsPopUp() const { return !openedWinList.empty() && openedWinList.back().popup; }
    const Resources& MainResources();
    IScenesManager* GetScenesManager();

    void OnUpdate();
    void OnPointerEvent(RawPointerEvent event);
    void OnPointerReleased();
    void ForgetPress();
    bool PopupMayClose() const;

    static inline bool escKeyHandled = false;

    ConsoleLogger logger{"WindowsManager"};
    OrvelEvent<WindowAbstract*> onOpenWindowEvent;
    OrvelEvent<WindowAbstract*> onCloseWindowEvent;
    Ref<IScenesManager> scenesManager;
    Ref<Canvas> canvas;
    Ref<RectTransform> canvasRectTransform;
    Ref<UI::OrvelImageResLoader> mainResHolder;
    Ref<RectTransform> contentRoot;
    Ref<Node> backPanel;
    Ref<Image> backImage;
    Color backDefColor;
    Callback<void(Node&)> winAnimator;
    std::optional<Resources> resourcesForLoading;

    /// Bottom first.
    std::vector<WinData> openedWinList;
    int autoWindowId = 0;
    /// The back panel is up and the scenes have lost the focus.
    bool scenesCovered = false;
    bool backClicksEnabled = true;

    bool flagPointerDown = false;
    /// The press has not been told which window it is over yet.
    bool flagPointerDownEx = false;
    bool flagDrag = false;
    int winIdOnPointerDown = NoWindowId;
    int pointedWindowId = NoWindowId;

    /// Oldest first.
    std::list<WinInfo> winQueue;
    bool dirty = false;
    std::string lastScene;
    bool lastCallResult = false;
};

} // namespace OrvelEngine::Windows
