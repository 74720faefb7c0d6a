/*
 * Connects the objects of the windows scene to the window manager. Pointer events travel outwards
 * through callbacks, which have to be set before the first event comes. The scene's objects travel
 * once, in OnCreate: straight to a manager that is already in the container, or else into the
 * container under their interface.
 */
#include "engine/ui/windows/windows_scene.h"

#include "engine/core/container.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine::Windows
{

void WindowsManagerComponent::Describe(Type<WindowsManagerComponent>& type)
{
    type.Base<Component>();
}

void WindowsManagerComponent::OnEnable()
{
    // Subscribed under this component as the key, so that OnDisable can drop the listener and a
    // disabled component passes no events on.
    Input::OnRawPointer().AddListener(this, [this](RawPointerEvent event) { onGUI(event); });
}

void WindowsManagerComponent::OnDisable()
{
    Input::OnRawPointer().RemoveListenersOf(this);
}

void BackPanel::Describe(Type<BackPanel>& type)
{
    type.Base<Component>();
}

void BackPanel::OnPointerEnter(PointerEvent& /*event*/)
{
    onPtrEnterExit(IWindowsManagerInternal::BackPanelId);
}

void BackPanel::OnPointerExit(PointerEvent& /*event*/)
{
    // Leaving the shade reports that the pointer is over no window, so BackPanelId does not linger
    // after the pointer has gone.
    onPtrEnterExit(IWindowsManagerInternal::NoWindowId);
}

void WindowsManagerObjHelper::Describe(Type<WindowsManagerObjHelper>& type)
{
    type.Base<Component>()
        .Field("mainResHolder", &WindowsManagerObjHelper::mainResHolder)
        .Field("canvas", &WindowsManagerObjHelper::canvas)
        .Field("contentRoot", &WindowsManagerObjHelper::contentRoot)
        .Field("backPanel", &WindowsManagerObjHelper::backPanel);
}

UI::OrvelImageResLoader* WindowsManagerObjHelper::GetOrvelImageResLoader() const
{
    return mainResHolder;
}

void WindowsManagerObjHelper::OnCreate()
{
    if (auto* manager = Container::TryGet<IWindowsManager>())
    {
        manager->RegisterRequiredObjects(mainResHolder, canvas, contentRoot, backPanel);
    }
    else
    {
        Container::Register<IWindowsManagerObjHelper>(this);
    }
}

} // namespace OrvelEngine::Windows
