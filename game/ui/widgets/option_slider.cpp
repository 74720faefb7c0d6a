/*
 * Ties a scrollbar, a fill line and two step buttons to one value, and reports its changes and the
 * end of a drag. A scrollbar change goes to InternalOnChangeValue, which updates the line, passes
 * the value on and notes whether the pointer was in use. OnUpdate then waits for the release and
 * fires OnEndChangingValue once.
 */
#include "game/ui/widgets/option_slider.h"

#include "engine/input/input_manager.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

namespace Game::UI
{

using InputSystem::InputManagerEvent;

namespace
{

bool HappensNow(InputManagerEvent events)
{
    const InputSystem::IInputManager* input = InputSystem::InputManager::Instance();
    return input && input->CurrentEvent().ContainsEvent(events);
}

} // namespace

void OptionSlider::Describe(Type<OptionSlider>& type)
{
    type.Base<Component>()
        .Field("scrollbar", &OptionSlider::scrollbar)
        .Field("btnMin", &OptionSlider::btnMin)
        .Field("btnMax", &OptionSlider::btnMax)
        .Field("sliderLine", &OptionSlider::sliderLine)
        .Field("stepValue", &OptionSlider::stepValue)
        .Field("EnableDragTracking", &OptionSlider::EnableDragTracking)
        .Field("OnChangeValue", &OptionSlider::OnChangeValue)
        .Field("OnEndChangingValue", &OptionSlider::OnEndChangingValue)
        .Property("Value", &OptionSlider::GetValue, &OptionSlider::SetValue);
}

void OptionSlider::OnCreate()
{
    // The listener below hears only later changes, so the line takes its first fill from the
    // scrollbar here.
    sliderLine->GetImage().SetFillAmount(GetValue());
    scrollbar->OnValueChanged.AddListener(this, &OptionSlider::InternalOnChangeValue);
    btnMin->OnClick.AddListener(this, [this] { UpdateValueByButtons(-stepValue); });
    btnMax->OnClick.AddListener(this, [this] { UpdateValueByButtons(stepValue); });
}

void OptionSlider::OnUpdate()
{
    if (dragFlag && HappensNow(InputManagerEvent::PointerUp))
    {
        // Cleared before the callback, so a value changed inside it can start a new watch that is
        // not wiped afterwards.
        dragFlag = false;
        OnEndChangingValue(this);
    }
}

void OptionSlider::InternalOnChangeValue(float value)
{
    sliderLine->GetImage().SetFillAmount(value);
    OnChangeValue(value);
    if (EnableDragTracking)
    {
        // The frames of the press and of the release can move the knob too.
        dragFlag = HappensNow(InputManagerEvent::PointerDown | InputManagerEvent::PointerPressed |
                              InputManagerEvent::PointerUp);
    }
}

void OptionSlider::UpdateValueByButtons(float delta)
{
    // The click on a step button is a pointer event too. With tracking off, the change it makes
    // does not pass for a drag.
    EnableDragTracking = false;
    // Keeps the step inside the range: 0.95 plus a step of 0.1 gives 1.
    SetValue(Clamp01(GetValue() + delta));
    OnChangeValue(GetValue());
    EnableDragTracking = true;
}

} // namespace Game::UI
