/*
 * Turns drags, wheel steps, scrollbar moves and leftover velocity into the content's anchored
 * position, one axis at a time, within limits worked out afresh from the current sizes. While a
 * pointer drags, the late update only measures velocity; after release, Coast uses that velocity
 * up or springs stretched content back. Each late update with content ends in ReportChanges, which
 * refreshes the bars and notifies if the geometry differs. It also stores the position from which
 * the next frame measures velocity, so it must come last.
 */
#include "platform/ui/controls/scroll_rect.h"

#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/layout.h"

namespace Platform
{

namespace
{

// Distances are canvas units, and speeds units a second.
constexpr float RestDistance = 0.05f;
// Decay alone would never bring the speed to zero, so coasting stops below this.
constexpr float RestSpeed = 5;
/// A press on content that moves faster than this only stops it.
constexpr float CatchSpeed = 300;
/// The angular frequency of the spring that pulls stretched content back.
constexpr float SpringRate = 20;
/// How quickly the velocity follows the finger, a second.
constexpr float VelocityResponse = 20;
constexpr float StretchEase = 0.55f;

/// How far content follows a pointer that is dragged `distance` past its end: ever less, and never a whole view.
float Stretch(float distance, float viewSize)
{
    // In a view of 400, a pointer 100 past the end gives 55 eased and moves the content about 48.
    const float eased = std::abs(distance) * StretchEase;
    return viewSize > 0 ? std::copysign(eased * viewSize / (eased + viewSize), distance) : 0;
}

} // namespace

void ScrollRect::Describe(Type<ScrollRect>& type)
{
    type.Base<UiComponent>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontalBar", &ScrollRect::horizontalBar)
        .Field("verticalBar", &ScrollRect::verticalBar)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movement", &ScrollRect::movement)
        .Field("inertia", &ScrollRect::inertia)
        .Field("deceleration", &ScrollRect::deceleration)
        .Field("wheelStep", &ScrollRect::wheelStep)
        .Property("NormalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Property("Velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity)
        .Property("OnValueChanged", &ScrollRect::OnValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
    References::Optional(type, {"viewport", "horizontalBar", "verticalBar"});
}

bool ScrollRect::HasContent() const
{
    return content && content->Parent();
}

Rect ScrollRect::View() const
{
    return Viewport().BoundsIn(content->Parent()->GetNode());
}

ScrollRect::Range ScrollRect::RangeOn(int axis) const
{
    const Rect view = View();
    const float anchor = content->AnchorPoint()[axis];
    const float scale = content->GetNode().LocalScale().XY()[axis];
    // With a view from 0 to 100, the anchor at 100 and content 300 high with its pivot at the top,
    // the upper end shows at 0 and the lower at 200. Lower positions thus show the upper end.
    const float showsUpperEnd = view.Max()[axis] - anchor - content->LocalRect().Max()[axis] * scale;
    const float showsLowerEnd = view.Min()[axis] - anchor - content->LocalRect().Min()[axis] * scale;
    if (showsUpperEnd < showsLowerEnd)
    {
        return {showsUpperEnd, showsLowerEnd};
    }
    // The content fits, so both limits are one position and clamping pins it there. Content 60
    // high in that same view has ends at 0 and -40, and a pivot of 1 picks 0, the top.
    const float rest = Lerp(showsLowerEnd, showsUpperEnd, content->Pivot()[axis]);
    return {rest, rest};
}

Vector2 ScrollRect::NormalizedPosition() const
{
    Vector2 normalized{0, 1};
    for (int axis = 0; axis < 2 && HasContent(); ++axis)
    {
        if (const Range range = RangeOn(axis); range.Length() > RestDistance)
        {
            // Counted down from the maximum, which shows the lower end: in a range from 0 to 200,
            // position 50 gives 0.75.
            normalized[axis] = (range.max - content->AnchoredPosition()[axis]) / range.Length();
        }
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    ScrollTo(0, value.x);
    ScrollTo(1, value.y);
}

void ScrollRect::ScrollTo(int axis, float normalized)
{
    if (!HasContent() || !Scrolls(axis))
    {
        return;
    }
    // The range comes from sizes, so pending layout must be done before it is read.
    Layout::RebuildDirty();
    const Range range = RangeOn(axis);
    MoveContent(axis, Lerp(range.max, range.min, normalized));
    velocity[axis] = 0;
}

void ScrollRect::MoveContent(int axis, float position)
{
    Vector2 anchored = content->AnchoredPosition();
    anchored[axis] = position;
    content->SetAnchoredPosition(anchored);
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent& event)
{
    // Must be read before StopMovement clears the velocity.
    if (velocity.Magnitude() > CatchSpeed)
    {
        event.eligibleForClick = false;
    }
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEvent& event)
{
    // The first pointer keeps the drag; others are ignored until it ends.
    if (!HasContent() || dragPointer)
    {
        return;
    }
    dragPointer = event.pointerId;
    // Measured in the parent's space, which does not move with the content as it is dragged.
    dragStartPointer = content->Parent()->ScreenToLocalPoint(event.position);
    dragStartContent = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEvent& event)
{
    if (!HasContent() || dragPointer != event.pointerId)
    {
        return;
    }
    // Worked out from the start of the drag and not added up by event, so a pointer that returns
    // from a stretch finds the content where it was.
    const Vector2 wanted = dragStartContent + content->Parent()->ScreenToLocalPoint(event.position) - dragStartPointer;
    for (const int axis : {0, 1})
    {
        if (!Scrolls(axis))
        {
            continue;
        }
        const float allowed = RangeOn(axis).Clamp(wanted[axis]);
        const float stretch = movement == Movement::Elastic ? Stretch(wanted[axis] - allowed, View().Size()[axis]) : 0;
        MoveContent(axis, allowed + stretch);
    }
}

void ScrollRect::OnEndDrag(PointerEvent& event)
{
    if (dragPointer == event.pointerId)
    {
        dragPointer.reset();
    }
}

void ScrollRect::OnScroll(PointerEvent& event)
{
    if (!HasContent())
    {
        return;
    }
    Vector2 notches = -event.scrollDelta;
    if (!vertical && notches.x == 0)
    {
        // With no vertical scrolling a plain wheel moves the content sideways: a scroll of 1 up
        // becomes 1 on the x axis, towards the left end.
        notches.x = -notches.y;
    }
    for (const int axis : {0, 1})
    {
        if (Scrolls(axis))
        {
            // The wheel stops at the limits even in elastic movement.
            MoveContent(axis, RangeOn(axis).Clamp(content->AnchoredPosition()[axis] + notches[axis] * wheelStep));
        }
    }
    StopMovement();
}

void ScrollRect::OnEnable()
{
    UiComponent::OnEnable();
    if (horizontalBar)
    {
        horizontalBar->OnValueChanged.AddListener(this, &ScrollRect::SetHorizontalNormalizedPosition);
    }
    if (verticalBar)
    {
        verticalBar->OnValueChanged.AddListener(this, &ScrollRect::SetVerticalNormalizedPosition);
    }
}

void ScrollRect::OnDisable()
{
    for (Scrollbar* bar : {horizontalBar.Get(), verticalBar.Get()})
    {
        if (bar)
        {
            // Added again on each enable, so leaving them would make one bar change call in
            // several times.
            bar->OnValueChanged.RemoveListenersOf(this);
        }
    }
    // A drag cut off here must not keep its pointer, or OnBeginDrag would refuse the next one.
    dragPointer.reset();
    StopMovement();
    UiComponent::OnDisable();
}

void ScrollRect::OnLateUpdate()
{
    if (!HasContent())
    {
        return;
    }
    // The limits depend on sizes that may have changed in this frame.
    Layout::RebuildDirty();

    const float seconds = Time::UnscaledDeltaTime();
    if (seconds > 0 && dragPointer && inertia)
    {
        const Vector2 measured = (content->AnchoredPosition() - reported.position) / seconds;
        // Moves part of the way to the measured speed, a third at 60 frames a second, so one
        // uneven frame does not decide the throw.
        velocity = Lerp(velocity, measured, seconds * VelocityResponse);
    }
    for (const int axis : {0, 1})
    {
        if (!dragPointer && Scrolls(axis))
        {
            Coast(axis, seconds);
        }
    }
    ReportChanges();
}

void ScrollRect::Coast(int axis, float seconds)
{
    const Range range = RangeOn(axis);
    float position = content->AnchoredPosition()[axis];
    // A reference, so the changes below go straight into the velocity.
    float& speed = velocity[axis];
    const float edge = range.Clamp(position);
    const float stretch = position - edge;

    if (movement == Movement::Elastic && std::abs(stretch) > RestDistance)
    {
        // One step of a critically damped spring.
        const float decay = std::exp(-SpringRate * seconds);
        // The exact solution for the step, so a long frame does not overshoot. A stretch of 10 at
        // rest, over 0.05 seconds, gives a drift of 10 and a decay of 0.37, leaving about 7.4 and
        // a speed near -74.
        const float drift = (speed + SpringRate * stretch) * seconds;
        const float remaining = (stretch + drift) * decay;
        const bool arrived = std::abs(remaining) <= RestDistance;
        speed = arrived ? 0 : (speed - SpringRate * drift) * decay;
        position = arrived ? edge : edge + remaining;
    }
    else
    {
        // The power makes the loss independent of the frame rate: two half-second steps leave the
        // same share as one whole second.
        speed = inertia && std::abs(speed) > RestSpeed ? speed * std::pow(deceleration, seconds) : 0;
        position += speed * seconds;
        // Elastic movement may run past the limit here; the spring takes over in the next frame.
        if (movement == Movement::Clamped && std::abs(position - range.Clamp(position)) > RestDistance)
        {
            position = range.Clamp(position);
            speed = 0;
        }
    }
    MoveContent(axis, position);
}

void ScrollRect::ReportChanges()
{
    const Geometry now{content->AnchoredPosition(), content->Size(), Viewport().Size()};
    if (std::exchange(reported, now) == now)
    {
        return;
    }

    const Vector2 normalized = NormalizedPosition();
    for (const int axis : {0, 1})
    {
        if (Scrollbar* bar = axis == 0 ? horizontalBar : verticalBar)
        {
            const float viewSize = View().Size()[axis];
            // The visible share of the content: a view of 100 with a range of 200 gives a third.
            bar->SetHandleSize(viewSize > 0 ? viewSize / (viewSize + RangeOn(axis).Length()) : 1);
            // A notifying call would come back through ScrollTo, which sets the velocity to zero
            // and would end the coasting.
            bar->SetValueWithoutNotify(normalized[axis]);
        }
    }
    OnValueChanged.Invoke(normalized);
}

} // namespace Platform
