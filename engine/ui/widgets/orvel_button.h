#pragma once

#include "engine/ui/widgets/sprite_state_control.h"
#include "platform/ui/controls/button.h"

namespace OrvelEngine::UI
{

/// A button whose states are sprites of its OrvelImage's group. It sounds when pressed and can sink a child meanwhile.
/// Listen to `OnClick` for its action.
class OrvelButton : public Button, public SpriteStateControl
{
public:
    static void Describe(Type<OrvelButton>& type);

    /// The image on the button's node, added when there is none.
    OrvelImage& GetOrvelImage();
    /// The child on which a fading highlight is shown, made on first use.
    OrvelImage& HelperOrvelImage();

    void ApplySprite() override;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    // These three are raised whether or not the button is interactable; down and up only for the left button.
    Signal<> onPointerDownEvent;
    Signal<> onPointerUpEvent;
    /// Before OnClick.
    Signal<> onPointerClickEvent;

    /// The highlighted sprite fades in over the normal one, in `transitionTime` seconds, instead of replacing it.
    bool haButtonBehavior = false;
    float transitionTime = 0;
    /// Moved by `shiftAmount` while the button is pressed.
    Ref<Node> shiftedTransform;
    Vector3 shiftAmount;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ApplyMaterialToTargetImage(const ResourceSystem::LoadedSprite& sprite);
    void FadeHighlight(SelectionState state);
    void Shift(SelectionState state);

    Ref<OrvelImage> orvelImage;
    Ref<OrvelImage> helperOrvelImage;
    SelectionState prevState = SelectionState::Normal;
};

} // namespace OrvelEngine::UI
