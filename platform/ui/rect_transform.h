#pragma once

#include "platform/core/signal.h"
#include "platform/math/rect.h"
#include "platform/objects/component.h"

#include <array>
#include <vector>

namespace Platform
{

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class MaskBase;
class UiComponent;

/// Gives its node a rectangle that is anchored in the parent's, and keeps the node's local position at the pivot.
/// Moving the node moves the rectangle too; scale and rotation are the node's own.
class RectTransform final : public Component
{
public:
    /// The enabled UI components of the node. They enter themselves, so that drawing and layout need no lookups.
    struct Parts
    {
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        MaskBase* mask = nullptr;
        std::vector<ILayoutElement*> elements;
        std::vector<ILayoutController*> controllers;
    };

    static void Describe(Type<RectTransform>& type);

    /// The rectangle of the node's parent; null when that has none.
    RectTransform* Parent() const { return Of(GetNode().Parent()); }

    /// Fractions of the parent's rectangle, from its bottom-left corner.
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);

    /// A fraction of this rectangle. Changing it keeps the anchored position, so the rectangle shifts.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);

    /// Of the pivot, from the matching point between the anchors.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    /// That point, in the parent's space.
    Vector2 AnchorPoint() const;

    /// How much larger the rectangle is than the space between its anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);

    /// The lower left corner from AnchorMin, and the upper right one from AnchorMax.
    Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vector2 min, Vector2 max);

    Vector2 Size() const { return rect.Size(); }
    /// Sets the real size, whatever the anchors. Axis 0 is the width and 1 the height.
    void SetSize(Vector2 size);
    void SetSizeAlong(int axis, float size);

    /// Covers the parent exactly.
    void StretchToParent();

    /// In the node's space, with the pivot at the origin.
    const Rect& LocalRect() const { return rect; }
    /// Bottom left, top left, top right and bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The upright rectangle around this one, in the world and in another node's space.
    Rect WorldBounds() const;
    Rect BoundsIn(const Node& space) const;

    /// The nearest canvas on or above the node, enabled or not.
    Canvas* GetCanvas() const;
    /// These go through that canvas's camera; without one, the world is the screen.
    Vector2 ScreenToLocalPoint(Vector2 screen) const;
    Rect ScreenBounds() const;
    bool ContainsScreenPoint(Vector2 screen) const { return rect.Contains(ScreenToLocalPoint(screen)); }

    const Parts& GetParts() const { return parts; }
    /// The rectangle on a node; null for no node and for one without.
    static RectTransform* Of(const Node* node) { return node ? node->GetComponent<RectTransform>() : nullptr; }

    /// Raised when LocalRect has changed.
    Signal<> OnRectChanged;

protected:
    void OnAttach() override;
    void OnCreate() override;
    void OnParentChanged() override;
    void OnLocalTransformChanged() override;

private:
    friend class Layout;
    friend class UiComponent;

    Rect AnchorArea() const;
    void DrivePosition();
    void AdoptNodePosition();
    void Refresh();
    void RefreshChildren();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    Rect rect;
    /// What the node's position was last set to from here; anything else means that the node was moved.
    Vector2 drivenPosition;
    Parts parts;
    std::vector<UiComponent*> enabledComponents;
    bool awaitsLayout = false;
};

} // namespace Platform
