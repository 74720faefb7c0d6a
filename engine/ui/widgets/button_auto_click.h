#pragma once

#include "engine/core/vocabulary.h"
#include "platform/ui/controls/button.h"

namespace OrvelEngine::UI
{

/// Repeats the click of the button beside it while that is held, at most once a frame.
class ButtonAutoClick final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerExitHandler
{
public:
    static void Describe(Type<ButtonAutoClick>& type);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { flagPressed = false; }
    void OnPointerExit(PointerEvent&) override { flagPressed = false; }

    /// Seconds before the first repeat, and between repeats.
    float activateTime = 0.5f;
    float autoClickPeriod = 0.1f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { flagPressed = false; }

private:
    bool ButtonIsActive() const { return button && button->IsActiveAndEnabled(); }

    Ref<Button> button;
    bool flagPressed = false;
    float timer = 0;
};

} // namespace OrvelEngine::UI
