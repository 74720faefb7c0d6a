#include "platform/ui/layout/layout_group.h"

#include "platform/math/scalar.h"
#include "platform/types/type.h"
#include "platform/ui/layout/layout_element.h"

namespace Platform
{

namespace
{

/// Keeps rounding from pushing a cell that just fits into the next row.
constexpr float FitTolerance = 0.001f;

bool TakesPartInLayout(const Node& child)
{
    const auto* element = child.GetComponent<LayoutElement>();
    return child.ActiveSelf() && !child.IsDestroyed() && !(element && element->Enabled() && element->IgnoresLayout());
}

} // namespace

void LayoutGroup::Describe(Type<LayoutGroup>& type)
{
    type.Base<UiComponent>()
        .Field("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding)
        .Field("align", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment);
}

void LayoutGroup::CalculateLayoutInput(int axis)
{
    if (axis != 0)
    {
        return;
    }
    children.clear();
    for (int i = 0; i < GetNode().ChildCount(); ++i)
    {
        const Node& child = GetNode().Child(i);
        if (RectTransform* rect = RectTransform::Of(&child); rect && TakesPartInLayout(child))
        {
            children.emplace_back(rect);
        }
    }
}

float LayoutGroup::StartOffset(int axis, float requiredSize) const
{
    const float spare = GetRectTransform().Size()[axis] - requiredSize - padding.Sum(axis);
    return padding.Start(axis) + spare * AlignmentOn(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, std::optional<float> size, float scale)
{
    Vector2 anchorMin = child.AnchorMin();
    Vector2 anchorMax = child.AnchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0 : 1;
    child.SetAnchors(anchorMin, anchorMax);
    if (size)
    {
        child.SetSizeAlong(axis, *size);
    }

    const float extent = child.Size()[axis] * scale;
    Vector2 anchored = child.AnchoredPosition();
    anchored[axis] = axis == 0 ? position + extent * child.Pivot().x : -position - extent * (1 - child.Pivot().y);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::OnChildrenChanged()
{
    SetLayoutDirty();
}

void LinearLayoutGroup::Describe(Type<LinearLayoutGroup>& type)
{
    using Group = LinearLayoutGroup;
    type.Base<LayoutGroup>()
        .Field("spacing", &Group::Spacing, &Group::SetSpacing)
        .Field("useScale", &Group::UsesScale, &Group::SetUsesScale)
        .Field(
            "controlWidth", [](Group& group) { return group.ControlsSize(0); },
            [](Group& group, bool value) { group.SetControlsSize(0, value); })
        .Field(
            "controlHeight", [](Group& group) { return group.ControlsSize(1); },
            [](Group& group, bool value) { group.SetControlsSize(1, value); })
        .Field(
            "expandWidth", [](Group& group) { return group.ForcesExpand(0); },
            [](Group& group, bool value) { group.SetForcesExpand(0, value); })
        .Field(
            "expandHeight", [](Group& group) { return group.ForcesExpand(1); },
            [](Group& group, bool value) { group.SetForcesExpand(1, value); });
}

float LinearLayoutGroup::ChildScale(const RectTransform& child, int axis) const
{
    return useScale ? std::abs(child.GetNode().LocalScale().XY()[axis]) : 1;
}

LayoutSizes LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis)
{
    const float ownSize = child.SizeDelta()[axis];
    const LayoutSizes sizes = controlSize[axis] ? RequestedSizes(child, axis) : LayoutSizes{ownSize, ownSize, 0};
    const float flexible = forceExpand[axis] ? std::max(sizes.flexible, 1.0f) : sizes.flexible;
    const float scale = ChildScale(child, axis);
    return {sizes.min * scale, sizes.preferred * scale, flexible * scale};
}

void LinearLayoutGroup::CalculateAlongAxis(int axis, bool isVertical)
{
    const bool across = (axis == 1) != isVertical;
    const auto combine = [across](float total, float size) { return across ? std::max(total, size) : total + size; };
    LayoutSizes content;
    for (const RectTransform* child : LayoutChildren())
    {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        content = {combine(content.min, sizes.min), combine(content.preferred, sizes.preferred),
                   combine(content.flexible, sizes.flexible)};
    }

    float fixed = GetPadding().Sum(axis);
    if (!across && !LayoutChildren().empty())
    {
        fixed += spacing * static_cast<float>(LayoutChildren().size() - 1);
    }
    SetTotals(axis, {content.min + fixed, std::max(content.min, content.preferred) + fixed, content.flexible});
}

void LinearLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = GetRectTransform().Size()[axis];
    if ((axis == 1) != isVertical)
    {
        const float inner = size - GetPadding().Sum(axis);
        for (RectTransform* child : LayoutChildren())
        {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            const float slot = std::max(sizes.min, std::min(inner, sizes.flexible > 0 ? size : sizes.preferred));
            PlaceInSlot(*child, axis, StartOffset(axis, slot), slot);
        }
        return;
    }

    const LayoutSizes total = GetLayoutSizes(axis);
    const float spare = size - total.preferred;
    const float towardsPreferred = InverseLerp(total.min, total.preferred, size);
    const float perFlexible = spare > 0 && total.flexible > 0 ? spare / total.flexible : 0;
    float position = GetPadding().Start(axis);
    if (spare > 0 && total.flexible == 0)
    {
        position = StartOffset(axis, total.preferred - GetPadding().Sum(axis));
    }

    for (RectTransform* child : LayoutChildren())
    {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float slot = Lerp(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * perFlexible;
        PlaceInSlot(*child, axis, position, slot);
        position += slot + spacing;
    }
}

void LinearLayoutGroup::PlaceInSlot(RectTransform& child, int axis, float start, float slotSize)
{
    const float scale = ChildScale(child, axis);
    if (controlSize[axis] && scale > 0)
    {
        PlaceChild(child, axis, start, slotSize / scale, scale);
    }
    else
    {
        PlaceChild(child, axis, start + (slotSize - child.SizeDelta()[axis] * scale) * AlignmentOn(axis), {}, scale);
    }
}

void HorizontalLayoutGroup::Describe(Type<HorizontalLayoutGroup>& type)
{
    type.Base<LinearLayoutGroup>();
}

void HorizontalLayoutGroup::CalculateLayoutInput(int axis)
{
    LinearLayoutGroup::CalculateLayoutInput(axis);
    CalculateAlongAxis(axis, false);
}

void VerticalLayoutGroup::Describe(Type<VerticalLayoutGroup>& type)
{
    type.Base<LinearLayoutGroup>();
}

void VerticalLayoutGroup::CalculateLayoutInput(int axis)
{
    LinearLayoutGroup::CalculateLayoutInput(axis);
    CalculateAlongAxis(axis, true);
}

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type)
{
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
        .Field("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
        .Field("columns", &GridLayoutGroup::Columns, &GridLayoutGroup::SetColumns);
}

int GridLayoutGroup::ColumnsInUse()
{
    const int count = static_cast<int>(LayoutChildren().size());
    const float step = cellSize.x + spacing.x;
    int most = columns;
    if (most <= 0)
    {
        const float room = GetRectTransform().Size().x - GetPadding().Horizontal() + spacing.x + FitTolerance;
        most = step > 0 ? static_cast<int>(room / step) : count;
    }
    return std::max(std::min(most, count), 1);
}

int GridLayoutGroup::RowsInUse()
{
    const int perRow = ColumnsInUse();
    return (static_cast<int>(LayoutChildren().size()) + perRow - 1) / perRow;
}

float GridLayoutGroup::Extent(int axis, int cells) const
{
    return cells > 0 ? static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis] : 0;
}

void GridLayoutGroup::CalculateLayoutInput(int axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    const float edges = GetPadding().Sum(axis);
    const float preferred = edges + Extent(axis, axis == 0 ? ColumnsInUse() : RowsInUse());
    const bool reflows = axis == 0 && columns <= 0;
    SetTotals(axis, {reflows ? edges + cellSize.x : preferred, preferred, -1});
}

void GridLayoutGroup::SetLayout(int axis)
{
    const int perRow = ColumnsInUse();
    const float start = StartOffset(axis, Extent(axis, axis == 0 ? perRow : RowsInUse()));
    int index = 0;
    for (RectTransform* child : LayoutChildren())
    {
        const int cell = axis == 0 ? index % perRow : index / perRow;
        PlaceChild(*child, axis, start + static_cast<float>(cell) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
        ++index;
    }
}

} // namespace Platform
