#pragma once

#include "platform/input/input.h"
#include "platform/objects/component.h"
#include "platform/ui/events/pointer_event.h"

#include <memory>
#include <optional>

namespace Platform
{

class EventSystem;

/// Keeps a record for each pointer and sends its events. A release sends up, then click or drop, then end-drag and
/// exit. The event system adds a plain one to its node unless it finds a subclass there.
class InputModule : public Component
{
public:
    static constexpr float MultiClickSeconds = 0.3f;

    static void Describe(Type<InputModule>& type);

    virtual void Process();

    /// Ends every press and drag without a click or a drop.
    void CancelPointers();

protected:
    /// Handles this frame's touches, each through ProcessTouch.
    virtual void ProcessTouches();
    void ProcessTouch(const Touch& touch);

    /// The pointer went down and `event.pointerPress` has been chosen.
    virtual void OnPressed(PointerEvent& /*event*/) {}
    /// The pointer is about to be released or cancelled.
    virtual void OnReleasing(PointerEvent& /*event*/) {}
    virtual void DeliverClick(PointerEvent& event);

private:
    EventSystem& System() const;
    void ProcessKeys();
    void ProcessHover();
    void Press(PointerEvent& event);
    void Drag(PointerEvent& event);
    void Release(std::shared_ptr<PointerEvent> event);
    void Cancel(std::shared_ptr<PointerEvent> event);
    static void MoveInto(PointerEvent& event, Node* target);

    std::vector<std::shared_ptr<PointerEvent>> fingers;
    std::shared_ptr<PointerEvent> hover = std::make_shared<PointerEvent>();
    /// Where the hover's last hit test was made; nothing once the hover has been let go.
    std::optional<Vector2> hoverTested;
    Ref<Node> lastPressed;
    double lastPressTime = 0;
    int clickCount = 0;
};

} // namespace Platform
