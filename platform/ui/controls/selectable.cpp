/*
 * Boils the pointer, selection and interactable flags down to one selection state and shows it on
 * a graphic. The event handlers record a flag and call RefreshState, which compares
 * CurrentSelectionState with shownState and, when they differ, goes through ChangeState to the
 * virtual DoStateTransition. A new graphic, transition or set of sprites leaves the state alone
 * and redraws it through RefreshLook.
 */
#include "platform/ui/controls/selectable.h"

#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/events/event_system.h"

namespace Platform
{

namespace
{

constexpr float TintFadeSeconds = 0.08f;

} // namespace

void Selectable::Describe(Type<Selectable>& type)
{
    type.Base<UiComponent>()
        .Field("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Field("target", &Selectable::target, &Selectable::SetTargetGraphic)
        .Field("transition", &Selectable::GetTransition, &Selectable::SetTransition)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Method("Select", &Selectable::Select);
    References::Optional(type, {"target"});
}

void Selectable::SetInteractable(bool value)
{
    interactable = value;
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::AllowsInteraction(GetNode());
}

Graphic* Selectable::TargetGraphic() const
{
    return target ? target.Get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* value)
{
    if (IsActiveAndEnabled())
    {
        // Puts the old graphic back to Normal while TargetGraphic still finds it; otherwise it
        // would keep its tint or override sprite. ShowState leaves shownState as it was, so
        // RefreshLook can show the same state on the new graphic.
        ShowState(SelectionState::Normal, true);
    }
    target = value;
    RefreshLook();
}

Image* Selectable::TargetImage() const
{
    return dynamic_cast<Image*>(TargetGraphic());
}

void Selectable::SetTransition(Transition value)
{
    if (IsActiveAndEnabled())
    {
        // Has to run before the assignment, since ShowState acts on the current transition. Going
        // from ColorTint to SpriteSwap while pressed first resets the tint to white, then sets the
        // pressed sprite.
        ShowState(SelectionState::Normal, true);
    }
    transition = value;
    RefreshLook();
}

void Selectable::SetSpriteState(SpriteState value)
{
    spriteState = std::move(value);
    RefreshLook();
}

// The order of the tests is the priority. A held button counts before pointerInside, so a control
// stays Pressed when the pointer slides off it, and a selected control under the pointer gives
// Selected, not Highlighted.
SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable())
    {
        return SelectionState::Disabled;
    }
    if (pointerDown)
    {
        return SelectionState::Pressed;
    }
    if (selected)
    {
        return SelectionState::Selected;
    }
    return pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::RefreshState()
{
    // While inactive the flags may change but shownState does not; OnEnable catches up.
    if (!IsActiveAndEnabled() || IsDestroyed())
    {
        return;
    }
    if (const SelectionState state = CurrentSelectionState(); state != shownState)
    {
        ChangeState(state, false);
    }
}

void Selectable::Select()
{
    if (EventSystem* events = EventSystem::Current())
    {
        events->SetSelected(&GetNode());
    }
}

void Selectable::OnPointerEnter(PointerEvent&)
{
    pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&)
{
    pointerInside = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEvent& event)
{
    if (event.button == PointerButton::Left)
    {
        // Recorded even when the control is not interactable: if it becomes so while the button is
        // held, it shows Pressed.
        pointerDown = true;
    }
    RefreshState();
}

void Selectable::OnPointerUp(PointerEvent& event)
{
    if (event.button == PointerButton::Left)
    {
        pointerDown = false;
    }
    RefreshState();
}

void Selectable::OnSelect()
{
    selected = true;
    RefreshState();
}

void Selectable::OnDeselect()
{
    selected = false;
    RefreshState();
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    ShowState(state, instant);
}

bool Selectable::Accepts(const PointerEvent& event) const
{
    return event.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable();
}

void Selectable::OnEnable()
{
    UiComponent::OnEnable();
    // Goes past the comparison in RefreshState, so an override of DoStateTransition is called on
    // enabling even if the state is still Normal.
    ChangeState(CurrentSelectionState(), true);
}

void Selectable::OnDisable()
{
    // UiEvents delivers nothing to a disabled component, so a missed exit or release would leave
    // these flags set for the next enabling.
    pointerInside = pointerDown = selected = false;
    // Gives up the keyboard only if this node has it; another control's selection must survive.
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() == &GetNode())
    {
        events->SetSelected(nullptr);
    }
    if (shownState != SelectionState::Normal && !IsDestroyed())
    {
        // Goes to Normal whatever CurrentSelectionState would give, so a control that is not
        // interactable loses its disabled look too.
        ChangeState(SelectionState::Normal, true);
    }
    UiComponent::OnDisable();
}

void Selectable::OnParentChanged()
{
    // The canvas groups above may be different ones now, which can change IsInteractable.
    RefreshState();
}

void Selectable::ChangeState(SelectionState state, bool instant)
{
    shownState = state;
    DoStateTransition(state, instant);
}

// Calls ShowState directly: the state has not changed, so overrides of DoStateTransition are not
// told.
void Selectable::RefreshLook()
{
    if (IsActiveAndEnabled())
    {
        ShowState(shownState, true);
    }
}

void Selectable::ShowState(SelectionState state, bool instant)
{
    const auto index = static_cast<std::size_t>(state);
    if (Graphic* graphic = TargetGraphic(); graphic && transition == Transition::ColorTint)
    {
        // Both arrays follow the order of SelectionState and must change with it: Pressed is 2 and
        // picks pressedColor. Selected is white, the same as Normal, so a tint does not show the
        // selection.
        const std::array tints{Color::White(), highlightedColor, pressedColor, Color::White(), disabledColor};
        graphic->CrossFadeColor(tints[index], instant ? 0 : TintFadeSeconds, true);
    }
    if (Image* image = TargetImage(); image && transition == Transition::SpriteSwap)
    {
        const std::array<std::shared_ptr<Sprite>, 5> sprites{nullptr, spriteState.highlighted, spriteState.pressed,
                                                             spriteState.selected, spriteState.disabled};
        image->SetOverrideSprite(sprites[index]);
    }
}

} // namespace Platform
