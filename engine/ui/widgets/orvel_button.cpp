/*
 * Drives a button whose look in each selection state comes from named sprites. ApplySprite
 * resolves those sprites from the image on the button's node, and DoStateTransition then sets the
 * material, the highlight fade and the shift before the base button makes its own transition.
 * FadeHighlight and Shift compare the new state with prevState, so that field may change only
 * after both have run. OnEnable and OnUpdate call ApplyIfDirty after their base versions.
 */
#include "engine/ui/widgets/orvel_button.h"

#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/types/references.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void OrvelButton::Describe(Type<OrvelButton>& type)
{
    type.Base<Button>()
        .Base<SpriteStateControl>()
        .Field("haButtonBehavior", &OrvelButton::haButtonBehavior)
        .Field("transitionTime", &OrvelButton::transitionTime)
        .Field("shiftedTransform", &OrvelButton::shiftedTransform)
        .Field("shiftAmount", &OrvelButton::shiftAmount)
        .Field("_helperOrvelImage", &OrvelButton::helperOrvelImage)
        .Property("OrvelImage", &OrvelButton::GetOrvelImage)
        .Property("onPointerDownEvent", &OrvelButton::onPointerDownEvent)
        .Property("onPointerUpEvent", &OrvelButton::onPointerUpEvent)
        .Property("onPointerClickEvent", &OrvelButton::onPointerClickEvent);
    // Both may stay unset: Shift does nothing without its node, and HelperOrvelImage makes the
    // helper itself.
    References::Optional(type, {"shiftedTransform", "_helperOrvelImage"});
}

OrvelImage& OrvelButton::GetOrvelImage()
{
    if (!orvelImage)
    {
        orvelImage = &GetNode().GetOrAddComponent<OrvelImage>();
    }
    return *orvelImage;
}

OrvelImage& OrvelButton::HelperOrvelImage()
{
    if (!helperOrvelImage)
    {
        Node& helper = Node::Create("_buttonHighlightHelper", &GetNode());
        // First among the children, so that the button's other content comes after the highlight.
        helper.SetAsFirstSibling();
        // The highlight must not take pointer events meant for the button.
        helper.AddComponent<Image>().SetRaycastTarget(false);
        helperOrvelImage = &helper.AddComponent<OrvelImage>();
        helperOrvelImage->SetEnabled(false);
    }
    return *helperOrvelImage;
}

void OrvelButton::ApplySprite()
{
    if (GetTransition() != Transition::SpriteSwap || !TargetImage())
    {
        return;
    }
    SpriteState sprites = ResolveStateSprites(&GetOrvelImage());
    if (haButtonBehavior)
    {
        // The helper shows this sprite instead, so the base transition must not swap it in over
        // the normal one.
        sprites.highlighted = nullptr;
    }
    SetSpriteState(std::move(sprites));
}

void OrvelButton::OnPointerDown(PointerEvent& event)
{
    Button::OnPointerDown(event);
    // The sound depends on Accepts, the signal below only on which button was used, so a press
    // that makes no sound can still raise it.
    if (Accepts(event))
    {
        PlaySoundClick();
    }
    if (event.button == PointerButton::Left)
    {
        onPointerDownEvent.Invoke();
    }
}

void OrvelButton::OnPointerUp(PointerEvent& event)
{
    Button::OnPointerUp(event);
    if (event.button == PointerButton::Left)
    {
        onPointerUpEvent.Invoke();
    }
}

void OrvelButton::OnPointerClick(PointerEvent& event)
{
    onPointerClickEvent.Invoke();
    Button::OnPointerClick(event);
}

void OrvelButton::DoStateTransition(SelectionState state, bool instant)
{
    if (TargetImage())
    {
        // Until the normal sprite is loaded nothing moves and prevState keeps its value, so a
        // press missed here is not undone by a shift on release.
        if (const auto normal = GetOrvelImage().GetLoadedSprite())
        {
            const bool fades = haButtonBehavior && state == SelectionState::Highlighted;
            const auto swapped = fades ? nullptr : SpriteOf(state);
            // A state without a sprite of its own, or one that fades, keeps the normal material.
            ApplyMaterialToTargetImage(swapped ? *swapped : *normal);
            if (haButtonBehavior)
            {
                FadeHighlight(state);
            }
            Shift(state);
            prevState = state;
        }
        if (!GetNode().ActiveInHierarchy())
        {
            return;
        }
    }
    Button::DoStateTransition(state, instant);
}

void OrvelButton::OnEnable()
{
    Button::OnEnable();
    // Clears a highlight left showing when the button was switched off. This creates the helper if
    // there is none yet.
    if (haButtonBehavior && CurrentSelectionState() != SelectionState::Highlighted)
    {
        HelperOrvelImage().SetEnabled(false);
    }
    ApplyIfDirty();
}

void OrvelButton::OnUpdate()
{
    Button::OnUpdate();
    ApplyIfDirty();
}

void OrvelButton::ApplyMaterialToTargetImage(const ResourceSystem::LoadedSprite& sprite)
{
    GetOrvelImage().ApplyMaterial(sprite.UiMaterial ? sprite.UiMaterial : Image::DefaultMaterial());
}

void OrvelButton::FadeHighlight(SelectionState state)
{
    if (state != SelectionState::Highlighted)
    {
        // Fades out only what may be showing: Highlighted to Normal takes transitionTime,
        // Highlighted to Pressed is immediate, Normal to Disabled does nothing.
        if (state == SelectionState::Pressed || prevState == SelectionState::Highlighted)
        {
            HelperOrvelImage().GetImage().CrossFadeAlpha(0, state == SelectionState::Pressed ? 0 : transitionTime);
        }
        return;
    }
    if (const auto sprite = SpriteOf(state))
    {
        OrvelImage& helper = HelperOrvelImage();
        helper.SetEnabled(true);
        helper.SetSprite(sprite, true);
        helper.GetImage().SetNativeSize();
        // Starts from transparent, so the next call fades from 0 to 1. Coming back from Pressed it
        // appears at once.
        helper.GetImage().CrossFadeAlpha(0, 0);
        helper.GetImage().CrossFadeAlpha(1, prevState == SelectionState::Pressed ? 0 : transitionTime);
    }
}

void OrvelButton::Shift(SelectionState state)
{
    const bool pressed = state == SelectionState::Pressed;
    // Moves only when pressed begins or ends, so repeated transitions do not add up. With a
    // shiftAmount of (0, -4, 0), Normal to Pressed adds -4 to y, Pressed to Pressed adds nothing,
    // and Pressed to Highlighted adds 4.
    if (shiftedTransform && pressed != (prevState == SelectionState::Pressed))
    {
        shiftedTransform->SetLocalPosition(shiftedTransform->LocalPosition() + shiftAmount * (pressed ? 1.0f : -1.0f));
    }
}

} // namespace OrvelEngine::UI
