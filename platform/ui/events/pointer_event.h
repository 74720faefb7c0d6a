#pragma once

#include "platform/objects/node.h"

#include <vector>

namespace Platform
{

class Camera;

/// A graphic under a screen point; without a node, nothing was hit.
struct RaycastResult
{
    Ref<Node> node;
    /// Through which the node is seen; null on an overlay.
    Ref<Camera> camera;
    Vector2 worldPosition;
};

enum class PointerButton
{
    Left,
    Right,
    Middle,
};

/// The record of one pointer, from its press to its release. Handlers get the same record for all of that time.
class PointerEvent final : public virtual Object
{
public:
    /// The id of the mouse while it hovers. Once its button is down it is a finger.
    static constexpr int HoverPointerId = -1;

    static void Describe(Type<PointerEvent>& type);

    /// The pointer in the world of the canvas it was pressed on, whatever it is over now.
    Vector2 WorldPosition() const;

    int pointerId = HoverPointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position; ///< In screen pixels, as are the next two.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta; ///< In notches of the wheel.

    RaycastResult currentRaycast;
    RaycastResult pressRaycast;
    /// The node of the topmost graphic under the pointer; a drop compares it.
    Ref<Node> pointerEnter;
    /// That node and its ancestors: all that have had an enter and no exit yet.
    std::vector<Ref<Node>> hovered;
    /// The node that took the press, and those that would take a click and a drag.
    Ref<Node> pointerPress;
    Ref<Node> pointerClick;
    Ref<Node> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    /// A handler of the potential drag may clear this to have the drag start with the first move.
    bool useDragThreshold = true;
    /// Presses on the same node in quick succession.
    int clickCount = 0;
};

} // namespace Platform
