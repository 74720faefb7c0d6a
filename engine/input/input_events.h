#pragma once

#include "engine/core/events.h"
#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"

namespace OrvelEngine::InputSystem
{

/// A screen position in the world of the active camera; unchanged while there is none.
Vector2 ToWorld(Vector2 screenPosition);

/// One step of a drag.
struct DragEventData
{
    DragEventData() = default;
    DragEventData(Vector2 screenPosition, Vector2 delta, bool startedOverUi);

    /// "pos: ... dPos: ..."
    std::string ToString() const;
    static void Describe(Type<DragEventData>& type);

    Vector2 ScreenPosition;
    Vector2 Position; ///< In the world.
    Vector2 Delta;    ///< Pixels since the previous step, or since the press.
    bool DragStartedOverUi = false;
};

/// One step of a pinch.
struct PinchEventData
{
    PinchEventData() = default;
    PinchEventData(Vector2 centerScreenPosition, float distance, bool startedOverUi);

    /// "center: ... dist: ..."
    std::string ToString() const;
    static void Describe(Type<PinchEventData>& type);

    Vector2 CenterScreenPosition;
    Vector2 Center;     ///< In the world.
    float Distance = 0; ///< Pixels by which the fingers parted since the previous step.
    bool PinchStartedOverUi = false;
};

using DragBeginEvent = Events::OrvelEvent<const DragEventData&>;
using DragEvent = Events::OrvelEvent<const DragEventData&>;
using DragEndEvent = Events::OrvelEvent<Vector2>;
using PointerDownEvent = Events::OrvelEvent<Vector2>;
using PointerPressedEvent = Events::OrvelEvent<Vector2>;
using PointerUpEvent = Events::OrvelEvent<Vector2>;
using ClickEvent = Events::OrvelEvent<Vector2>;
using DoubleClickEvent = Events::OrvelEvent<Vector2>;
using PinchBeginEvent = Events::OrvelEvent<const PinchEventData&>;
using PinchEvent = Events::OrvelEvent<const PinchEventData&>;
using PinchEndEvent = Events::OrvelEvent<Vector2>;

/// The gestures that don't belong to the UI, and the clicks that do. Positions are in the world, except for the end of
/// a pinch, which is on the screen. Clicks report where they were pressed.
class InputManagerEvents final : public virtual Object
{
public:
    static void Describe(Type<InputManagerEvents>& type);

    DragBeginEvent OnDragBeginEvent;
    DragEvent OnDragEvent;
    DragEndEvent OnDragEndEvent;
    PointerDownEvent OnPointerDownEvent;
    PointerPressedEvent OnPointerPressEvent;
    PointerUpEvent OnPointerUpEvent;
    ClickEvent OnClickEvent;
    ClickEvent OnUiClickEvent;
    DoubleClickEvent OnDoubleClickEvent;
    PinchBeginEvent OnPinchBeginEvent;
    PinchEvent OnPinchEvent;
    PinchEndEvent OnPinchEndEvent;
};

using IInputManagerEvents = InputManagerEvents;

} // namespace OrvelEngine::InputSystem
