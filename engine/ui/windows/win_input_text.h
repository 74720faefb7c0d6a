#pragma once

#include "engine/ui/windows/win_2btn_dlg.h"
#include "platform/ui/controls/input_field.h"

namespace OrvelEngine::Windows
{

/// Asks for a line of text; Enter presses OK. Arguments as for `Win2BtnDlg`; without any, the message is hidden.
class WinInputText : public Win2BtnDlg
{
public:
    static void Describe(Type<WinInputText>& type);

    const std::string& InputFieldText() const;
    void SetInputFieldText(const std::string& text);
    /// A limit of 0 is none.
    void SetInputParams(InputContentType contentType, int characterLimit);
    void ActivateInputField();
    void SetInputValidation(InputField::Validator validator);
    /// After every change of the text, OK is enabled only when `predicate` accepts it.
    void SetOkValidation(Callback<bool(const std::string&)> predicate);

    void SetMessageText(const std::optional<std::string>& text) override;
    /// Runs `onOkButton`, then `onTextEntered`. Closes the window only when neither is set.
    void OnOkPressed() override;

    Callback<void(const std::string&)> onTextEntered;

protected:
    void Initialize(const WindowArgs& args) override;
    virtual void OnEndEdit(const std::string& value);
    void OnUpdate() override;

    Ref<InputField> inputField;

private:
    bool endEditFlag = false;
};

} // namespace OrvelEngine::Windows
