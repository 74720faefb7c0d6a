#include "platform/ui/events/pointer_event.h"

#include "platform/graphics/camera.h"
#include "platform/types/type.h"

namespace Platform
{

void PointerEvent::Describe(Type<PointerEvent>& type)
{
    type.Constructor<>()
        .Field("pointerId", &PointerEvent::pointerId)
        .Field("position", &PointerEvent::position)
        .Field("delta", &PointerEvent::delta)
        .Field("pressPosition", &PointerEvent::pressPosition)
        .Field("pointerEnter", &PointerEvent::pointerEnter)
        .Field("dragging", &PointerEvent::dragging)
        .Field("clickCount", &PointerEvent::clickCount)
        .Property("WorldPosition", &PointerEvent::WorldPosition);
}

Vector2 PointerEvent::WorldPosition() const
{
    return pressRaycast.camera ? pressRaycast.camera->ScreenToWorldPoint(position) : position;
}

} // namespace Platform
