/*
 * Recognises one-finger and two-finger gestures by running one branch per frame, chosen by
 * inputState. A press or a drag follows fingers[0] through FollowFinger, while a pinch looks up
 * both stored ids. TrySwitchToPinch is the common entry to a pinch from idle, a press or a drag.
 * The previous distance and centre are carried from frame to frame, so RecordPinch has to run on
 * the frames that report movement.
 */
#include "engine/input/touch_input_provider.h"

#include "engine/core/app_global.h"

namespace OrvelEngine::InputSystem
{

void TouchInputProvider::Advance()
{
    switch (inputState)
    {
    case InputState::Idle:
        return AdvanceIdle();
    case InputState::Pressed:
        return AdvanceOneTouch();
    case InputState::Drag:
        return AdvanceDrag();
    case InputState::Pinch:
        return AdvancePinch();
    }
}

void TouchInputProvider::AdvanceIdle()
{
    if (TrySwitchToPinch())
    {
        return;
    }
    if (Input::Touches().empty())
    {
        AdvanceWheel(Input::PointerPosition());
        return;
    }
    const Touch touch = Input::Touches().front();
    // A touch first seen while moving, ending or cancelled starts nothing. A finger left on the
    // screen after a pinch can still start a new press once it rests, because Stationary is
    // accepted too.
    if (touch.phase != TouchPhase::Began && touch.phase != TouchPhase::Stationary)
    {
        return;
    }
    fingers[0] = touch.fingerId;
    screenPosition = touch.position;
    // Taking off the frame's movement puts the start where the finger was before it. A touch at
    // (110, 50) with a delta of (10, 0) starts at (100, 50), so those 10 units count towards the
    // drag distance.
    StartGesture(touch.position - touch.delta);
    Press();
}

void TouchInputProvider::AdvanceOneTouch()
{
    const Touch touch = FollowFinger();
    if (touch.phase == TouchPhase::Canceled || (touch.phase == TouchPhase::Moved && TrySwitchToPinch()))
    {
        return;
    }

    snapshot.Initialize(IsOverUi());
    const bool drags =
        touch.phase != TouchPhase::Stationary && DistanceFromPress(touch.position) >= AppGlobal::TouchDragDistance();
    // The finger may cross the drag distance in the very frame it lifts. It then gets BeginDrag
    // here and EndDrag below, not a tap.
    if (drags)
    {
        BeginDrag(touch.position, beginActionOverUi);
    }

    if (touch.phase != TouchPhase::Ended)
    {
        Hold(touch.position, IsOverUi());
    }
    else if (drags)
    {
        EndDrag(touch.position);
    }
    else
    {
        Tap(touch.position, IsOverUi());
    }
}

void TouchInputProvider::AdvanceDrag()
{
    const Touch touch = FollowFinger();
    if (Input::Touches().size() >= 2 || touch.phase == TouchPhase::Ended)
    {
        // The drag is closed before a pinch may open, so its end is handled while the drag is
        // still the current gesture. After a plain lift with fewer than two touches, the second
        // call returns false and changes nothing.
        EndDrag(touch.position);
        TrySwitchToPinch();
    }
    else if (touch.phase == TouchPhase::Moved)
    {
        ContinueDrag(touch.position);
    }
    else if (touch.phase == TouchPhase::Stationary)
    {
        snapshot.Initialize(IsOverUi());
        Hold(touch.position, beginActionOverUi);
    }
}

void TouchInputProvider::AdvancePinch()
{
    const Touch* first = Input::FindTouch(fingers[0]);
    const Touch* second = Input::FindTouch(fingers[1]);
    if (!first || !second)
    {
        inputState = InputState::Idle;
        snapshot.Initialize(IsOverUi());
        // One finger is gone, so no new centre can be computed; the last recorded one is reported.
        snapshot.AddEvent(InputManagerEvent::PinchEnd, pinchCenter);
        if (!beginActionOverUi)
        {
            events->OnPinchEndEvent.Invoke(pinchCenter);
        }
        return;
    }

    screenPosition = first->position;
    if (first->phase != TouchPhase::Moved && second->phase != TouchPhase::Moved)
    {
        return;
    }
    const PinchEventData record = RecordPinch(*first, *second, false);
    if (!IsOverUi())
    {
        events->OnPinchEvent.Invoke(record);
    }
}

// Returns false with nothing changed when fewer than two touches are reported; otherwise the pinch
// has already begun and been recorded when it returns true.
bool TouchInputProvider::TrySwitchToPinch()
{
    // Touches come oldest first, so the finger of a gesture in progress is the first of the two.
    const auto touches = Input::Touches();
    if (touches.size() < 2)
    {
        return false;
    }
    inputState = InputState::Pinch;
    fingers = {touches[0].fingerId, touches[1].fingerId};
    screenPosition = touches[0].position;
    beginActionOverUi = IsOverUi();

    // RecordPinch goes first because it initializes the snapshot and computes pinchCenter, and the
    // begin event needs both.
    const PinchEventData record = RecordPinch(touches[0], touches[1], true);
    snapshot.AddEvent(InputManagerEvent::PinchBegin, pinchCenter);
    if (!beginActionOverUi)
    {
        events->OnPinchBeginEvent.Invoke(record);
        events->OnPinchEvent.Invoke(record);
    }
    return true;
}

PinchEventData TouchInputProvider::RecordPinch(const Touch& first, const Touch& second, bool isFirstRecord)
{
    const float distance = (second.position - first.position).Magnitude();
    pinchCenter = (first.position + second.position) / 2;
    // The first record reports no change, as pinchPrevDistance may still hold a value from an
    // earlier pinch. Distances of 100, 130 and 120 give 0, 30 and -10.
    const PinchEventData record(pinchCenter, isFirstRecord ? 0 : distance - pinchPrevDistance, beginActionOverUi);
    pinchPrevDistance = distance;
    snapshot.Initialize(IsOverUi());
    snapshot.AddPinchEvent(record);
    return record;
}

Touch TouchInputProvider::FollowFinger()
{
    const Touch* reported = Input::FindTouch(fingers[0]);
    // The Ended phase sends a press or a drag whose finger has vanished into its ending branch.
    const Touch touch = reported ? *reported : Touch{fingers[0], downPosition, {}, TouchPhase::Ended};
    screenPosition = touch.position;
    return touch;
}

} // namespace OrvelEngine::InputSystem
