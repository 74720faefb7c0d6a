/*
 * Turns the steps of a press, drag, tap or wheel turn into a state, a snapshot for polling code
 * and events for listeners. Update clears the last frame's snapshot and then lets Advance move the
 * gesture on. StartGesture has to come first, since the later steps read the press position and
 * the UI flag it stores. Each step enters its flag in the snapshot before raising the matching
 * event, so a listener that polls finds it there.
 */
#include "engine/input/input_provider.h"

#include "engine/core/app_global.h"
#include "platform/input/input.h"
#include "platform/objects/frame.h"

#include <utility>

namespace OrvelEngine::InputSystem
{
namespace
{
/// How far one notch of the wheel parts two imagined fingers.
constexpr float PinchPixelsPerNotch = 40;
} // namespace

GestureProvider::GestureProvider(std::shared_ptr<InputManagerEvents> events,
                                 std::shared_ptr<IUiRaycastProvider> uiRaycastProvider)
    : events(std::move(events)), uiRaycastProvider(std::move(uiRaycastProvider))
{
}

void GestureProvider::Update()
{
    // Runs before Advance, because Tap only checks whether a time is present. With a timeout of
    // 0.5, a tap at 10.0 is forgotten at 10.5.
    if (lastTapTime && Time::Now() - *lastTapTime >= AppGlobal::DoubleClickTimeout())
    {
        lastTapTime.reset();
    }
    snapshot.Reset();
    uiRaycastProvider->ResetHasPointerOverUIObject();
    Advance();
}

void GestureProvider::Reset()
{
    inputState = InputState::Idle;
    snapshot.Reset();
}

void GestureProvider::StartGesture(Vector2 position)
{
    downPosition = position;
    beginActionOverUi = IsOverUi();
}

void GestureProvider::Press()
{
    inputState = InputState::Pressed;
    // Initialize clears the flags, so it has to precede AddEvent.
    snapshot.Initialize(IsOverUi());
    snapshot.AddEvent(InputManagerEvent::PointerDown, downPosition);
    if (!IsOverUi())
    {
        events->OnPointerDownEvent.Invoke(ToWorld(downPosition));
    }
}

// Silence mutes only the event; the snapshot records the hold either way.
void GestureProvider::Hold(Vector2 position, bool silent)
{
    snapshot.AddEvent(InputManagerEvent::PointerPressed, position);
    if (!silent)
    {
        events->OnPointerPressEvent.Invoke(ToWorld(position));
    }
}

void GestureProvider::BeginDrag(Vector2 position, bool silent)
{
    inputState = InputState::Drag;
    // The first delta runs from the press and later ones from here: a press at x 100 and steps to
    // 112 and 115 give 12 and then 3. The deltas thus add up to the whole movement.
    dragPrevPos = position;
    const DragEventData record(downPosition, position - downPosition, beginActionOverUi);
    snapshot.AddEvent(InputManagerEvent::DragBegin, downPosition);
    snapshot.AddDragEvent(record);
    if (silent)
    {
        return;
    }
    events->OnDragBeginEvent.Invoke(record);
    events->OnDragEvent.Invoke(record);
}

DragEventData GestureProvider::NextDragRecord(Vector2 position)
{
    // The exchange stores the new position while giving back the old, so this may run only once a
    // step.
    const DragEventData record(position, position - std::exchange(dragPrevPos, position), beginActionOverUi);
    // Drops the flags set so far, so callers add their other events after this call.
    snapshot.Initialize(IsOverUi());
    snapshot.AddDragEvent(record);
    return record;
}

void GestureProvider::ContinueDrag(Vector2 position)
{
    const DragEventData record = NextDragRecord(position);
    Hold(position, beginActionOverUi);
    if (!beginActionOverUi)
    {
        events->OnDragEvent.Invoke(record);
    }
}

void GestureProvider::EndDrag(Vector2 position)
{
    // Idle before any listener runs, so they all meet a finished gesture.
    inputState = InputState::Idle;
    const DragEventData record = NextDragRecord(position);
    snapshot.AddEvent(InputManagerEvent::PointerUp, position);
    snapshot.AddEvent(InputManagerEvent::DragEnd, position);
    if (beginActionOverUi)
    {
        return;
    }
    events->OnPointerUpEvent.Invoke(record.Position);
    // The last movement is still reported as a drag, ahead of the end, so listeners that add up
    // deltas miss nothing.
    events->OnDragEvent.Invoke(record);
    events->OnDragEndEvent.Invoke(record.Position);
}

void GestureProvider::Tap(Vector2 position, bool overUi)
{
    inputState = InputState::Idle;
    snapshot.Initialize(overUi);
    snapshot.AddEvent(InputManagerEvent::PointerUp, position);
    snapshot.AddEvent(InputManagerEvent::Click, downPosition);
    if (!overUi)
    {
        events->OnPointerUpEvent.Invoke(ToWorld(position));
    }

    // Taking the time also clears it, so a tap belongs to one pair only: four quick taps give
    // double clicks on the second and fourth. Every tap raises a click as well, after the double
    // click if there is one.
    if (std::exchange(lastTapTime, std::nullopt))
    {
        snapshot.AddEvent(InputManagerEvent::DoubleClick, downPosition);
        if (!overUi)
        {
            events->OnDoubleClickEvent.Invoke(ToWorld(downPosition));
        }
    }
    else
    {
        lastTapTime = Time::Now();
    }
    (overUi ? events->OnUiClickEvent : events->OnClickEvent).Invoke(ToWorld(downPosition));
}

void GestureProvider::AdvanceWheel(Vector2 position)
{
    const float notches = Input::WheelDelta().y;
    // A still wheel must leave the snapshot alone, since Initialize below would drop the flags set
    // earlier in the frame.
    if (notches == 0)
    {
        return;
    }
    const bool overUi = IsOverUi();
    // A turn of the wheel is a pinch step on its own, without begin or end; one notch gives a
    // distance of 40.
    const PinchEventData record(position, notches * PinchPixelsPerNotch, overUi);
    snapshot.Initialize(overUi);
    snapshot.AddPinchEvent(record);
    if (!overUi)
    {
        events->OnPinchEvent.Invoke(record);
    }
}

} // namespace OrvelEngine::InputSystem
