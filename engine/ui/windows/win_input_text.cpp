/*
 * Extends the two-button dialog with a text field whose Enter key acts as OK. The end of an edit
 * sets a flag, and `OnUpdate` turns that flag into a press once the window has finished opening.
 * OK hands the field's text to the callbacks, and a validation predicate can disable the button
 * and, with it, Enter.
 */
#include "engine/ui/windows/win_input_text.h"

#include "platform/types/type.h"
#include "platform/ui/text/text.h"

#include <utility>

namespace OrvelEngine::Windows
{

void WinInputText::Describe(Type<WinInputText>& type)
{
    type.Base<Win2BtnDlg>()
        .Field("inputField", &WinInputText::inputField)
        .Field("onTextEntered", &WinInputText::onTextEntered)
        .Property("InputFieldText", &WinInputText::InputFieldText, &WinInputText::SetInputFieldText)
        .Method("SetInputParams", &WinInputText::SetInputParams)
        .Method("ActivateInputField", &WinInputText::ActivateInputField)
        .Method("SetOkValidation", &WinInputText::SetOkValidation);
}

void WinInputText::Initialize(const WindowArgs& args)
{
    Win2BtnDlg::Initialize(args);
    // Just the node is hidden, so a later `SetMessageText` with a text can bring the message back.
    if (args.empty() && msgText)
    {
        msgText->GetNode().SetActive(false);
    }
    inputField->OnEndEdit.AddListener(this, &WinInputText::OnEndEdit);
}

const std::string& WinInputText::InputFieldText() const
{
    return inputField->GetText();
}

void WinInputText::SetInputFieldText(const std::string& text)
{
    inputField->SetText(text);
}

void WinInputText::SetInputParams(InputContentType contentType, int characterLimit)
{
    inputField->SetContentType(contentType);
    inputField->SetCharacterLimit(characterLimit);
}

void WinInputText::ActivateInputField()
{
    inputField->Activate();
}

void WinInputText::SetInputValidation(InputField::Validator validator)
{
    inputField->AddValidator(std::move(validator));
}

void WinInputText::SetOkValidation(Callback<bool(const std::string&)> predicate)
{
    // The predicate is copied into the listener, which outlives this call. It is not run here, so
    // OK keeps its present state until the text changes.
    inputField->OnValueChanged.AddListener(
        this, [this, predicate](const std::string& text) { btnOk->SetInteractable(predicate(text)); });
}

void WinInputText::SetMessageText(const std::optional<std::string>& text)
{
    // An empty string counts as a text and shows the node; `nullopt` clears the label but leaves
    // its visibility as it was.
    if (text)
    {
        msgText->GetNode().SetActive(true);
    }
    Win2BtnDlg::SetMessageText(text);
}

void WinInputText::OnOkPressed()
{
    if (!onOkButton && !onTextEntered)
    {
        Close();
        return;
    }
    onOkButton();
    // The text is read after `onOkButton` has run, so a change made there is passed on.
    onTextEntered(InputFieldText());
}

void WinInputText::OnEndEdit(const std::string& /*value*/)
{
    // An edit can end without Enter, for example when focus is lost, and that must not confirm the
    // dialog. The field is locked until `OnUpdate` has dealt with the press.
    if (btnOk && btnOk->Interactable() && Input::KeyWentDown(Key::Enter))
    {
        inputField->SetInteractable(false);
        endEditFlag = true;
    }
}

void WinInputText::OnUpdate()
{
    Win2BtnDlg::OnUpdate();
    // Enter pressed while the window still opens, as a quick typist does, counts once it has opened.
    if (!endEditFlag || IsOpening())
    {
        return;
    }
    // Cleared before the press is carried out, so one Enter gives one `OnOkPressed`.
    endEditFlag = false;
    inputField->SetInteractable(true);
    // The field keeps the keyboard while the window is closing or covered, when OK could not be tapped.
    if (Interactive())
    {
        OnOkPressed();
    }
}

} // namespace OrvelEngine::Windows
