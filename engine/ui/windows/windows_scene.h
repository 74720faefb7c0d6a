#pragma once

// The components through which the windows scene and the window manager meet.

#include "engine/core/vocabulary.h"
#include "platform/input/input.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/events/handlers.h"

namespace OrvelEngine::UI
{
class OrvelImageResLoader;
}

namespace OrvelEngine::Windows
{

/// Passes the frame's steps and the raw pointer events on to the window manager.
class WindowsManagerComponent final : public Component
{
public:
    static void Describe(Type<WindowsManagerComponent>& type);

    /// Windows see the back key before scenes do.
    int ExecutionOrder() const override { return -1000; }

    Callback<void()> onUpdate;
    Callback<void()> onLateUpdate;
    Callback<void(RawPointerEvent)> onGUI;

protected:
    void OnEnable() override;
    void OnUpdate() override { onUpdate(); }
    void OnLateUpdate() override { onLateUpdate(); }
    void OnDisable() override;
};

/// The shade behind modal windows. It reports the pointer as a window does.
class BackPanel final : public Component, public IPointerEnterHandler, public IPointerExitHandler
{
public:
    static void Describe(Type<BackPanel>& type);

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    Callback<void(int winId)> onPtrEnterExit;
};

/// The objects of a windows scene that woke before there was a manager.
class IWindowsManagerObjHelper : public virtual Object
{
public:
    virtual UI::OrvelImageResLoader* GetOrvelImageResLoader() const = 0;
    virtual Canvas* GetCanvas() const = 0;
    virtual RectTransform* ContentRoot() const = 0;
    virtual Node* GetBackPanel() const = 0;
};

/// Hands the scene's objects to the manager, or leaves them in the container for one that is made later.
class WindowsManagerObjHelper final : public Component, public IWindowsManagerObjHelper
{
public:
    static void Describe(Type<WindowsManagerObjHelper>& type);

    UI::OrvelImageResLoader* GetOrvelImageResLoader() const override;
    Canvas* GetCanvas() const override { return canvas; }
    RectTransform* ContentRoot() const override { return contentRoot; }
    Node* GetBackPanel() const override { return backPanel; }

protected:
    void OnCreate() override;

private:
    Ref<UI::OrvelImageResLoader> mainResHolder;
    Ref<Canvas> canvas;
    Ref<RectTransform> contentRoot;
    Ref<Node> backPanel;
};

} // namespace OrvelEngine::Windows
