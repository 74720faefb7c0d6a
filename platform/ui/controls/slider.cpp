/*
 * Turns pointer positions and arrow keys into a value and the value back into anchors. A position
 * becomes a share of the track, then a normalized value, which SetNormalizedValue maps to the
 * control's own range. All changes after creation pass through Set, which constrains, stores,
 * shows and then notifies. Derived controls supply Constrain and, where needed, the mapping and
 * the handle's share.
 */
#include "platform/ui/controls/slider.h"

#include "platform/math/scalar.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"

namespace Platform
{

namespace
{

/// The share of the whole range that an arrow key moves.
constexpr float KeyStep = 0.1f;

} // namespace

void TrackControl::Describe(Type<TrackControl>& type)
{
    type.Base<Selectable>()
        .Field("value", &TrackControl::GetValue, &TrackControl::SetValue)
        .Field("direction", &TrackControl::direction)
        .Field("handle", &TrackControl::handle)
        .Property("OnValueChanged", &TrackControl::OnValueChanged)
        .Method("SetValueWithoutNotify", &TrackControl::SetValueWithoutNotify);
    References::Optional(type, {"handle"});
}

bool TrackControl::IsReversed() const
{
    return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom;
}

// On a track 200 long, a pointer 50 from its low end gives 0.25, or 0.75 when reversed. The result
// is not clamped, so a pointer beyond the ends gives less than 0 or more than 1, and Constrain
// limits the value later.
float TrackControl::ShareAt(Vector2 screenPoint) const
{
    const RectTransform& track = handle && handle->Parent() ? *handle->Parent() : GetRectTransform();
    const float length = track.Size()[Axis()];
    const float share =
        length > 0 ? (track.ScreenToLocalPoint(screenPoint) - track.LocalRect().Min())[Axis()] / length : 0;
    return IsReversed() ? 1 - share : share;
}

void TrackControl::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (!Accepts(event))
    {
        return;
    }
    grabOffset = 0;
    if (handle && handle->ContainsScreenPoint(event.position))
    {
        // The bracket is the handle's middle. With a value of 0.5 and a handle share of 0.2 it is
        // 0.5 * 0.8 + 0.1 = 0.5; a grab at 0.55 leaves an offset of 0.05, which OnDrag takes off
        // again, so the handle does not jump.
        grabOffset = ShareAt(event.position) - (NormalizedValue() * (1 - HandleShare()) + HandleShare() / 2);
    }
    else
    {
        // A press beside the handle moves its middle to the pointer at once, as grabOffset is 0.
        OnDrag(event);
    }
}

void TrackControl::OnInitializePotentialDrag(PointerEvent& event)
{
    event.useDragThreshold = false;
}

void TrackControl::OnDrag(PointerEvent& event)
{
    // The handle's start can move over what the handle leaves free. A handle as long as the track
    // leaves 0, and the test below avoids dividing by it.
    const float travel = 1 - HandleShare();
    if (Accepts(event) && travel > 0)
    {
        SetNormalizedValue((ShareAt(event.position) - grabOffset - HandleShare() / 2) / travel);
    }
}

bool TrackControl::OnMove(Vector2Int move)
{
    const int steps = Axis() == 0 ? move.x : move.y;
    if (steps == 0 || !IsInteractable())
    {
        // False leaves the key unused, as with an arrow across the track. At an end of the range
        // the key is still used up, though the value stays.
        return false;
    }
    SetNormalizedValue(NormalizedValue() + static_cast<float>(IsReversed() ? -steps : steps) * KeyStep);
    return true;
}

void TrackControl::Set(float newValue, bool notify)
{
    if (isConstrained)
    {
        newValue = Constrain(newValue);
    }
    // Compares after constraining, so dragging on past an end raises no further events.
    if (std::exchange(value, newValue) == newValue)
    {
        return;
    }
    // Before OnCreate the range may be incomplete, so nothing is shown; OnEnable does that later.
    if (isConstrained)
    {
        ShowValue();
    }
    if (notify)
    {
        OnValueChanged.Invoke(value);
    }
}

void TrackControl::ShowValue()
{
    const float start = NormalizedValue() * (1 - HandleShare());
    if (handle)
    {
        AnchorAlongTrack(*handle, start, start + HandleShare());
    }
}

// Reversed, the shares 0 to 0.25 become the anchors 0.75 to 1. The anchors across the track keep
// their values.
void TrackControl::AnchorAlongTrack(RectTransform& rect, float from, float to) const
{
    Vector2 min = rect.AnchorMin();
    Vector2 max = rect.AnchorMax();
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    rect.SetAnchors(min, max);
}

void TrackControl::OnCreate()
{
    isConstrained = true;
    // Assigned directly, so fitting the initial value to the range raises no OnValueChanged.
    value = Constrain(value);
}

void TrackControl::OnEnable()
{
    Selectable::OnEnable();
    ShowValue();
}

void Slider::Describe(Type<Slider>& type)
{
    type.Base<TrackControl>()
        .Field("min", &Slider::MinValue, [](Slider& slider, float min) { slider.SetRange(min, slider.maxValue); })
        .Field("max", &Slider::MaxValue, [](Slider& slider, float max) { slider.SetRange(slider.minValue, max); })
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fill", &Slider::fill);
    References::Optional(type, {"fill"});
}

void Slider::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    // Both ends are stored first, so the value is constrained to the new range, and listeners hear
    // of it if it moves.
    SetValue(GetValue());
    if (IsActiveAndEnabled())
    {
        // Needed even if the value stays: 5 lies at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
        ShowValue();
    }
}

float Slider::NormalizedValue() const
{
    return InverseLerp(minValue, maxValue, GetValue());
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(Lerp(minValue, maxValue, normalized));
}

float Slider::Constrain(float candidate) const
{
    // Rounds before limiting, so a fractional end can be reached: with a maximum of 2.5, a
    // candidate of 2.5 rounds to 3 and comes back to 2.5.
    return std::max(minValue, std::min(maxValue, wholeNumbers ? std::round(candidate) : candidate));
}

void Slider::ShowValue()
{
    TrackControl::ShowValue();
    if (!fill)
    {
        return;
    }
    if (auto* image = fill->GetComponent<Image>(); image && image->GetType() == ImageType::Filled)
    {
        image->SetFillAmount(NormalizedValue());
    }
    else
    {
        AnchorAlongTrack(*fill, 0, NormalizedValue());
    }
}

void Scrollbar::Describe(Type<Scrollbar>& type)
{
    type.Base<TrackControl>().Field("handleSize", &Scrollbar::HandleSize, &Scrollbar::SetHandleSize);
}

void Scrollbar::SetHandleSize(float share)
{
    // The clamp keeps the travel in OnDrag from going negative.
    handleSize = Clamp01(share);
    if (IsActiveAndEnabled())
    {
        ShowValue();
    }
}

float Scrollbar::Constrain(float candidate) const
{
    return Clamp01(candidate);
}

} // namespace Platform
