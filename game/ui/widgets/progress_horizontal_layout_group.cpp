/*
 * Extends a horizontal layout with a custom child order and a flexible width for chosen children.
 * The base class collects the children, CalculateLayoutInput rearranges them, and GetFlexibleSize
 * answers from `weights`, which SetWeight changes by index.
 */
#include "game/ui/widgets/progress_horizontal_layout_group.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::UI
{

void ProgressHorizontalLayoutGroup::Weight::Describe(Type<Weight>& type)
{
    type.Field("child", &Weight::child).Field("weight", &Weight::weight);
}

void ProgressHorizontalLayoutGroup::Describe(Type<ProgressHorizontalLayoutGroup>& type)
{
    type.Base<OrvelHorizontalLayoutGroup>()
        .Field("order", &ProgressHorizontalLayoutGroup::order)
        .Field("weights", &ProgressHorizontalLayoutGroup::weights)
        .Method("SetWeight", &ProgressHorizontalLayoutGroup::SetWeight);
}

void ProgressHorizontalLayoutGroup::SetWeight(int index, float value)
{
    if (index < 0 || index >= std::ssize(weights))
    {
        ConsoleLogger(typeid(*this)).Error("Index out of range!");
        return;
    }
    SetLayoutSetting(weights[static_cast<std::size_t>(index)].weight, value);
}

void ProgressHorizontalLayoutGroup::CalculateLayoutInput(int axis)
{
    OrvelHorizontalLayoutGroup::CalculateLayoutInput(axis);
    // The base call has to come first, as it collects the children. An order whose length differs
    // from their count is ignored, and the collected sequence stays.
    if (axis != 0 || order.size() != LayoutChildren().size())
    {
        return;
    }
    // A copy, because the loop overwrites the list it would otherwise still read from. With
    // children A, B, C an order of 2, 0, 1 gives C, A, B.
    const auto collected = LayoutChildren();
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        LayoutChildren()[i] = collected.at(static_cast<std::size_t>(order[i]));
    }
}

float ProgressHorizontalLayoutGroup::GetFlexibleSize(const RectTransform& child, int axis) const
{
    // Children are matched by address, and the first entry for a child wins. A child without an
    // entry, and the vertical axis, keep the base class's value.
    const auto entry = std::ranges::find_if(weights, [&](const Weight& weight) { return weight.child == &child; });
    return axis == 0 && entry != weights.end() ? entry->weight
                                               : OrvelHorizontalLayoutGroup::GetFlexibleSize(child, axis);
}

} // namespace Game::UI
