/*
 * Keeps a UTF-8 string and a caret counted in characters, and edits them from keystrokes or
 * SetText. Both insert one character at a time through the same filters, and ReportChange then
 * refreshes the label and notifies if the text differs. Keystrokes count only between Activate and
 * Deactivate, and Enter, Escape, deselection and disabling all end in the latter. Each late update
 * slides the label to keep the caret in view and then draws the caret.
 */
#include "platform/ui/controls/input_field.h"

#include "platform/objects/frame.h"
#include "platform/routines/frame_rest.h"
#include "platform/text/utf8.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/text/text.h"

namespace Platform
{

namespace
{

constexpr float CaretWidth = 3;
// One full cycle: the caret is lit for the first half and dark for the second.
constexpr double BlinkSeconds = 1;

} // namespace

void InputField::Describe(Type<InputField>& type)
{
    type.Base<Selectable>()
        .Field("text", &InputField::GetText, &InputField::SetText)
        .Field("limit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
        .Field("contentType", &InputField::ContentType, &InputField::SetContentType)
        .Field("label", &InputField::label)
        .Field("placeholder", &InputField::placeholder)
        .Property("IsFocused", &InputField::IsFocused)
        .Property("OnValueChanged", &InputField::OnValueChanged)
        .Property("OnEndEdit", &InputField::OnEndEdit)
        .Method("Activate", &InputField::Activate)
        .Method("Deactivate", &InputField::Deactivate);
    References::Optional(type, {"placeholder"});
}

void InputField::SetText(std::string_view value)
{
    // Decoded before the text is emptied, because the value may be a view of that same text, as it
    // is when the limit or content type changes.
    const std::u32string characters = Utf8::Decode(value);
    const std::string before = std::exchange(text, {});
    caret = 0;
    for (const char32_t character : characters)
    {
        Insert(character);
    }
    ReportChange(before);
}

Text* InputField::Label() const
{
    return label;
}

void InputField::SetCharacterLimit(int value)
{
    characterLimit = value;
    SetText(text);
}

void InputField::SetContentType(InputContentType value)
{
    contentType = value;
    SetText(text);
}

void InputField::Activate()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
    {
        return;
    }
    Select();
    focused = true;
    SetCaretPosition(Length());
}

void InputField::Deactivate()
{
    // Clearing the selection can lead back here through OnDeselect. The flag is already down by
    // then, so OnEndEdit is raised once.
    if (!std::exchange(focused, false))
    {
        return;
    }
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() == &GetNode())
    {
        events->SetSelected(nullptr);
    }
    if (!IsDestroyed())
    {
        // Listeners get a copy, so one that sets the text does not change the argument under the
        // others.
        OnEndEdit.Invoke(std::string(text));
    }
}

void InputField::SetCaretPosition(int index)
{
    caret = std::clamp(index, 0, Length());
    // Restarts the blink, so the caret is lit right after it moves.
    caretMovedAt = Time::UnscaledNow();
}

void InputField::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (!Accepts(event))
    {
        return;
    }
    Activate();
    if (label)
    {
        // Activate has put the caret at the end; a press moves it on to the character under the
        // pointer.
        SetCaretPosition(label->CaretIndexAt(label->GetRectTransform().ScreenToLocalPoint(event.position)));
    }
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    Deactivate();
}

bool InputField::OnUpdateSelected()
{
    if (!focused)
    {
        return false;
    }
    // By index and by copy: a listener may reset the input.
    for (std::size_t i = 0; i < Input::Keystrokes().size() && focused && IsInteractable(); ++i)
    {
        Handle(Keystroke(Input::Keystrokes()[i]));
    }
    return true;
}

void InputField::Handle(const Keystroke& stroke)
{
    const std::string before = text;
    switch (stroke.key)
    {
    case Key::None:
        Insert(stroke.character);
        break;
    case Key::Backspace:
        // At the start of the text this asks for index -1, which Erase ignores.
        Erase(caret - 1);
        break;
    case Key::Delete:
        Erase(caret);
        break;
    case Key::Left:
        SetCaretPosition(caret - 1);
        break;
    case Key::Right:
        SetCaretPosition(caret + 1);
        break;
    case Key::Home:
    case Key::Up:
        SetCaretPosition(0);
        break;
    case Key::End:
    case Key::Down:
        SetCaretPosition(Length());
        break;
    case Key::Enter:
    case Key::Escape:
        Deactivate();
        // Deactivate leaves the text alone, and a listener of OnEndEdit that sets it has its
        // change reported by SetText. Going on to ReportChange would report that twice.
        return;
    case Key::Tab:
    case Key::BackQuote:
        // Their characters, if any, come as typed text; their meaning is the owner's.
        return;
    }
    ReportChange(before);
}

int InputField::Length() const
{
    return static_cast<int>(Utf8::Length(text));
}

