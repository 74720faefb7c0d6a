/*
 * Passes the window system's interfaces, components, dialogs and message box types to
 * `RegisterType` in one function, so a window class added later needs a line here to join them.
 */
#include "engine/ui/windows/types.h"

#include "engine/ui/windows/message_box.h"
#include "engine/ui/windows/native_dialog.h"
#include "engine/ui/windows/win_1btn_dlg.h"
#include "engine/ui/windows/win_cheats.h"
#include "engine/ui/windows/win_input_text.h"
#include "engine/ui/windows/window_animator.h"
#include "engine/ui/windows/windows_manager.h"
#include "engine/ui/windows/windows_scene.h"
#include "platform/types/type.h"

namespace OrvelEngine::Windows
{

void RegisterWindowTypes()
{
    // Bases stand ahead of the types that name them in `Describe`: both manager interfaces before
    // `WindowsManager`, `WindowAbstract` before the dialogs, `Win2BtnDlg` before `WinInputText`.
    RegisterType<IWindowsManager>();
    RegisterType<IWindowsQueue>();
    RegisterType<WindowsManager>();
    RegisterType<WindowsManagerComponent>();
    RegisterType<WindowsManagerObjHelper>();
    RegisterType<BackPanel>();
    RegisterType<WindowAbstract>();
    RegisterType<WindowAnimatorEmpty>();
    RegisterType<Win1BtnDlg>();
    RegisterType<Win2BtnDlg>();
    RegisterType<WinInputText>();
    RegisterType<WinCheats>();
    RegisterType<NativeDialogResult>();
    RegisterType<NativeDialog>();
    RegisterType<IMessageBox>();
    RegisterType<IMessageBoxProvider>();
    RegisterType<MessageBoxResult>();
}

} // namespace OrvelEngine::Windows
