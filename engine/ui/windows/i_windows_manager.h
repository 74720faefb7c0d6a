#pragma once

#include "engine/core/events.h"
#include "engine/ui/windows/window_abstract.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
class Canvas;
}

namespace OrvelEngine::UI
{
class OrvelImageResLoader;
}

namespace OrvelEngine::Windows
{

/// The application's one stack of windows. A window is opened by the simple name of its class, at once, also over
/// another one.
///
///     if (auto* dialog = Container::Get<IWindowsManager>()->OpenWindow<Win2BtnDlg>({question, yes, no}))
///         dialog->onOkButton = {this, &Board::SellItem};
///
/// Keep a window in a `Ref`: it is freed at the end of the frame in which it closes.
class IWindowsManager : public virtual Object
{
public:
    static void Describe(Type<IWindowsManager>& type);

    /// Both are null until the windows scene is loaded.
    virtual Canvas* GetCanvas() const = 0;
    virtual RectTransform* CanvasRectTransform() const = 0;
    virtual IOrvelEvent<WindowAbstract*>& OnOpenWindowEvent() = 0;
    virtual IOrvelEvent<WindowAbstract*>& OnCloseWindowEvent() = 0;

    /// For the windows scene, which hands over its objects as it wakes.
    virtual void RegisterRequiredObjects(UI::OrvelImageResLoader* mainResHolder, Canvas* mainCanvas,
                                         RectTransform* contentRoot, Node* backPanel) = 0;

    /// Chooses the component that is added to a window whose template brings no `IWindowAnimator`.
    template <class T>
    void RegisterAnimator()
    {
        SetAnimatorFactory([](Node& window) { window.AddComponent<T>(); });
    }

    /// The main resources are those that the windows canvas lists for all windows.
    virtual int GetMainResourcesTasksCount() = 0;
    virtual Routine<> LoadMainResources() = 0;

    /// A modal window dims what lies below it and takes the focus from the scenes. Null, after an error line, when the
    /// window could not be opened.
    virtual WindowAbstract* OpenWindow(const std::string& winName, const WindowArgs& args = {}) = 0;
    /// A popup dims nothing, and is closed when another window opens.
    virtual WindowAbstract* OpenWindowPopUp(const std::string& winName, const WindowArgs& args = {}) = 0;
    /// Decodes a window's template now, so that its first opening only builds it: for a large window whose opening
    /// is watched, called at a moment when nothing else is. It stays decoded while the windows' bundle is open. False,
    /// after an error line, for a name without a template.
    virtual bool PrepareWindow(const std::string& winName) = 0;
    /// The topmost open window of that name, or null.
    virtual WindowAbstract* GetWindow(const std::string& winName) const = 0;
    /// Topmost first.
    virtual std::vector<WindowAbstract*> GetWindows(const std::string& winName) const = 0;

    template <class T>
    T* OpenWindow(const WindowArgs& args = {})
    {
        return dynamic_cast<T*>(OpenWindow(SimpleClassName(typeid(T)), args));
    }

    template <class T>
    T* OpenWindowPopUp(const WindowArgs& args = {})
    {
        return dynamic_cast<T*>(OpenWindowPopUp(SimpleClassName(typeid(T)), args));
    }

    template <class T>
    T* GetWindow() const
    {
        return dynamic_cast<T*>(GetWindow(SimpleClassName(typeid(T))));
    }

    template <class T>
    std::vector<T*> GetWindows() const
    {
        std::vector<T*> found;
        for (WindowAbstract* window : GetWindows(SimpleClassName(typeid(T))))
        {
            if (auto* match = dynamic_cast<T*>(window))
            {
                found.push_back(match);
            }
        }
        return found;
    }

    /// For teardown: no animation, no `onClosed`, no event.
    virtual void DestroyAllWindows() = 0;
    /// Holds until the next modal window opens on an empty stack.
    virtual void SetBackAlpha(std::uint8_t alpha) = 0;
    /// True while any window is open, except a lone popup that a tap outside would close.
    virtual bool IsModalWindowOpened() const = 0;
    virtual bool IsBackRaycastEnabled() const = 0;

protected:
    virtual void SetAnimatorFactory(Callback<void(Node& window)> addAnimator) = 0;
};

/// What a window sees of its manager.
class IWindowsManagerInternal : public virtual Object
{
public:
    /// In place of a window's id, for what is under the pointer.
    static constexpr int BackPanelId = 0;
    static constexpr int NoWindowId = -1;

    virtual void DisableBackClicks(bool value) = 0;
    virtual void CloseWindowById(int id) = 0;
    virtual void BringWindowToFront(int windowId) = 0;
    virtual void OnPointerEnterWindow(int winId) = 0;
};

/// Modal windows that wait for their turn. Nothing drains the queue but the scripts' calls of `TryShowWindow`.
/// The window manager is one: `dynamic_cast<IWindowsQueue*>(Container::Get<IWindowsManager>())`.
class IWindowsQueue : public virtual Object
{
public:
    using SceneNames = std::vector<std::string>;

    static void Describe(Type<IWindowsQueue>& type);

    /// `TryShowWindow` as a callback.
    virtual Callback<bool()> GetShowDelegate() = 0;
    /// Opens the oldest window that is allowed in the current scene, unless a modal window is open. True when it took
    /// one from the queue.
    virtual bool TryShowWindow() = 0;

    virtual void PushWindow(const std::string& winName, const WindowArgs& args = {}) = 0;
    virtual void PushWindowInScenes(const std::string& winName, SceneNames scenes, const WindowArgs& args = {}) = 0;
    virtual void PushWindowExcludeScenes(const std::string& winName, SceneNames scenes,
                                         const WindowArgs& args = {}) = 0;

    void PushWindowInScene(const std::string& winName, const std::string& sceneName, const WindowArgs& args = {})
    {
        PushWindowInScenes(winName, {sceneName}, args);
    }

    void PushWindowExcludeScene(const std::string& winName, const std::string& sceneName, const WindowArgs& args = {})
    {
        PushWindowExcludeScenes(winName, {sceneName}, args);
    }

    template <class T>
    void PushWindow(const WindowArgs& args = {})
    {
        PushWindow(SimpleClassName(typeid(T)), args);
    }

    template <class T>
    void PushWindowInScenes(SceneNames scenes, const WindowArgs& args = {})
    {
        PushWindowInScenes(SimpleClassName(typeid(T)), std::move(scenes), args);
    }

    template <class T>
    void PushWindowExcludeScenes(SceneNames scenes, const WindowArgs& args = {})
    {
        PushWindowExcludeScenes(SimpleClassName(typeid(T)), std::move(scenes), args);
    }
};

} // namespace OrvelEngine::Windows

namespace OrvelEngine
{
using Windows::IWindowsManager;
} // namespace OrvelEngine
