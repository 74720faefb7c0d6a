/*
 * Turns an accepted pointer click, or a submit while the control is interactable, into one OnClick
 * signal that carries no arguments.
 */
#include "platform/ui/controls/button.h"

#include "platform/types/type.h"

namespace Platform
{

void Button::Describe(Type<Button>& type)
{
    type.Base<Selectable>().Property("OnClick", &Button::OnClick);
}

void Button::OnPointerClick(PointerEvent& event)
{
    if (Accepts(event))
    {
        OnClick.Invoke();
    }
}

void Button::OnSubmit()
{
    if (IsInteractable())
    {
        OnClick.Invoke();
    }
}

} // namespace Platform
