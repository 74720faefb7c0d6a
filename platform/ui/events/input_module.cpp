#include "platform/ui/events/input_module.h"

#include "platform/objects/frame.h"
#include "platform/types/type.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/events/handlers.h"

#include <algorithm>

namespace Platform
{

namespace
{

Vector2Int DirectionOf(Key key)
{
    return {(key == Key::Right) - (key == Key::Left), (key == Key::Up) - (key == Key::Down)};
}

bool IsLifted(const std::shared_ptr<PointerEvent>& finger)
{
    const Touch* touch = Input::FindTouch(finger->pointerId);
    return !touch || touch->IsReleased();
}

void MoveTo(PointerEvent& event, Vector2 position)
{
    event.delta = position - event.position;
    event.position = position;
    event.currentRaycast = EventSystem::RaycastTopmost(position);
}

} // namespace

void InputModule::Describe(Type<InputModule>& type)
{
    type.Base<Component>();
}

EventSystem& InputModule::System() const
{
    return GetNode().GetOrAddComponent<EventSystem>();
}

void InputModule::Process()
{
    ProcessKeys();

    const bool hovering = Input::Touches().empty() && Input::IsMousePresent();
    if (!hovering)
    {
        MoveInto(*hover, nullptr);
        hoverTested.reset();
    }
    ProcessTouches();

    // A subclass may have passed a finger over in the frame of its release.
    for (auto lost = std::ranges::find_if(fingers, IsLifted); lost != fingers.end();
         lost = std::ranges::find_if(fingers, IsLifted))
    {
        Cancel(*lost);
    }

    if (hovering)
    {
        ProcessHover();
    }
}

void InputModule::CancelPointers()
{
    MoveInto(*hover, nullptr);
    hoverTested.reset();
    while (!fingers.empty())
    {
        Cancel(fingers.back());
    }
}

void InputModule::ProcessKeys()
{
    bool used = false;
    const auto offer = [&](auto action) {
        if (!used)
        {
            UiEvents::ForEachHandler<ISelectionHandler>(System().Selected(), action);
        }
    };

    offer([&](ISelectionHandler& handler) { used |= handler.OnUpdateSelected(); });
    if (!System().SendsNavigationEvents())
    {
        return;
    }
    for (std::size_t i = 0; i < Input::Keystrokes().size(); ++i)
    {
        if (const Vector2Int direction = DirectionOf(Input::Keystrokes()[i].key); direction != Vector2Int{})
        {
            offer([&](ISelectionHandler& handler) { used |= handler.OnMove(direction); });
        }
    }
    if (Input::KeyWentDown(Key::Enter))
    {
        offer([](ISelectionHandler& handler) { handler.OnSubmit(); });
    }
    if (Input::KeyWentDown(Key::Escape))
    {
        offer([](ISelectionHandler& handler) { handler.OnCancel(); });
    }
}

void InputModule::ProcessHover()
{
    // A pointer at rest stays over what it was over: the hit test runs again once it moves or the wheel turns, once the
    // hover has been let go, and once the node under it has left the screen.
    const Vector2 position = Input::PointerPosition();
    hover->scrollDelta = Input::WheelDelta();
    const Node* over = hover->currentRaycast.node;
    if (hoverTested == position && hover->scrollDelta == Vector2{} &&
        (over ? over->ActiveInHierarchy() : !hover->currentRaycast.node.IsExpired()))
    {
        hover->delta = {};
        return;
    }
    hoverTested = position;
    MoveTo(*hover, position);
    MoveInto(*hover, hover->currentRaycast.node);
    if (hover->scrollDelta != Vector2{})
    {
        UiEvents::Bubble(hover->currentRaycast.node, &IScrollHandler::OnScroll, *hover);
    }
}

void InputModule::ProcessTouches()
{
    for (const Touch& touch : Input::Touches())
    {
        ProcessTouch(touch);
    }
}

void InputModule::ProcessTouch(const Touch& touch)
{
    // A handler of an earlier finger may have switched the input off.
    if (!System().IsActiveAndEnabled())
    {
        return;
    }

    const auto known = std::ranges::find(fingers, touch.fingerId, &PointerEvent::pointerId);
    if (known == fingers.end() && touch.phase != TouchPhase::Began)
    {
        return;
    }
    const auto event = known != fingers.end() ? *known : fingers.emplace_back(std::make_shared<PointerEvent>());
    event->pointerId = touch.fingerId;
    MoveTo(*event, touch.position);

    if (touch.phase == TouchPhase::Canceled)
    {
        Cancel(event);
        return;
    }
    MoveInto(*event, event->currentRaycast.node);
    if (touch.phase == TouchPhase::Began)
    {
        Press(*event);
    }
    else if (touch.phase == TouchPhase::Ended)
    {
        Release(event);
    }
    else if (event->delta != Vector2{})
    {
        Drag(*event);
    }
}

void InputModule::Press(PointerEvent& event)
{
    event.eligibleForClick = true;
    event.delta = {};
    event.pressPosition = event.position;
    event.pressRaycast = event.currentRaycast;

    Node* hit = event.currentRaycast.node;
    if (UiEvents::FindHandler<ISelectionHandler>(hit) != System().Selected())
    {
        System().SetSelected(nullptr);
    }

    Node* pressed = UiEvents::FindHandler<IPointerDownHandler>(hit);
    if (!pressed)
    {
        pressed = UiEvents::FindHandler<IPointerClickHandler>(hit);
    }
    const bool repeats = pressed && pressed == lastPressed && Time::UnscaledNow() - lastPressTime < MultiClickSeconds;
    event.clickCount = clickCount = repeats ? clickCount + 1 : 1;
    event.pointerPress = lastPressed = pressed;
    lastPressTime = Time::UnscaledNow();
    event.pointerClick = UiEvents::FindHandler<IPointerClickHandler>(hit);
    event.pointerDrag = UiEvents::FindHandler<IDragHandler>(hit);

    UiEvents::Send(pressed, &IPointerDownHandler::OnPointerDown, event);
    OnPressed(event);
    UiEvents::Send(event.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
}

void InputModule::Drag(PointerEvent& event)
{
    if (!event.pointerDrag)
    {
        return;
    }
    if (!event.dragging)
    {
        const float threshold = event.useDragThreshold ? static_cast<float>(System().DragThreshold()) : 0;
        if ((event.position - event.pressPosition).Magnitude() < threshold)
        {
            return;
        }
        UiEvents::Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
        event.dragging = true;

        // A drag by another node, such as the list around a button, takes the press away.
        if (event.pointerPress != event.pointerDrag.Get())
        {
            UiEvents::Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
            event.pointerPress = nullptr;
            event.eligibleForClick = false;
        }
    }
    UiEvents::Send(event.pointerDrag, &IDragHandler::OnDrag, event);
}

void InputModule::Release(std::shared_ptr<PointerEvent> event)
{
    std::erase(fingers, event);
    OnReleasing(*event);
    UiEvents::Send(event->pointerPress, &IPointerUpHandler::OnPointerUp, *event);

    Node* hit = event->currentRaycast.node;
    Node* clicked = UiEvents::FindHandler<IPointerClickHandler>(hit);
    if (event->eligibleForClick && clicked && clicked == event->pointerClick)
    {
        DeliverClick(*event);
    }
    else if (event->dragging)
    {
        UiEvents::Bubble(hit, &IDropHandler::OnDrop, *event);
    }

    event->eligibleForClick = false;
    event->pointerPress = nullptr;
    if (event->dragging)
    {
        UiEvents::Send(event->pointerDrag, &IEndDragHandler::OnEndDrag, *event);
    }
    event->dragging = false;
    MoveInto(*event, nullptr);
}

void InputModule::Cancel(std::shared_ptr<PointerEvent> event)
{
    // Over nothing, the release is neither a click nor a drop.
    event->currentRaycast = {};
    MoveInto(*event, nullptr);
    Release(std::move(event));
}

void InputModule::DeliverClick(PointerEvent& event)
{
    UiEvents::Send(event.pointerClick, &IPointerClickHandler::OnPointerClick, event);
}

void InputModule::MoveInto(PointerEvent& event, Node* target)
{
    // `hovered` runs from the root down, so leaving pops and entering appends.
    std::vector<Ref<Node>>& hovered = event.hovered;
    const auto staysHovered = [target](const Ref<Node>& node) { return target && node && target->IsChildOf(*node); };
    const auto kept = std::ranges::find_if_not(hovered, staysHovered) - hovered.begin();
    while (std::ssize(hovered) > kept)
    {
        Node* left = hovered.back();
        hovered.pop_back();
        UiEvents::Send(left, &IPointerExitHandler::OnPointerExit, event);
    }

    event.pointerEnter = target;
    const Node* deepestKept = hovered.empty() ? nullptr : hovered.back().Get();
    for (Node* node = target; node && node != deepestKept; node = node->Parent())
    {
        hovered.emplace(hovered.begin() + kept, node);
        UiEvents::Send(node, &IPointerEnterHandler::OnPointerEnter, event);
    }
}

} // namespace Platform
