#pragma once

#include "platform/ui/events/handlers.h"
#include "platform/ui/ui_component.h"

#include <algorithm>
#include <optional>

namespace Platform
{

class Scrollbar;

/// Moves a content rectangle inside a viewport by dragging, inertia, the wheel and scrollbars. Clipping is left to a
/// mask on the viewport. Content that is smaller than the viewport rests where its pivot says.
class ScrollRect : public UiComponent,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    enum class Movement
    {
        Elastic,
        Clamped,
    };

    static void Describe(Type<ScrollRect>& type);

    RectTransform* Content() const { return content; }
    void SetContent(RectTransform* value) { content = value; }
    /// The rectangle that was set, else the node's own.
    RectTransform& Viewport() const { return viewport ? *viewport : GetRectTransform(); }

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }

    /// (0, 0) shows the content's bottom-left corner and (1, 1) its top-right one; it overshoots while the content
    /// is stretched. Content that fits is at (0, 1). Setting it lays out what is due first, and stops the movement.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { ScrollTo(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { ScrollTo(1, value); }

    /// Of the content, in units a second.
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragPointer.has_value(); }

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    /// Raised with the normalized position, late in each frame in which the content moved or a size changed.
    Signal<Vector2> OnValueChanged;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    /// The content's anchored positions that show its two ends on one axis.
    struct Range
    {
        float min = 0;
        float max = 0;

        float Length() const { return max - min; }
        float Clamp(float position) const { return std::clamp(position, min, max); }
    };

    struct Geometry
    {
        Vector2 position;
        Vector2 contentSize;
        Vector2 viewportSize;

        bool operator==(const Geometry&) const = default;
    };

    bool HasContent() const;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// The viewport in the space of the content's parent.
    Rect View() const;
    Range RangeOn(int axis) const;
    void MoveContent(int axis, float position);
    void ScrollTo(int axis, float normalized);
    void Coast(int axis, float seconds);
    void ReportChanges();

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalBar;
    Ref<Scrollbar> verticalBar;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    /// The share of the velocity that is left after one second.
    float deceleration = 0.135f;
    float wheelStep = 90;

    Vector2 velocity;
    std::optional<int> dragPointer;
    Vector2 dragStartPointer;
    Vector2 dragStartContent;
    Geometry reported;
};

} // namespace Platform
