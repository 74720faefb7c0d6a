#pragma once

#include "engine/ui/widgets/sprite_state_control.h"
#include "platform/ui/controls/toggle.h"

namespace OrvelEngine::UI
{

/// A toggle whose states are sprites of its background's group, and which sounds when pressed.
class OrvelToggle : public Toggle, public SpriteStateControl
{
public:
    static void Describe(Type<OrvelToggle>& type);

    /// The one beside the target graphic, which must have one.
    OrvelImage* TargetOrvelImage() const;
    /// The one on the toggle's own node, if any.
    OrvelImage* BackgroundOrvelImage() const { return GetComponent<OrvelImage>(); }

    void ApplySprite() override;
    void OnPointerDown(PointerEvent& event) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ApplyStateMaterial(Image& image, SelectionState state);
};

} // namespace OrvelEngine::UI
