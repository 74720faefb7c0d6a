/*
 * Makes the drag and pinch records and describes them, and the set of input events, to the type
 * system. Each record converts its screen position to the world once, in its constructor, so it
 * keeps the view of that moment even if the camera moves before a listener reads it.
 */
#include "engine/input/input_events.h"

#include "engine/media/cameras/camera_manager.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

namespace OrvelEngine::InputSystem
{

Vector2 ToWorld(Vector2 screenPosition)
{
    // Looked up on each call, so one screen point can give different world points as the active
    // camera changes.
    const Camera* camera = CameraTools::CameraManager::ActiveCamera();
    return camera ? camera->ScreenToWorldPoint(screenPosition) : screenPosition;
}

// Only the position is converted. Delta stays in screen pixels, so it can't be added to Position
// without a conversion of its own.
DragEventData::DragEventData(Vector2 screenPosition, Vector2 delta, bool startedOverUi)
    : ScreenPosition(screenPosition), Position(ToWorld(screenPosition)), Delta(delta), DragStartedOverUi(startedOverUi)
{
}

std::string DragEventData::ToString() const
{
    // The two values differ in unit: the position is in the world, the delta in pixels.
    return Format("pos: {0} dPos: {1}", Position.ToString(), Delta.ToString());
}

void DragEventData::Describe(Type<DragEventData>& type)
{
    type.Field("ScreenPosition", &DragEventData::ScreenPosition)
        .Field("Position", &DragEventData::Position)
        .Field("Delta", &DragEventData::Delta)
        .Field("DragStartedOverUi", &DragEventData::DragStartedOverUi);
}

// Distance keeps its sign: GestureProvider passes 80 for two notches of the wheel and -40 for one
// notch the other way.
PinchEventData::PinchEventData(Vector2 centerScreenPosition, float distance, bool startedOverUi)
    : CenterScreenPosition(centerScreenPosition), Center(ToWorld(centerScreenPosition)), Distance(distance),
      PinchStartedOverUi(startedOverUi)
{
}

std::string PinchEventData::ToString() const
{
    return Format("center: {0} dist: {1}", Center.ToString(), Distance);
}

void PinchEventData::Describe(Type<PinchEventData>& type)
{
    type.Field("CenterScreenPosition", &PinchEventData::CenterScreenPosition)
        .Field("Center", &PinchEventData::Center)
        .Field("Distance", &PinchEventData::Distance)
        .Field("PinchStartedOverUi", &PinchEventData::PinchStartedOverUi);
}

// OnClickEvent and OnUiClickEvent share a type but not a tap: GestureProvider raises one or the
// other, depending on whether the tap was over the UI.
void InputManagerEvents::Describe(Type<InputManagerEvents>& type)
{
    type.Property("OnDragBeginEvent", &InputManagerEvents::OnDragBeginEvent)
        .Property("OnDragEvent", &InputManagerEvents::OnDragEvent)
        .Property("OnDragEndEvent", &InputManagerEvents::OnDragEndEvent)
        .Property("OnPointerDownEvent", &InputManagerEvents::OnPointerDownEvent)
        .Property("OnPointerPressEvent", &InputManagerEvents::OnPointerPressEvent)
        .Property("OnPointerUpEvent", &InputManagerEvents::OnPointerUpEvent)
        .Property("OnClickEvent", &InputManagerEvents::OnClickEvent)
        .Property("OnUiClickEvent", &InputManagerEvents::OnUiClickEvent)
        .Property("OnDoubleClickEvent", &InputManagerEvents::OnDoubleClickEvent)
        .Property("OnPinchBeginEvent", &InputManagerEvents::OnPinchBeginEvent)
        .Property("OnPinchEvent", &InputManagerEvents::OnPinchEvent)
        .Property("OnPinchEndEvent", &InputManagerEvents::OnPinchEndEvent);
}

} // namespace OrvelEngine::InputSystem
