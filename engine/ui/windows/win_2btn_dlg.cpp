/*
 * Fills a two-button question from its opening arguments through virtual setters, which are also
 * published to the type system. Because `Initialize` calls those setters, a derived window that
 * overrides one sees the opening texts too.
 */
#include "engine/ui/windows/win_2btn_dlg.h"

#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace OrvelEngine::Windows
{

void Win2BtnDlg::Describe(Type<Win2BtnDlg>& type)
{
    type.Base<WindowAbstract>()
        .Field("msgText", &Win2BtnDlg::msgText)
        .Method("SetMessageText", &Win2BtnDlg::SetMessageText)
        .Method("SetOkText", &Win2BtnDlg::SetOkText)
        .Method("SetCancelText", &Win2BtnDlg::SetCancelText)
        .Method("SetButtons", &Win2BtnDlg::SetButtons);
    References::Required(type, {"btnOk", "btnCancel"});
}

void Win2BtnDlg::Initialize(const WindowArgs& args)
{
    // Size decides here, not null: `{"Quit?", "Yes"}` leaves the Cancel caption as the template
    // has it, while a null third element would still reach `SetCancelText`.
    if (!args.empty())
    {
        // A null message travels as `nullopt` rather than as an empty string, so an override can
        // tell "no message" from an empty one.
        SetMessageText(args[0].IsNull() ? std::nullopt : std::optional(args[0].ToString()));
    }
    if (args.size() > 1)
    {
        SetOkText(args[1].ToString());
    }
    if (args.size() > 2)
    {
        SetCancelText(args[2].ToString());
    }
}

void Win2BtnDlg::SetMessageText(const std::optional<std::string>& text)
{
    msgText->SetText(text.value_or(""));
}

void Win2BtnDlg::SetOkText(const std::string& text)
{
    SetButtonText(btnOk, text);
}

void Win2BtnDlg::SetCancelText(const std::string& text)
{
    SetButtonText(btnCancel, text);
}

void Win2BtnDlg::SetButtons(const std::string& okText, const std::string& cancelText)
{
    SetOkText(okText);
    SetCancelText(cancelText);
}

} // namespace OrvelEngine::Windows
