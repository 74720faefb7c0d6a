#pragma once

#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/locale/locale_group_owner.h"
#include "engine/ui/windows/window_args.h"
#include "platform/ui/controls/button.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class CanvasGroup;
class Text;
} // namespace Platform

namespace OrvelEngine::Windows
{

class IWindowAnimator;
class IWindowsManager;
class IWindowsManagerInternal;

/// The base of every window: the component on the root of the template that has the class's simple name. It wires the
/// optional OK, Cancel and Close buttons, holds the strings group of the same name, and opens and closes through its
/// animator. An override of `OnCreate` or `OnClose` calls the base.
///
/// A window that also derives from `ILoadingQueueBuilder` has those resources from before `OnCreate` until it closes.
class WindowAbstract : public UiComponent,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public ILocaleGroupOwner
{
public:
    static void Describe(Type<WindowAbstract>& type);

    /// Given by the manager: 1 for its first window, and never used twice.
    int Id() const { return id; }
    /// The simple name of the window's class.
    const std::string& Name() const { return name; }
    const std::string& LocaleGroupName() const final { return name; }
    IWindowsManager* WindowsManager() const;

    /// Whether the window takes pointer events: from the end of its opening until `Close`, while no modal one covers
    /// it.
    bool Interactive() const;
    void SetInteractive(bool value);
    /// From `Close` on.
    bool IsClosing() const { return closing; }
    /// From the window's opening until the end of its opening animation, unless it closes first.
    bool IsOpening() const { return initialized && !opened && !closing && !closed; }

    /// Whether a tap outside the window closes it.
    virtual bool CloseOnBackClick() const { return false; }
    virtual bool PauseSceneAnimation() const { return true; }
    /// The folder of the window's strings file.
    virtual std::string LocalePath() const { return localePath; }

    /// Plays the close animation, then leaves the stack. Calling it again does nothing.
    void Close();
    void BringToFront();
    virtual void SetTitleText(const std::string& text);
    /// A node outside the window, such as a copy of what shines through its shade, that goes when the window leaves
    /// the stack, closed or destroyed with the others, or goes with its scene.
    void KeepWhileOpen(Ref<Node> node);

    /// Each runs its action when one is set, and closes the window otherwise.
    virtual void OnOkPressed();
    virtual void OnCancelPressed();
    virtual void OnClosePressed();

    // For the manager.
    void InitWindow(int winId, IWindowsManagerInternal* wmInstance, const WindowArgs& args);
    /// A modal window has come over this one, or gone again.
    void SetCovered(bool value);
    /// Runs `OnClose`, once. What the window holds is released even when an override throws.
    void LeaveStack(bool forced);
    /// The window is leaving the stack. `forced` means that all windows are being destroyed; `onClosed` does not follow
    /// then. It is not called for a window whose `Initialize` threw.
    virtual void OnClose(bool forced);
    /// The back key: the Close button, else what a tap outside does, else Cancel, else OK.
    virtual void CloseByHotKey();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    /// Ahead of the window's labels, which need its strings.
    int ExecutionOrder() const override { return -100; }

    // An action that is set replaces its button's closing of the window.
    Callback<void()> onOkButton;
    Callback<void()> onCancelButton;
    Callback<void()> onCloseButton;
    /// Runs once the window has left the stack. The window can still be read then, but not in a later frame.
    Callback<void()> onClosed;

protected:
    void OnAttach() override;
    void OnCreate() override;
    void OnDestroy() override;

    /// An exception thrown here is logged, and the window does not open.
    virtual void Initialize(const WindowArgs& /*args*/) {}
    virtual void OnOpenCompleted(bool forced);
    virtual void SetSceneAnimationPause(bool flag);

    /// The window's own strings; empty when it has no file.
    const std::shared_ptr<LocaleGroup>& Locale() const { return locale; }
    CanvasGroup& GetCanvasGroup() const { return *canvasGroup; }
    IWindowAnimator* Animator() const;

    /// Sets a text button's caption, or the first label inside any other button. A null button is ignored.
    static void SetButtonText(Button* button, const std::string& text);

    // Set by the template; each may be empty.
    Ref<Text> titleText;
    Ref<Button> btnClose;
    Ref<Button> btnOk;
    Ref<Button> btnCancel;
    /// Hidden while another window covers this one, such as the title ribbon and the close button, so that the titles
    /// of windows opened over one another never stack.
    std::vector<Ref<Node>> hiddenWhenCovered;

private:
    void FinishOpening(bool forced);
    void FinishClosing(bool forced);
    void ReleaseStrings();
    void ReleaseScenePause();
    void DestroyKept();

    int id = 0;
    std::string name;
    Ref<IWindowsManagerInternal> wm;
    std::shared_ptr<LocaleGroup> locale;
    std::string localePath;
    Ref<CanvasGroup> canvasGroup;
    Ref<IWindowAnimator> animator;
    std::vector<Ref<Node>> kept;
    bool isPauseSceneAnimation = false;
    bool holdsStrings = false;
    bool initialized = false;
    bool opened = false;
    bool covered = false;
    /// Which of `hiddenWhenCovered` were shown when the window was covered, to be shown again after.
    std::vector<bool> shownBeforeCovered;
    bool closing = false;
    bool closed = false;
};

} // namespace OrvelEngine::Windows

namespace OrvelEngine
{
using Windows::WindowAbstract;
using Windows::WindowArgs;
} // namespace OrvelEngine
