#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/layout/layout_group.h"

namespace OrvelEngine::UI
{

/// A row or column whose subclasses decide what each child asks for. The children's scale plays no part.
class OrvelHorizontalOrVerticalLayoutGroup : public LinearLayoutGroup
{
public:
    static void Describe(Type<OrvelHorizontalOrVerticalLayoutGroup>& type);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, IsVertical()); }

protected:
    virtual bool IsVertical() const = 0;

    // Asked only on an axis on which the group controls its children's size.
    virtual float GetMinSize(const RectTransform& child, int axis) const;
    virtual float GetPreferredSize(const RectTransform& child, int axis) const;
    virtual float GetFlexibleSize(const RectTransform& child, int axis) const;

    LayoutSizes RequestedSizes(const RectTransform& child, int axis) override;
    void OnCreate() override;
};

class OrvelHorizontalLayoutGroup : public OrvelHorizontalOrVerticalLayoutGroup
{
public:
    static void Describe(Type<OrvelHorizontalLayoutGroup>& type);

protected:
    bool IsVertical() const override { return false; }
};

class OrvelVerticalLayoutGroup : public OrvelHorizontalOrVerticalLayoutGroup
{
public:
    static void Describe(Type<OrvelVerticalLayoutGroup>& type);

protected:
    bool IsVertical() const override { return true; }
};

/// Slides a first child that is wider than the group sideways by the group's aspect ratio, but never so far that a side
/// of the group is uncovered.
class AligningLayoutGroup final : public HorizontalLayoutGroup
{
public:
    static void Describe(Type<AligningLayoutGroup>& type);

    void SetLayout(int axis) override;

private:
    /// The share of its width by which the child moves for each unit that the ratio exceeds 4:3.
    float factor = 0;
};

/// A row or column that leaves its children alone across its direction.
class SpecialHorizontalOrVerticalLayoutGroup final : public LinearLayoutGroup
{
public:
    static void Describe(Type<SpecialHorizontalOrVerticalLayoutGroup>& type);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int MainAxis() const { return vertical ? 1 : 0; }

    bool vertical = false;
};

} // namespace OrvelEngine::UI
