#pragma once

#include "platform/input/input.h"
#include "platform/ui/controls/selectable.h"

#include <string>

namespace Platform
{

class Text;

enum class InputContentType
{
    Standard,
    Integer,
    Decimal,
    Alphanumeric,
    Email,
    Password,
};

/// Edits one line of text in a label. The label slides sideways to keep the caret in view, so its parent should clip.
class InputField : public Selectable, public IPointerClickHandler
{
public:
    /// Gets the text, the index of the new character in it and that character; gives the one to insert, or 0.
    using Validator = Callback<char32_t(const std::string&, int, char32_t)>;

    static void Describe(Type<InputField>& type);

    const std::string& GetText() const { return text; }
    /// The text passes through the filters and the limit, as if it were typed.
    void SetText(std::string_view value);

    Text* Label() const;

    /// In characters; 0 is no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);
    InputContentType ContentType() const { return contentType; }
    void SetContentType(InputContentType value);
    void AddValidator(Validator validator) { validators.push_back(std::move(validator)); }

    bool IsFocused() const { return focused; }
    /// Takes the keyboard, with the caret at the end.
    void Activate();
    void Deactivate();

    int CaretPosition() const { return caret; }
    void SetCaretPosition(int index);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent&) override {}
    void OnDeselect() override;
    bool OnUpdateSelected() override;
    void OnSubmit() override { Activate(); }

    /// Raised for every change, by the player or by code.
    Signal<const std::string&> OnValueChanged;
    /// Raised when the field loses the keyboard: by Enter, by Escape, by a tap elsewhere or by Deactivate.
    Signal<const std::string&> OnEndEdit;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    int Length() const;
    bool SuitsContentType(char32_t character) const;
    void Insert(char32_t character);
    void Erase(int index);
    void ReportChange(const std::string& before);
    void Handle(const Keystroke& stroke);
    void ShowText();
    void ShowCaret();
    void SlideLabel();

    std::string text;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    Ref<Text> label;
    /// Shown while the text is empty.
    Ref<Node> placeholder;
    std::vector<Validator> validators;

    bool focused = false;
    int caret = 0;
    double caretMovedAt = 0;
    float labelShift = 0;
    Ref<Graphic> caretBar;
};

} // namespace Platform
