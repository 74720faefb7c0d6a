#pragma once

#include "platform/ui/controls/selectable.h"

namespace Platform
{

class ToggleGroup;

/// A control that a click switches on and off.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return isOn; }
    /// The only toggle that is on in a group stays on, unless the group allows otherwise.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group; }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;

    /// Raised for every change, by the player or by code.
    Signal<bool> OnValueChanged;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void BecomeActiveInGroup(bool notify);
    void ShowValue();

    bool isOn = false;
    /// Nodes that are active only while the toggle is on, and only while it is off.
    Ref<Node> onMark;
    Ref<Node> offMark;
    Ref<ToggleGroup> group;
};

/// Keeps at most one of the toggles that name it on.
class ToggleGroup final : public Component
{
public:
    static void Describe(Type<ToggleGroup>& type);

    bool AllowsSwitchOff() const { return allowSwitchOff; }
    void SetAllowsSwitchOff(bool value) { allowSwitchOff = value; }
    /// The toggle that is on, if any.
    Toggle* ActiveToggle() const { return active; }

private:
    friend class Toggle;

    bool allowSwitchOff = false;
    Ref<Toggle> active;
};

} // namespace Platform
