/*
 * Fills a one-button message window from its opening arguments and publishes the same setters to
 * the type system, so the texts can also change later; presses are handled by the base class.
 */
#include "engine/ui/windows/win_1btn_dlg.h"

#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace OrvelEngine::Windows
{

void Win1BtnDlg::Describe(Type<Win1BtnDlg>& type)
{
    type.Base<WindowAbstract>()
        .Field("msgText", &Win1BtnDlg::msgText)
        .Method("SetMessageText", &Win1BtnDlg::SetMessageText)
        .Method("SetOkText", &Win1BtnDlg::SetOkText);
    References::Required(type, {"btnOk"});
}

void Win1BtnDlg::Initialize(const WindowArgs& args)
{
    // Indexing past the end of `WindowArgs` yields a null value, so no size check is needed:
    // `{"Saved!"}` sets the message and leaves the button's caption alone.
    if (!args[0].IsNull())
    {
        SetMessageText(args[0].ToString());
    }
    if (!args[1].IsNull())
    {
        SetOkText(args[1].ToString());
    }
}

void Win1BtnDlg::SetMessageText(const std::string& text)
{
    msgText->SetText(text);
}

void Win1BtnDlg::SetOkText(const std::string& text)
{
    SetButtonText(btnOk, text);
}

} // namespace OrvelEngine::Windows
