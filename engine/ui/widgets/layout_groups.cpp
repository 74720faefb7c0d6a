/*
 * Adapts the platform's row and column layouts in three ways. One family routes each child's
 * minimum, preferred and flexible size through virtual getters, which a subclass can replace one
 * by one. Another group replaces only the horizontal placement of its first child, and the last
 * works along a single axis. In each, CalculateLayoutInput gathers sizes and SetLayout places
 * children, one axis per call.
 */
#include "engine/ui/widgets/layout_groups.h"

#include "platform/types/type.h"

namespace OrvelEngine::UI
{

namespace
{

// At this ratio the factor has no effect, and the child's pivot lies on the middle of the group.
constexpr float NeutralAspect = 4.0f / 3;

} // namespace

void OrvelHorizontalOrVerticalLayoutGroup::Describe(Type<OrvelHorizontalOrVerticalLayoutGroup>& type)
{
    type.Base<LinearLayoutGroup>();
}

void OrvelHorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis)
{
    LinearLayoutGroup::CalculateLayoutInput(axis);
    CalculateAlongAxis(axis, IsVertical());
}

float OrvelHorizontalOrVerticalLayoutGroup::GetMinSize(const RectTransform& child, int axis) const
{
    return Layout::SizesOf(child, axis).min;
}

float OrvelHorizontalOrVerticalLayoutGroup::GetPreferredSize(const RectTransform& child, int axis) const
{
    return Layout::SizesOf(child, axis).preferred;
}

float OrvelHorizontalOrVerticalLayoutGroup::GetFlexibleSize(const RectTransform& child, int axis) const
{
    return Layout::SizesOf(child, axis).flexible;
}

// Collects the answers of the three getters, so an override of one leaves the others at the
// child's own layout sizes.
LayoutSizes OrvelHorizontalOrVerticalLayoutGroup::RequestedSizes(const RectTransform& child, int axis)
{
    return {GetMinSize(child, axis), GetPreferredSize(child, axis), GetFlexibleSize(child, axis)};
}

void OrvelHorizontalOrVerticalLayoutGroup::OnCreate()
{
    LinearLayoutGroup::OnCreate();
    SetUsesScale(false);
}

void OrvelHorizontalLayoutGroup::Describe(Type<OrvelHorizontalLayoutGroup>& type)
{
    type.Base<OrvelHorizontalOrVerticalLayoutGroup>();
}

void OrvelVerticalLayoutGroup::Describe(Type<OrvelVerticalLayoutGroup>& type)
{
    type.Base<OrvelHorizontalOrVerticalLayoutGroup>();
}

void AligningLayoutGroup::Describe(Type<AligningLayoutGroup>& type)
{
    type.Base<HorizontalLayoutGroup>().Field("factor", &AligningLayoutGroup::factor);
}

void AligningLayoutGroup::SetLayout(int axis)
{
    if (axis == 1)
    {
        HorizontalLayoutGroup::SetLayout(axis);
        return;
    }
    RectTransform* child = GetNode().ChildCount() > 0 ? RectTransform::Of(&GetNode().Child(0)) : nullptr;
    const Vector2 size = GetRectTransform().Size();
    // The height is a divisor below. Without a child or a height, nothing is placed.
    if (!child || size.y <= 0)
    {
        return;
    }
    const float width = GetLayoutSizes(0).preferred;
    // For a group of 2000 by 1000 the ratio is 2, about 0.667 over neutral. With a child 2400
    // wide, a centred pivot and a factor of 0.03, the left edge goes to 1000 - 2400 * 0.52 = -248.
    const float position = size.x / 2 - width * ((size.x / size.y - NeutralAspect) * factor + child->Pivot().x);
    // Keeps both sides covered. In the same example, a factor of 0.15 gives -440, which is held at
    // 2000 - 2400 = -400, where the right edges meet.
    PlaceChild(*child, 0, position > 0 ? 0 : std::max(position, size.x - width));
}

void SpecialHorizontalOrVerticalLayoutGroup::Describe(Type<SpecialHorizontalOrVerticalLayoutGroup>& type)
{
    type.Base<LinearLayoutGroup>().Field("vertical", &SpecialHorizontalOrVerticalLayoutGroup::vertical);
}

void SpecialHorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis)
{
    LinearLayoutGroup::CalculateLayoutInput(axis);
    // Across the direction no total is worked out here, and SetLayout places nothing.
    if (axis == MainAxis())
    {
        CalculateAlongAxis(axis, vertical);
    }
}

void SpecialHorizontalOrVerticalLayoutGroup::SetLayout(int axis)
{
    if (axis == MainAxis())
    {
        SetChildrenAlongAxis(axis, vertical);
    }
}

} // namespace OrvelEngine::UI
