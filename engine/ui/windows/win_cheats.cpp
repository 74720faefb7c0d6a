/*
 * Publishes the buttons, toggles, scene list and panel of a developer window to the type system,
 * and attaches no behaviour to them. `Initialize` is not overridden, so opening arguments have no
 * effect.
 */
#include "engine/ui/windows/win_cheats.h"

#include "platform/types/type.h"

namespace OrvelEngine::Windows
{

void WinCheats::Describe(Type<WinCheats>& type)
{
    // The title and the OK, Cancel and Close buttons are described by the base and need no entry
    // here.
    type.Base<WindowAbstract>()
        .Field("scenesList", &WinCheats::scenesList)
        .Field("btnReloadChapter", &WinCheats::btnReloadChapter)
        .Field("btnRestartChapter", &WinCheats::btnRestartChapter)
        .Field("btnDestroyUnused", &WinCheats::btnDestroyUnused)
        .Field("btnResetSaves", &WinCheats::btnResetSaves)
        .Field("toggleShowHO", &WinCheats::toggleShowHO)
        .Field("toggleShowToFind", &WinCheats::toggleShowToFind)
        .Field("toggleShowOther", &WinCheats::toggleShowOther)
        .Field("toggleTouchPoly", &WinCheats::toggleTouchPoly)
        .Field("devPanel", &WinCheats::devPanel)
        .Field("toggleLua", &WinCheats::toggleLua)
        .Field("toggleScene", &WinCheats::toggleScene);
}

} // namespace OrvelEngine::Windows
