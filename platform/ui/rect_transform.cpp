/*
 * Turns anchors, pivot, anchored position and size delta into a node's local position and a
 * rectangle around its pivot. Setters that can alter the rectangle end in Refresh, which places
 * the node, recomputes the rectangle and, only when that has changed, goes on to the children and
 * then to those who listen. Position also flows the other way: when something else moves the node,
 * AdoptNodePosition turns the new place back into an anchored position. The field drivenPosition
 * tells the two directions apart.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/screen_changes.h"
#include "platform/graphics/camera.h"
#include "platform/math/bounds.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_component.h"

namespace Platform
{

void RectTransform::Describe(Type<RectTransform>& type)
{
    type.Base<Component>()
        .Field("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Field("position", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Field("size", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("Size", &RectTransform::Size, &RectTransform::SetSize)
        .Property("LocalRect", &RectTransform::LocalRect)
        .Property("WorldBounds", &RectTransform::WorldBounds)
        .Property("ScreenBounds", &RectTransform::ScreenBounds)
        // The rectangle, or one above it, waits for the layout that the next frame runs: until then its size and
        // place may not be those that the player is shown.
        .Property("AwaitsLayout",
                  [](const RectTransform& self) {
                      for (const RectTransform* at = &self; at; at = at->Parent())
                      {
                          if (at->awaitsLayout)
                          {
                              return true;
                          }
                      }
                      return false;
                  })
        .Method("WorldCorners", &RectTransform::WorldCorners)
        .Method("ContainsScreenPoint", &RectTransform::ContainsScreenPoint)
        .Method("StretchToParent", &RectTransform::StretchToParent);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (min == anchorMin && max == anchorMax)
    {
        return;
    }
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value)
{
    if (std::exchange(pivot, value) != value)
    {
        Refresh();
    }
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    if (std::exchange(anchoredPosition, value) != value)
    {
        // The size doesn't depend on the position, so moving the node is enough and no Refresh is
        // needed.
        DrivePosition();
    }
}

Vector2 RectTransform::AnchorPoint() const
{
    const Rect area = AnchorArea();
    return area.Min() + area.Size() * pivot;
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    if (std::exchange(sizeDelta, value) != value)
    {
        Refresh();
    }
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max)
{
    sizeDelta = max - min;
    // Uses the size delta set just above. Offsets of 10 and -10 give a delta of -20 and, with a
    // pivot of 0.5, an anchored position of 10 - 10 = 0.
    anchoredPosition = min + sizeDelta * pivot;
    Refresh();
}

void RectTransform::SetSize(Vector2 size)
{
    SetSizeDelta(size - AnchorArea().Size());
}

void RectTransform::SetSizeAlong(int axis, float size)
{
    Vector2 delta = sizeDelta;
    delta[axis] = size - AnchorArea().Size()[axis];
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent()
{
    // Written directly rather than through SetAnchors, so that SetOffsets runs the one Refresh,
    // with all values in place.
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({}, {});
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    const Affine& toWorld = GetNode().LocalToWorld();
    return {toWorld.Apply3({rect.x, rect.y}), toWorld.Apply3({rect.x, rect.YMax()}),
            toWorld.Apply3({rect.XMax(), rect.YMax()}), toWorld.Apply3({rect.XMax(), rect.y})};
}

Rect RectTransform::WorldBounds() const
{
    return BoundsOf(GetNode().LocalToWorld(), rect);
}

Rect RectTransform::BoundsIn(const Node& space) const
{
    if (&space == &GetNode())
    {
        return rect;
    }
    return BoundsOf(space.LocalToWorld().Inverse() * GetNode().LocalToWorld(), rect);
}

Canvas* RectTransform::GetCanvas() const
{
    return GetComponentInParent<Canvas>(true);
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const
{
    const Canvas* canvas = GetCanvas();
    return GetNode().InverseTransformPoint(canvas ? canvas->ScreenToWorldPoint(screen) : screen).XY();
}

Rect RectTransform::ScreenBounds() const
{
    const Canvas* canvas = GetCanvas();
    const Camera* camera = canvas ? canvas->ViewCamera() : nullptr;
    return camera ? BoundsOf(camera->WorldToScreenMatrix() * GetNode().LocalToWorld(), rect) : WorldBounds();
}

void RectTransform::OnAttach()
{
    anchoredPosition = GetNode().LocalPosition().XY();
    Refresh();
}

void RectTransform::OnCreate()
{
    Refresh();
}

// If the node kept its local position, the anchored position stays and Refresh applies it to the
// new parent's anchors; if the position was changed, it is first re-expressed against them.
void RectTransform::OnParentChanged()
{
    AdoptNodePosition();
    Refresh();
}

void RectTransform::OnLocalTransformChanged()
{
    AdoptNodePosition();
}

Rect RectTransform::AnchorArea() const
{
    const RectTransform* parent = Parent();
    if (!parent)
    {
        // Without a parent rectangle the area is empty at the origin, so the size is the size
        // delta itself.
        return {};
    }
    const Vector2 corner = parent->rect.Min() + parent->Size() * anchorMin;
    const Vector2 size = parent->Size() * (anchorMax - anchorMin);
    return {corner.x, corner.y, size.x, size.y};
}

void RectTransform::AdoptNodePosition()
{
    const Vector2 position = GetNode().LocalPosition().XY();
    // A position that DrivePosition has just written matches drivenPosition and leaves the
    // anchored position alone; only a move from elsewhere gets past this test.
    if (std::exchange(drivenPosition, position) != position)
    {
        anchoredPosition = position - AnchorPoint();
    }
}

void RectTransform::DrivePosition()
{
    // Must be stored before SetLocalPosition, or the notification of that write would look like a
    // move from elsewhere.
    drivenPosition = AnchorPoint() + anchoredPosition;
    const Vector3 position = GetNode().LocalPosition();
    if (position.XY() != drivenPosition)
    {
        GetNode().SetLocalPosition({drivenPosition, position.z});
    }
}

void RectTransform::Refresh()
{
    // Comes before the early return, since new anchors can move the pivot point while the
    // rectangle keeps its size.
    DrivePosition();

    const Vector2 size = AnchorArea().Size() + sizeDelta;
    const Rect updated{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    if (std::exchange(rect, updated) == updated)
    {
        return;
    }

    ScreenChanges::Mark();
    // Children come before the components and listeners, which thus find the rectangles below
    // already up to date.
    RefreshChildren();
    Layout::MarkDirty(*this);
    // Counts by index and rereads the size, so that the loop stays valid if a handler changes the
    // list.
    for (std::size_t i = 0; i < enabledComponents.size(); ++i)
    {
        enabledComponents[i]->OnRectChanged();
    }
    OnRectChanged.InvokeGuarded();
}

void RectTransform::RefreshChildren()
{
    for (int i = 0; i < GetNode().ChildCount(); ++i)
    {
        // A child without a rectangle ends the descent: what lies directly below it has no parent
        // rectangle to follow.
        if (RectTransform* child = Of(&GetNode().Child(i)))
        {
            child->Refresh();
        }
    }
}

} // namespace Platform
