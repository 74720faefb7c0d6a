#include "engine/input/orvel_input_module.h"

#include "platform/objects/frame.h"
#include "platform/types/type.h"
#include "platform/ui/controls/button.h"

#include <algorithm>

namespace OrvelEngine::InputSystem
{

void OrvelInputModule::Describe(Type<OrvelInputModule>& type)
{
    type.Base<InputModule>();
}

void OrvelInputModule::Process()
{
    const bool lostFocus = std::exchange(hadFocus, Lifecycle::IsFocused()) && !Lifecycle::IsFocused();
    if (lostFocus && ShouldIgnoreEventsOnNoFocus())
    {
        CancelPointers();
    }
    InputModule::Process();
}

void OrvelInputModule::ProcessTouches()
{
    const std::optional<int> heldAtStart = lastPressedButtonTouchId;
    for (const Touch& touch : Input::Touches())
    {
        if (heldAtStart && touch.fingerId != heldAtStart)
        {
            continue;
        }
        ProcessTouch(touch);
        if (heldAtStart || lastPressedButtonTouchId)
        {
            break;
        }
    }
    alreadyClickedObjects.clear();
}

void OrvelInputModule::OnPressed(PointerEvent& event)
{
    const Button* button = event.pointerPress ? event.pointerPress->GetComponent<Button>() : nullptr;
    if (button && button->IsActiveAndEnabled() && button->IsInteractable())
    {
        lastPressedButtonTouchId = event.pointerId;
    }
}

void OrvelInputModule::OnReleasing(PointerEvent& event)
{
    if (lastPressedButtonTouchId == event.pointerId)
    {
        lastPressedButtonTouchId.reset();
    }
}

void OrvelInputModule::DeliverClick(PointerEvent& event)
{
    // Counted by the node that takes the click, not by the part of it under each finger: two fingers lifted from a
    // toggle's box and its mark in one frame would switch it twice, and so leave it as it was.
    const Node* receiver = event.pointerClick;
    if (std::ranges::count(alreadyClickedObjects, receiver) > 0)
    {
        return;
    }
    alreadyClickedObjects.push_back(receiver);
    InputModule::DeliverClick(event);
}

} // namespace OrvelEngine::InputSystem
