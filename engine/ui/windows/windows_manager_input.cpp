#include "engine/ui/windows/windows_manager.h"

#include "engine/core/app_global.h"
#include "engine/input/input_manager.h"
#include "platform/input/input.h"

#include <utility>

// The windows' side of the player's input: the escape key closes the top window, and a tap outside the windows, or
// a drag away from a popup, closes what allows it. The stack of windows itself is in windows_manager.cpp.

namespace OrvelEngine::Windows
{

void WindowsManager::OnUpdate()
{
    WindowAbstract* top = TopWindow();
    if (!top || !Input::KeyWentDown(Key::Escape) || !AppGlobal::UserControlsEnabled())
    {
        return;
    }
    InputSystem::InputManager::ResetCurrentInput();
    escKeyHandled = true;
    top->CloseByHotKey();
}

void WindowsManager::DisableBackClicks(bool value)
{
    backClicksEnabled = !value;
}

void WindowsManager::OnPointerEnterWindow(int winId)
{
    pointedWindowId = winId;
    // A finger enters a window only after it has gone down.
    if (winId != NoWindowId && std::exchange(flagPointerDownEx, false))
    {
        winIdOnPointerDown = winId;
    }
}

void WindowsManager::OnPointerEvent(RawPointerEvent event)
{
    if (!TopWindow() || !AppGlobal::UserControlsUIEnabled())
    {
        return;
    }

    if (event == RawPointerEvent::Down)
    {
        flagPointerDown = flagPointerDownEx = true;
        flagDrag = false;
        winIdOnPointerDown = pointedWindowId;
    }
    else if (event == RawPointerEvent::Drag && flagPointerDown)
    {
        ForgetPress();
        flagDrag = true;
        if (pointedWindowId != NoWindowId && winIdOnPointerDown != openedWinList.back().id && PopupMayClose())
        {
            ClosePopupOnTop();
        }
    }
    else if (event == RawPointerEvent::Up && (flagPointerDown || flagDrag))
    {
        ForgetPress();
        OnPointerReleased();
    }
}

void WindowsManager::OnPointerReleased()
{
    const bool outside =
        pointedWindowId == NoWindowId || (pointedWindowId == BackPanelId && winIdOnPointerDown == BackPanelId);
    if (LastWinIsPopUp())
    {
        if (pointedWindowId == openedWinList.back().id || !PopupMayClose())
        {
            return;
        }
        ClosePopupOnTop();
    }
    if (WindowAbstract* top = TopWindow(); top && outside && backClicksEnabled && top->CloseOnBackClick())
    {
        top->Close();
    }
}

void WindowsManager::ForgetPress()
{
    flagPointerDown = flagPointerDownEx = flagDrag = false;
}

bool WindowsManager::PopupMayClose() const
{
    return LastWinIsPopUp() && backClicksEnabled && TopWindow()->CloseOnBackClick();
}

} // namespace OrvelEngine::Windows
