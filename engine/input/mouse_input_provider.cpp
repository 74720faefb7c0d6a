/*
 * Turns the mouse button's state into the shared gesture steps. Advance picks a branch by
 * inputState, and with no gesture running it looks for a press before it falls back to the wheel.
 * StartGesture records the press position that AdvanceButtonDown later measures from to tell a
 * click from a drag.
 */
#include "engine/input/mouse_input_provider.h"

#include "engine/core/app_global.h"
#include "platform/input/input.h"

namespace OrvelEngine::InputSystem
{

Vector2 MouseInputProvider::ScreenPosition() const
{
    return Input::PointerPosition();
}

void MouseInputProvider::Advance()
{
    const Vector2 position = ScreenPosition();
    if (inputState == InputState::Pressed)
    {
        AdvanceButtonDown(position);
    }
    else if (inputState == InputState::Drag)
    {
        if (Input::MouseWentUp())
        {
            EndDrag(position);
        }
        else
        {
            ContinueDrag(position);
        }
    }
    else if (Input::MouseWentDown())
    {
        StartGesture(position);
        // Press and release can both fall within one frame. The click is then completed at once,
        // since inputState has not yet become Pressed for a later frame to finish it.
        if (Input::MouseWentUp())
        {
            Tap(position, beginActionOverUi);
        }
        else
        {
            Press();
        }
    }
    else
    {
        AdvanceWheel(position);
    }
}

void MouseInputProvider::AdvanceButtonDown(Vector2 position)
{
    const bool released = Input::MouseWentUp();
    snapshot.Initialize(IsOverUi());
    if (DistanceFromPress(position) >= AppGlobal::MouseDragDistance())
    {
        BeginDrag(position, IsOverUi());
        if (released)
        {
            EndDrag(position);
        }
    }
    else if (released)
    {
        Tap(position, beginActionOverUi);
        return;
    }
    Hold(position, IsOverUi());
}

} // namespace OrvelEngine::InputSystem
