/*
 * Describes the developer window's buttons, panel and toggles to the type system, and attaches no
 * behaviour to them.
 */
#include "game/ui/dialogs/win_cheats.h"

#include "platform/types/type.h"

namespace Game::Windows
{

void WinCheats::Describe(Type<WinCheats>& type)
{
    // The type system knows each field by the string given here, so renaming a member in the class
    // alone does not change the name seen from outside.
    type.Base<WindowAbstract>()
        .Field("btnAddDiamonds", &WinCheats::btnAddDiamonds)
        .Field("btnAddGold", &WinCheats::btnAddGold)
        .Field("btnReloadChapter", &WinCheats::btnReloadChapter)
        .Field("btnRestartChapter", &WinCheats::btnRestartChapter)
        .Field("btnDestroyUnused", &WinCheats::btnDestroyUnused)
        .Field("btnRestartGame", &WinCheats::btnRestartGame)
        .Field("btnResetSaves", &WinCheats::btnResetSaves)
        .Field("devPanel", &WinCheats::devPanel)
        .Field("toggleFps", &WinCheats::toggleFps)
        .Field("toggleLua", &WinCheats::toggleLua)
        .Field("toggleScene", &WinCheats::toggleScene);
}

} // namespace Game::Windows
