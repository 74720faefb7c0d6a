#pragma once

#include "engine/ui/widgets/orvel_button.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/controls/slider.h"

namespace Game::UI
{

/// A setting from 0 to 1: a scrollbar with a filled line, between two buttons that step it.
class OptionSlider final : public Component
{
public:
    static void Describe(Type<OptionSlider>& type);

    float GetValue() const { return scrollbar->GetValue(); }
    void SetValue(float value) { scrollbar->SetValue(value); }

    /// Whether changes are watched for the end of a drag. A button step leaves it on.
    bool EnableDragTracking = false;
    /// Every change, by the player or by code. A button step reports once more, even at an end of the range.
    Callback<void(float)> OnChangeValue;
    /// The pointer that changed the value was lifted.
    Callback<void(OptionSlider*)> OnEndChangingValue;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void InternalOnChangeValue(float value);
    void UpdateValueByButtons(float delta);

    Ref<Scrollbar> scrollbar;
    Ref<OrvelButton> btnMin;
    Ref<OrvelButton> btnMax;
    Ref<OrvelImage> sliderLine;
    float stepValue = 0.1f;
    bool dragFlag = false;
};

} // namespace Game::UI
