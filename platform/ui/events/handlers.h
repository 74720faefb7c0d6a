#pragma once

#include "platform/core/guarded.h"
#include "platform/ui/events/pointer_event.h"

namespace Platform
{

// A component receives an event by deriving from its interface, while it is active and enabled. Enter and exit reach
// the hit node and all its ancestors. The other pointer events go to the nearest node, from the hit one upwards, that
// handles them; up goes to the node that took the down, and all drag events to the nearest IDragHandler's.

class IPointerEnterHandler : public virtual Object
{
public:
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class IPointerExitHandler : public virtual Object
{
public:
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

class IPointerDownHandler : public virtual Object
{
public:
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

class IPointerUpHandler : public virtual Object
{
public:
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class IPointerClickHandler : public virtual Object
{
public:
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IInitializePotentialDragHandler : public virtual Object
{
public:
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

class IBeginDragHandler : public virtual Object
{
public:
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class IDragHandler : public virtual Object
{
public:
    virtual void OnDrag(PointerEvent& event) = 0;
};

class IEndDragHandler : public virtual Object
{
public:
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

class IDropHandler : public virtual Object
{
public:
    virtual void OnDrop(PointerEvent& event) = 0;
};

class IScrollHandler : public virtual Object
{
public:
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// For the node that has the keyboard.
class ISelectionHandler : public virtual Object
{
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Called in every frame. True uses the frame's keys up, so that none of the three below follows.
    virtual bool OnUpdateSelected() { return false; }
    /// An arrow key. True uses it up.
    virtual bool OnMove(Vector2Int /*direction*/) { return false; }
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
};

/// Delivers events to handlers. A null node is no error, and an exception from a handler is logged.
namespace UiEvents
{

/// The component as a Handler, if it is one and may receive events.
template <class Handler>
Handler* AsHandler(Component& component)
{
    return component.IsActiveAndEnabled() && !component.IsDestroyed() ? dynamic_cast<Handler*>(&component) : nullptr;
}

/// Calls `action` with each Handler on the node.
template <class Handler, class Action>
void ForEachHandler(Node* node, Action&& action)
{
    for (std::size_t i = 0; node && i < node->Components().size(); ++i)
    {
        if (Handler* handler = AsHandler<Handler>(*node->Components()[i]))
        {
            Guarded([&] { action(*handler); });
        }
    }
}

/// The nearest node with a Handler, from `node` upwards.
template <class Handler>
Node* FindHandler(Node* node)
{
    for (; node; node = node->Parent())
    {
        for (const auto& component : node->Components())
        {
            if (AsHandler<Handler>(*component))
            {
                return node;
            }
        }
    }
    return nullptr;
}

/// `Send(node, &IPointerClickHandler::OnPointerClick, event)` reaches the node's own handlers.
template <class Handler>
void Send(Node* node, void (Handler::*method)(PointerEvent&), PointerEvent& event)
{
    ForEachHandler<Handler>(node, [&](Handler& handler) { (handler.*method)(event); });
}

/// Sends to the nearest node that handles the event, and gives that node.
template <class Handler>
Node* Bubble(Node* node, void (Handler::*method)(PointerEvent&), PointerEvent& event)
{
    Node* target = FindHandler<Handler>(node);
    Send(target, method, event);
    return target;
}

} // namespace UiEvents

} // namespace Platform