bool InputField::SuitsContentType(char32_t character) const
{
    const bool isDigit = character >= '0' && character <= '9';
    const bool isAlphanumeric = isDigit || (character < 0x80 && Utf8::IsLetter(character));
    // The narrowing to one byte does not matter, since the result is used only for '.' and '@'.
    const bool isFirstOfItsKind = text.find(static_cast<char>(character)) == std::string::npos;
    // Nothing may go in front of a minus sign: in "-5" with the caret at 0, both '7' and a second
    // '-' are refused.
    const bool isBeforeSign = caret == 0 && text.starts_with('-');
    const bool suitsInteger = !isBeforeSign && (isDigit || (character == '-' && caret == 0));
    switch (contentType)
    {
    case InputContentType::Integer:
        return suitsInteger;
    case InputContentType::Decimal:
        return suitsInteger || (character == '.' && isFirstOfItsKind && !isBeforeSign);
    case InputContentType::Alphanumeric:
        return isAlphanumeric;
    case InputContentType::Email:
        return isAlphanumeric || (character == '@' && isFirstOfItsKind) ||
               std::u32string_view(U".!#$%&'*+-/=?^_`{|}~").find(character) != std::u32string_view::npos;
    default:
        return true;
    }
}

void InputField::Insert(char32_t character)
{
    const bool isControl = character < ' ' || character == 0x7f;
    if (isControl || (characterLimit > 0 && Length() >= characterLimit) || !SuitsContentType(character))
    {
        return;
    }
    // Each validator gets what the one before it gave, and the first 0 drops the character and
    // ends the chain.
    for (std::size_t i = 0; i < validators.size() && character != 0; ++i)
    {
        if (validators[i])
        {
            character = validators[i](text, caret, character);
        }
    }
    if (character == 0)
    {
        return;
    }
    // The caret counts characters but the string is indexed in bytes, so the offset is the byte
    // size of the text before the caret: after "é" the caret is 1 and the offset 2.
    text.insert(Utf8::Substring(text, 0, caret).size(), Utf8::Encode({&character, 1}));
    SetCaretPosition(caret + 1);
}

void InputField::Erase(int index)
{
    // Also covers Delete at the end of the text, where the index equals the length.
    if (index < 0 || index >= Length())
    {
        return;
    }
    text.erase(Utf8::Substring(text, 0, index).size(), Utf8::Substring(text, index, 1).size());
    SetCaretPosition(index);
}

void InputField::ReportChange(const std::string& before)
{
    // Refreshed even if the text is the same, since a switch to or from Password changes only what
    // the label shows.
    ShowText();
    if (text != before)
    {
        OnValueChanged.Invoke(std::string(text));
    }
}

void InputField::ShowText()
{
    if (placeholder)
    {
        placeholder->SetActive(text.empty());
    }
    if (!label)
    {
        return;
    }
    // Typed tags must appear as plain characters, and the text must stay on one line.
    label->SetUsesMarkup(false);
    label->SetWraps(false);
    // One star for each character keeps caret indices valid in the label.
    label->SetText(contentType == InputContentType::Password ? std::string(Length(), '*') : text);
}

void InputField::ShowCaret()
{
    // Made on the first focus and then kept; without focus it is only given a clear colour.
    if (!caretBar && focused)
    {
        auto& bar = Node::Create("Caret", &label->GetNode()).AddComponent<Image>();
        bar.SetSolid(true);
        bar.SetRaycastTarget(false);
        caretBar = &bar;
    }
    if (!caretBar)
    {
        return;
    }

    // For example, 1.3 seconds after a move the phase is 0.3, so the caret is lit and changes in
    // 0.2; at 0.7 it is dark and changes in 0.3.
    const double blinking = std::fmod(Time::UnscaledNow() - caretMovedAt, BlinkSeconds);
    const bool lit = blinking < BlinkSeconds / 2;
    if (focused)
    {
        FrameRest::ChangesIn(BlinkSeconds / 2 - std::fmod(blinking, BlinkSeconds / 2));
    }
    const Rect gap = label->CaretRect(caret);
    caretBar->SetColor(focused && lit ? label->GetColor() : Color::Clear());
    caretBar->GetRectTransform().SetSizeDelta({CaretWidth, gap.height});
    caretBar->GetRectTransform().SetAnchoredPosition(gap.Center() - label->GetRectTransform().LocalRect().Center());
}

void InputField::SlideLabel()
{
    RectTransform& rect = label->GetRectTransform();
    const Rect& room = rect.LocalRect();
    float shift = 0;
    if (focused && label->PreferredWidth() > room.width)
    {
        const float caretX = label->CaretRect(caret).x;
        // Keeps the old shift where it can, but leaves no gap after the text, then brings the
        // caret into the room. With room from 0 to 100, text ending at 150, an old shift of -70
        // and the caret at 20, the first line gives -50 and the second -20, which puts the caret
        // at the left edge.
        shift = std::max(labelShift, room.XMax() - label->CaretRect(Length()).x);
        shift = std::min(std::max(shift, room.x - caretX), room.XMax() - caretX);
    }
    if (shift != labelShift)
    {
        // Adds only the difference from the last shift, so the label's resting position need not
        // be stored and returns when the shift is 0.
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2{shift - std::exchange(labelShift, shift), 0});
    }
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnLateUpdate()
{
    if (!label)
    {
        return;
    }
    SlideLabel();
    ShowCaret();
}

void InputField::OnDisable()
{
    Deactivate();
    Selectable::OnDisable();
}

} // namespace Platform
