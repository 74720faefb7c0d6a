/*
 * Drives a toggle in which two images take part: the OrvelImage on its own node supplies the state
 * sprites, and the one beside the target graphic supplies the fallback material. DoStateTransition
 * sets the target's material, runs the base transition, then applies the background's sprite
 * again.
 */
#include "engine/ui/widgets/orvel_toggle.h"

#include "engine/core/logger.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void OrvelToggle::Describe(Type<OrvelToggle>& type)
{
    type.Base<Toggle>().Base<SpriteStateControl>();
}

OrvelImage* OrvelToggle::TargetOrvelImage() const
{
    const Graphic* graphic = TargetGraphic();
    return graphic ? graphic->GetComponent<OrvelImage>() : nullptr;
}

void OrvelToggle::ApplySprite()
{
    if (GetTransition() == Transition::SpriteSwap && TargetImage())
    {
        SetSpriteState(ResolveStateSprites(BackgroundOrvelImage()));
    }
}

void OrvelToggle::OnPointerDown(PointerEvent& event)
{
    Toggle::OnPointerDown(event);
    if (Accepts(event))
    {
        PlaySoundClick();
    }
}

void OrvelToggle::DoStateTransition(SelectionState state, bool instant)
{
    if (Image* image = TargetImage())
    {
        ApplyStateMaterial(*image, state);
    }
    Toggle::DoStateTransition(state, instant);
    if (OrvelImage* background = BackgroundOrvelImage())
    {
        // Comes after the base transition and passes false for showLog, as this runs on every
        // state change.
        background->ApplySprite(false);
    }
}

void OrvelToggle::OnEnable()
{
    Toggle::OnEnable();
    ApplyIfDirty();
}

void OrvelToggle::OnUpdate()
{
    Toggle::OnUpdate();
    ApplyIfDirty();
}

void OrvelToggle::ApplyStateMaterial(Image& image, SelectionState state)
{
    const OrvelImage* named = TargetOrvelImage();
    // Only the material is skipped here; the base transition still follows.
    if (!named)
    {
        ConsoleLogger("OrvelToggle").ErrorFormat("The target of '{0}' has no OrvelImage", GetNode().Path());
        return;
    }
    // Prefers the state's sprite under SpriteSwap, then the target's loaded sprite, then the
    // default material.
    auto sprite = GetTransition() == Transition::SpriteSwap ? SpriteOf(state) : nullptr;
    if (!sprite)
    {
        sprite = named->GetLoadedSprite();
    }
    image.SetMaterial(sprite ? sprite->SpriteMaterial : named->DefaultMaterial());
}

} // namespace OrvelEngine::UI
