#pragma once

#include "platform/math/color.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/events/handlers.h"
#include "platform/ui/ui_component.h"

namespace Platform
{

class Image;
class Sprite;

enum class SelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};

enum class Transition
{
    None,
    ColorTint,
    SpriteSwap,
};

/// What a sprite swap shows in each state; a missing sprite leaves the image's own.
struct SpriteState
{
    std::shared_ptr<Sprite> highlighted;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> selected;
    std::shared_ptr<Sprite> disabled;
};

/// The base of controls: follows the pointer through the selection states and shows them on a target graphic. A
/// press does not select a control, so the keyboard reaches only those that were selected on purpose.
class Selectable : public UiComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectionHandler,
                   public IGroupedControl
{
public:
    static void Describe(Type<Selectable>& type);

    /// The control's own flag.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// That flag, and those of the canvas groups above.
    bool IsInteractable() const;

    /// The graphic that was set, else the one on the node.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* value);
    /// The target graphic when it is an image.
    Image* TargetImage() const;

    Transition GetTransition() const { return transition; }
    void SetTransition(Transition value);
    const SpriteState& GetSpriteState() const { return spriteState; }
    void SetSpriteState(SpriteState value);

    SelectionState CurrentSelectionState() const;
    /// Shows the present state, if it is not the one shown.
    void RefreshState() override;

    /// Gives this control the keyboard.
    void Select();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    /// Called once for each change of state, and on enabling.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// True for the left button on a control that is enabled and interactable.
    bool Accepts(const PointerEvent& event) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    /// Shows a state through the tint or the sprite swap.
    void ShowState(SelectionState state, bool instant);
    void ChangeState(SelectionState state, bool instant);
    void RefreshLook();

    bool interactable = true;
    Ref<Graphic> target;
    Transition transition = Transition::ColorTint;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.6f};
    SpriteState spriteState;

    SelectionState shownState = SelectionState::Normal;
    bool pointerInside = false;
    bool pointerDown = false;
    bool selected = false;
};

} // namespace Platform
