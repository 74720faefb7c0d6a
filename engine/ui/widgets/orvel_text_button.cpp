/*
 * Adds a caption whose colour and outline follow the button's state. DoStateTransition updates the
 * caption first and then hands over to OrvelButton. The colour setters store their value and show
 * it through ShowColorIfIn when the button is in the matching state. The base colour has to be
 * captured before another state's colour is put on the caption, which OnCreate or the first
 * BaseTextColor call does.
 */
#include "engine/ui/widgets/orvel_text_button.h"

#include "platform/types/references.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void OrvelTextButton::Describe(Type<OrvelTextButton>& type)
{
    using Self = OrvelTextButton;
    type.Base<OrvelButton>()
        .Field("_text", &Self::caption)
        .Field("useDifferentTextColorsForStates", &Self::useDifferentTextColorsForStates)
        .Field("_highlightedTextColor", &Self::highlightedTextColor)
        .Field("_pressedTextColor", &Self::pressedTextColor)
        .Field("_disabledTextColor", &Self::disabledTextColor)
        .Field("_disabledOutlineColor", &Self::disabledOutlineColor)
        .Field("_baseOutlineColor", &Self::baseOutlineColor)
        .Property("Text", &Self::GetText, &Self::SetText)
        .Property("TextColor", &Self::TextColor, &Self::SetTextColor)
        .Property("BaseTextColor", &Self::BaseTextColor, &Self::SetBaseTextColor)
        .Property("HighlightedTextColor", &Self::HighlightedTextColor, &Self::SetHighlightedTextColor)
        .Property("PressedTextColor", &Self::PressedTextColor, &Self::SetPressedTextColor)
        .Property("DisabledTextColor", &Self::DisabledTextColor, &Self::SetDisabledTextColor);
    References::Optional(type, {"_text"});
}

std::string OrvelTextButton::GetText() const
{
    return caption ? caption->GetText() : std::string();
}

void OrvelTextButton::SetText(std::string_view value)
{
    if (caption)
    {
        caption->SetText(value);
    }
}

Color OrvelTextButton::TextColor() const
{
    return caption ? caption->GetColor() : Color::White();
}

void OrvelTextButton::SetTextColor(Color value)
{
    if (caption)
    {
        caption->SetColor(value);
    }
}

Color OrvelTextButton::BaseTextColor()
{
    // The first read fixes the value; later changes made through SetTextColor do not alter it.
    if (!baseTextColor)
    {
        baseTextColor = TextColor();
    }
    return *baseTextColor;
}

void OrvelTextButton::SetBaseTextColor(Color value)
{
    baseTextColor = value;
    ShowColorIfIn(SelectionState::Normal, value);
}

void OrvelTextButton::SetHighlightedTextColor(Color value)
{
    highlightedTextColor = value;
    ShowColorIfIn(SelectionState::Highlighted, value);
}

void OrvelTextButton::SetPressedTextColor(Color value)
{
    pressedTextColor = value;
    ShowColorIfIn(SelectionState::Pressed, value);
}

void OrvelTextButton::SetDisabledTextColor(Color value)
{
    disabledTextColor = value;
    ShowColorIfIn(SelectionState::Disabled, value);
}

void OrvelTextButton::DoStateTransition(SelectionState state, bool instant)
{
    if (useDifferentTextColorsForStates)
    {
        // Indexed by the numeric value of the state, so the order must match SelectionState. The
        // fourth entry is the colour already showing, which leaves the caption as it is.
        const std::array colors{BaseTextColor(), highlightedTextColor, pressedTextColor, TextColor(),
                                disabledTextColor};
        SetTextColor(colors[static_cast<std::size_t>(state)]);
    }
    ShowOutline(state);
    OrvelButton::DoStateTransition(state, instant);
}

void OrvelTextButton::OnCreate()
{
    OrvelButton::OnCreate();
    // Without a caption nothing is stored, since TextColor would return its fallback white.
    if (caption)
    {
        baseTextColor = TextColor();
    }
}

void OrvelTextButton::ShowColorIfIn(SelectionState state, Color color)
{
    // Does not consult useDifferentTextColorsForStates, so a setter recolours the caption even
    // when that is off.
    if (CurrentSelectionState() == state)
    {
        SetTextColor(color);
    }
}

void OrvelTextButton::ShowOutline(SelectionState state)
{
    if (!caption || !disabledOutlineColor)
    {
        return;
    }
    if (state == SelectionState::Disabled)
    {
        // Saves the caption's outline only the first time. If its own is black and the disabled
        // one grey, a second Disabled transition would otherwise save grey as its own.
        baseOutlineColor = baseOutlineColor.value_or(caption->OutlineColor());
        caption->SetOutlineColor(*disabledOutlineColor);
    }
    else if (const auto own = std::exchange(baseOutlineColor, std::nullopt))
    {
        // The exchange has emptied the saved value, so later transitions between enabled states
        // leave alone any outline set in the meantime.
        caption->SetOutlineColor(*own);
    }
}

} // namespace OrvelEngine::UI
