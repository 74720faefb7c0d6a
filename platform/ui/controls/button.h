#pragma once

#include "platform/ui/controls/selectable.h"

namespace Platform
{

/// A control that reports a press and release on it.
class Button : public Selectable, public IPointerClickHandler
{
public:
    static void Describe(Type<Button>& type);

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;

    Signal<> OnClick;
};

} // namespace Platform
