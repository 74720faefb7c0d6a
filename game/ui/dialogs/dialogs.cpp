/*
 * Describes the game's dialogs to the type system, each with the base class it extends. Win1BtnDlg
 * also reads one argument of its own before the engine's class handles the rest.
 */
#include "game/ui/dialogs/dialogs.h"

#include "platform/types/type.h"

namespace Game::Windows
{

void Win1BtnDlg::Describe(Type<Win1BtnDlg>& type)
{
    type.Base<OrvelEngine::Windows::Win1BtnDlg>().Method("AllowBackClickClose", &Win1BtnDlg::AllowBackClickClose);
}

void Win1BtnDlg::Initialize(const WindowArgs& args)
{
    // GetOr falls back to the present value, so without this argument an earlier
    // AllowBackClickClose stays in force.
    closeOnBackClick = args[2].GetOr(closeOnBackClick);
    OrvelEngine::Windows::Win1BtnDlg::Initialize(args);
}

void WinPopup::Describe(Type<WinPopup>& type)
{
    type.Base<Win1BtnDlg>();
}

void WinCharDialog::Describe(Type<WinCharDialog>& type)
{
    type.Base<OrvelEngine::Windows::Win1BtnDlg>();
}

void Win2BtnDlg::Describe(Type<Win2BtnDlg>& type)
{
    type.Base<OrvelEngine::Windows::Win2BtnDlg>();
}

void WinInputText::Describe(Type<WinInputText>& type)
{
    type.Base<OrvelEngine::Windows::WinInputText>();
}

void WinPause::Describe(Type<WinPause>& type)
{
    type.Base<WindowAbstract>();
}

} // namespace Game::Windows
