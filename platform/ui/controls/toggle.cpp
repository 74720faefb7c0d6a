/*
 * Switches a flag on and off and keeps it in step with the group's active toggle. Clicks, submits
 * and code all end in Set, which may refuse, updates the group, shows the marks and then notifies.
 */
#include "platform/ui/controls/toggle.h"

#include "platform/types/references.h"
#include "platform/types/type.h"

namespace Platform
{

void Toggle::Describe(Type<Toggle>& type)
{
    type.Base<Selectable>()
        .Field("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
        .Field("onMark", &Toggle::onMark)
        .Field("offMark", &Toggle::offMark)
        .Field("group", &Toggle::Group, &Toggle::SetGroup)
        .Property("OnValueChanged", &Toggle::OnValueChanged)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
    References::Optional(type, {"onMark", "offMark", "group"});
}

void Toggle::SetGroup(ToggleGroup* value)
{
    // Leaves the old group without an active toggle, but only if this one held the place.
    if (group && group->active == this)
    {
        group->active = nullptr;
    }
    group = value;
    // Lets isOn and group be set in either order: a toggle that is already on takes over the group
    // here.
    if (isOn)
    {
        BecomeActiveInGroup(true);
    }
}

void Toggle::OnPointerClick(PointerEvent& event)
{
    if (Accepts(event))
    {
        SetIsOn(!isOn);
    }
}

void Toggle::OnSubmit()
{
    if (IsInteractable())
    {
        SetIsOn(!isOn);
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowValue();
}

void Toggle::Set(bool value, bool notify)
{
    if (value == isOn)
    {
        return;
    }
    if (!value && group && group->active == this)
    {
        // Refuses to switch off the group's active toggle, unless that toggle is inactive or
        // disabled.
        if (!group->allowSwitchOff && IsActiveAndEnabled())
        {
            return;
        }
        group->active = nullptr;
    }

    isOn = value;
    if (isOn)
    {
        // The toggle that was on goes off and notifies before this one does.
        BecomeActiveInGroup(notify);
    }
    ShowValue();
    if (notify)
    {
        OnValueChanged.Invoke(isOn);
    }
}

void Toggle::BecomeActiveInGroup(bool notify)
{
    // The place is taken before the previous toggle is switched off; were it still active there,
    // its Set would refuse.
    Toggle* previous = group ? std::exchange(group->active, this).Get() : nullptr;
    if (previous && previous != this)
    {
        previous->Set(false, notify);
    }
}

void Toggle::ShowValue()
{
    if (onMark)
    {
        onMark->SetActive(isOn);
    }
    if (offMark)
    {
        offMark->SetActive(!isOn);
    }
}

void ToggleGroup::Describe(Type<ToggleGroup>& type)
{
    type.Base<Component>()
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Property("ActiveToggle", &ToggleGroup::ActiveToggle);
}

} // namespace Platform
