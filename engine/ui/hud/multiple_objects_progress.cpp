/*
 * Spreads one progress value over a row of objects, and optionally freezes their layout. The base
 * class stores the value as a fraction, so a change of count keeps the fraction and shares it out
 * again through UpdateValue. The layout variant wraps SetObjCount, so that its groups place the
 * objects either once beforehand or after each change, and are then switched off.
 */
#include "engine/ui/hud/multiple_objects_progress.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"
#include "platform/ui/layout.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace OrvelEngine::UI
{

void MultipleObjectsProgressAbstract::Describe(Type<MultipleObjectsProgressAbstract>& type)
{
    using Self = MultipleObjectsProgressAbstract;
    type.Base<Component>()
        .Property("MaxObjCount", &Self::MaxObjCount)
        .Property("ObjCount", &Self::ObjCount)
        .Property("NormalizedValue", &Self::NormalizedValue, &Self::SetNormalizedValue)
        .Property("AbsoluteValue", &Self::AbsoluteValue, &Self::SetAbsoluteValue)
        .Method("SetObjCount", &Self::SetObjCount);
}

void MultipleObjectsProgressAbstract::SetObjCount(int count)
{
    if (count < 1 || count > MaxObjCount())
    {
        EngineLog.ErrorFormat("{0}: Argument '{1}' out range! ({2})", SimpleClassName(typeid(*this)), "objCount",
                              count);
        return;
    }
    if (count == objCount)
    {
        return;
    }
    objCount = count;
    for (int index = MaxObjCount() - 1; index >= 0; --index)
    {
        SetObjActive(index, index < count);
    }
    // The hook runs once the right objects are active, which is what a layout pass in it needs.
    AfterSetObjCount();
    UpdateValue();
}

void MultipleObjectsProgressAbstract::SetNormalizedValue(float value)
{
    normalizedValue = std::clamp(value, 0.0f, 1.0f);
    UpdateValue();
}

void MultipleObjectsProgressAbstract::SetAbsoluteValue(float value)
{
    // The count must be set first, as it is the divisor: 2.5 with five objects is stored as 0.5.
    SetNormalizedValue(value / static_cast<float>(objCount));
}

void MultipleObjectsProgressAbstract::UpdateValue()
{
    // With five objects at 0.5 the absolute value is 2.5, so they get 1, 1, 0.5, 0 and 0. Before a
    // count is set the loop does nothing, and the stored fraction is shown by the first
    // SetObjCount.
    for (int index = 0; index < objCount; ++index)
    {
        SetObjValue(index, std::clamp(AbsoluteValue() - static_cast<float>(index), 0.0f, 1.0f));
    }
}

void MultipleLayoutsProgressAbstract::Describe(Type<MultipleLayoutsProgressAbstract>& type)
{
    using Self = MultipleLayoutsProgressAbstract;
    type.Base<MultipleObjectsProgressAbstract>()
        .Field("layoutGroups", &Self::layoutGroups)
        .Field("fixLayoutBeforeSetup", &Self::fixLayoutBeforeSetup)
        .Field("fixLayoutAfterSetup", &Self::fixLayoutAfterSetup);
}

void MultipleLayoutsProgressAbstract::SetObjCount(int count)
{
    if (count == ObjCount())
    {
        return;
    }
    if (fixLayoutBeforeSetup)
    {
        // The flag makes this a one-time step, taken before the base class switches off the
        // objects beyond the count.
        if (!std::exchange(flagFixedLayout, true))
        {
            FixLayout();
        }
    }
    else if (fixLayoutAfterSetup)
    {
        for (const auto& group : std::views::reverse(layoutGroups))
        {
            // The previous pass left the groups disabled; they must be on again for
            // AfterSetObjCount to arrange the new set.
            group->SetEnabled(true);
        }
    }
    MultipleObjectsProgressAbstract::SetObjCount(count);
}

void MultipleLayoutsProgressAbstract::AfterSetObjCount()
{
    if (fixLayoutAfterSetup)
    {
        FixLayout();
    }
}

void MultipleLayoutsProgressAbstract::FixLayout()
{
    for (const auto& group : std::views::reverse(layoutGroups))
    {
        // The rebuild has to precede the switch-off, which then keeps later changes from moving
        // the objects.
        Layout::RebuildNow(group->GetRectTransform());
        group->SetEnabled(false);
    }
}

} // namespace OrvelEngine::UI
