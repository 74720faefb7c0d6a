#pragma once

#include "engine/ui/widgets/orvel_button.h"
#include "platform/ui/text/text.h"

#include <optional>

namespace OrvelEngine::UI
{

/// A button with a caption, whose colour can follow the state. Without a caption it reads as empty and white.
class OrvelTextButton : public OrvelButton
{
public:
    static void Describe(Type<OrvelTextButton>& type);

    Text* Caption() const { return caption; }
    std::string GetText() const;
    void SetText(std::string_view value);
    Color TextColor() const;
    void SetTextColor(Color value);

    // Setting the colour of the present state shows it at once.
    /// The caption's own colour, unless one was set.
    Color BaseTextColor();
    void SetBaseTextColor(Color value);
    Color HighlightedTextColor() const { return highlightedTextColor; }
    void SetHighlightedTextColor(Color value);
    Color PressedTextColor() const { return pressedTextColor; }
    void SetPressedTextColor(Color value);
    Color DisabledTextColor() const { return disabledTextColor; }
    void SetDisabledTextColor(Color value);

    bool useDifferentTextColorsForStates = false;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void OnCreate() override;

private:
    void ShowColorIfIn(SelectionState state, Color color);
    void ShowOutline(SelectionState state);

    Ref<Text> caption;
    Color highlightedTextColor = Color::White();
    Color pressedTextColor = Color::White();
    Color disabledTextColor = Color::White();
    std::optional<Color> baseTextColor;
    /// An outline that suits the button's face need not suit the disabled one.
    std::optional<Color> disabledOutlineColor;
    /// The caption's own, while that replaces it.
    std::optional<Color> baseOutlineColor;
};

} // namespace OrvelEngine::UI
