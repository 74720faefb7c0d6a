#pragma once

#include "platform/ui/controls/selectable.h"

namespace Platform
{

enum class TrackDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

/// What sliders and scrollbars share: a value that is dragged along a track. The track is the handle's parent, or
/// without a handle the control's own rectangle; the control sets the handle's anchors along it.
class TrackControl : public Selectable, public IInitializePotentialDragHandler, public IDragHandler
{
public:
    static void Describe(Type<TrackControl>& type);

    float GetValue() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    /// The value as 0 to 1.
    virtual float NormalizedValue() const { return value; }
    virtual void SetNormalizedValue(float normalized) { SetValue(normalized); }

    void OnPointerDown(PointerEvent& event) override;
    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    bool OnMove(Vector2Int move) override;

    /// Raised for every change, by the player or by code.
    Signal<float> OnValueChanged;

protected:
    /// The nearest value that the control can have.
    virtual float Constrain(float candidate) const = 0;
    /// The share of the track that the handle's anchors span.
    virtual float HandleShare() const { return 0; }
    virtual void ShowValue();
    /// Anchors a rectangle between two shares of its parent, counted in the control's direction.
    void AnchorAlongTrack(RectTransform& rect, float from, float to) const;

    void OnEnable() override;
    /// Until then a template may still be setting the range, so the value is kept as it is given.
    void OnCreate() override;

private:
    int Axis() const { return direction >= TrackDirection::BottomToTop ? 1 : 0; }
    bool IsReversed() const;
    /// Where a pointer is, as a share of the track in the control's direction.
    float ShareAt(Vector2 screenPoint) const;
    void Set(float newValue, bool notify);

    float value = 0;
    bool isConstrained = false;
    TrackDirection direction = TrackDirection::LeftToRight;
    Ref<RectTransform> handle;
    /// From the handle's middle to where it was grabbed, as a share of the track.
    float grabOffset = 0;
};

/// Picks a number between two ends, and shows it with a handle and a fill.
class Slider : public TrackControl
{
public:
    static void Describe(Type<Slider>& type);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);

    float NormalizedValue() const override;
    void SetNormalizedValue(float normalized) override;

protected:
    float Constrain(float candidate) const override;
    void ShowValue() override;

private:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// A filled image gets the value as its amount; any other rectangle is stretched over its parent.
    Ref<RectTransform> fill;
};

/// A value from 0 to 1 with a handle that covers a share of the track.
class Scrollbar : public TrackControl
{
public:
    static void Describe(Type<Scrollbar>& type);

    float HandleSize() const { return handleSize; }
    void SetHandleSize(float share);

protected:
    float Constrain(float candidate) const override;
    float HandleShare() const override { return handleSize; }

private:
    float handleSize = 0;
};

} // namespace Platform
