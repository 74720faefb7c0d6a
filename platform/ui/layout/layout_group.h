#pragma once

#include "platform/ui/alignment.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_component.h"

#include <optional>

namespace Platform
{

/// The base of components that place their node's children. On each axis on which it places a child, it anchors
/// that to its left or top edge; positions count rightwards and downwards from there.
class LayoutGroup : public UiComponent, public ILayoutElement, public ILayoutController
{
public:
    static void Describe(Type<LayoutGroup>& type);

    const Padding& GetPadding() const { return padding; }
    void SetPadding(Padding value) { SetLayoutSetting(padding, value); }
    Alignment ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(Alignment value) { SetLayoutSetting(childAlignment, value); }

    /// Collects the children on axis 0.
    void CalculateLayoutInput(int axis) override;
    LayoutSizes GetLayoutSizes(int axis) override { return totals[axis]; }
    bool ControlsChildren() const override { return true; }

protected:
    /// The children that are active and don't ignore layout, in the order in which they are placed.
    std::vector<Ref<RectTransform>>& LayoutChildren() { return children; }
    void SetTotals(int axis, LayoutSizes sizes) { totals[axis] = sizes; }

    float AlignmentOn(int axis) const { return AlignmentFactors(childAlignment)[axis]; }
    /// Where content of that size, without padding, starts.
    float StartOffset(int axis, float requiredSize) const;
    /// Puts the child's leading edge at `position`, as it is when the child is drawn at `scale`.
    void PlaceChild(RectTransform& child, int axis, float position, std::optional<float> size = {}, float scale = 1);

    void OnChildrenChanged() override;

private:
    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;
    std::vector<Ref<RectTransform>> children;
    std::array<LayoutSizes, 2> totals;
};

/// Places children in a row or a column. Children keep their own sizes on an axis unless the group controls it.
class LinearLayoutGroup : public LayoutGroup
{
public:
    static void Describe(Type<LinearLayoutGroup>& type);

    float Spacing() const { return spacing; }
    void SetSpacing(float value) { SetLayoutSetting(spacing, value); }
    /// The group gives children the size they ask for.
    bool ControlsSize(int axis) const { return controlSize[axis]; }
    void SetControlsSize(int axis, bool value) { SetLayoutSetting(controlSize[axis], value); }
    /// Every child takes a share of spare space.
    bool ForcesExpand(int axis) const { return forceExpand[axis]; }
    void SetForcesExpand(int axis, bool value) { SetLayoutSetting(forceExpand[axis], value); }
    /// A scaled child takes the room it seems to take.
    bool UsesScale() const { return useScale; }
    void SetUsesScale(bool value) { SetLayoutSetting(useScale, value); }

protected:
    void CalculateAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    /// What a child whose size the group controls asks for.
    virtual LayoutSizes RequestedSizes(const RectTransform& child, int axis) { return Layout::SizesOf(child, axis); }

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis);
    float ChildScale(const RectTransform& child, int axis) const;
    void PlaceInSlot(RectTransform& child, int axis, float start, float slotSize);

    float spacing = 0;
    std::array<bool, 2> controlSize{};
    std::array<bool, 2> forceExpand{};
    bool useScale = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup
{
public:
    static void Describe(Type<HorizontalLayoutGroup>& type);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    static void Describe(Type<VerticalLayoutGroup>& type);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

/// Places children in cells of one size, row by row from the top left.
class GridLayoutGroup : public LayoutGroup
{
public:
    static void Describe(Type<GridLayoutGroup>& type);

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 value) { SetLayoutSetting(cellSize, value); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 value) { SetLayoutSetting(spacing, value); }
    /// 0 is as many as fit the width.
    int Columns() const { return columns; }
    void SetColumns(int value) { SetLayoutSetting(columns, value); }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int ColumnsInUse();
    int RowsInUse();
    float Extent(int axis, int cells) const;

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int columns = 0;
};

} // namespace Platform
