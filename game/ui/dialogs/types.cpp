/*
 * Registers the game's dialogs with the type system, together with the window scale animation and
 * the two components that handle the back key.
 */
#include "game/ui/dialogs/types.h"

#include "game/ui/dialogs/back_key_handlers.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/dialogs/win_cheats.h"
#include "game/ui/dialogs/win_confirm_pin.h"
#include "game/ui/dialogs/win_progress.h"
#include "game/ui/dialogs/win_waiting.h"
#include "game/ui/dialogs/window_scale_animation.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterDialogTypes()
{
    // The first three share their simple names with engine classes, which is why it matters that
    // the engine's types are registered earlier.
    RegisterType<Win1BtnDlg>();
    RegisterType<Win2BtnDlg>();
    RegisterType<WinInputText>();
    RegisterType<WinPopup>();
    RegisterType<WinCharDialog>();
    RegisterType<WinPause>();
    RegisterType<WinConfirmPin>();
    RegisterType<WinProgress>();
    RegisterType<WinWaiting>();
    RegisterType<WinCheats>();
    RegisterType<UI::WindowScaleAnimation>();
    RegisterType<UI::EscKeyHandler>();
    RegisterType<UI::AppExitHandler>();
}

} // namespace Game::Windows
