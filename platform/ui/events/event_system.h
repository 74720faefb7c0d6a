#pragma once

#include "platform/objects/component.h"
#include "platform/ui/events/pointer_event.h"

namespace Platform
{

/// Turns input into UI events through the InputModule on its node, and knows which node has the keyboard. The
/// application has one. Disabling it switches the UI's input off and cancels the presses and drags in progress.
class EventSystem final : public Component
{
public:
    static void Describe(Type<EventSystem>& type);

    /// The newest that exists, enabled or not.
    static EventSystem* Current();

    /// Replaces `results` with the raycast targets under a screen point, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    static RaycastResult RaycastTopmost(Vector2 screenPoint);

    /// How many pixels a pressed pointer moves before it drags.
    int DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(int pixels) { dragThreshold = pixels; }

    /// Whether the arrow keys, Enter and Escape reach the selected node.
    bool SendsNavigationEvents() const { return sendNavigationEvents; }

    Node* Selected() const { return selected; }
    void SetSelected(Node* node);

    /// Handles one frame's input; part of every frame.
    void Process();

    int ExecutionOrder() const override { return -1000; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int dragThreshold = 10;
    bool sendNavigationEvents = true;
    Ref<Node> selected;
};

} // namespace Platform
