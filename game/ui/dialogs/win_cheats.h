#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "platform/ui/controls/toggle.h"

namespace Game::Windows
{

/// The game's developer controls. Whoever opens the window gives them their effects.
class WinCheats : public WindowAbstract
{
public:
    static void Describe(Type<WinCheats>& type);

    Ref<Button> btnAddDiamonds;
    Ref<Button> btnAddGold;
    Ref<Button> btnReloadChapter;
    Ref<Button> btnRestartChapter;
    Ref<Button> btnDestroyUnused;
    Ref<Button> btnRestartGame;
    Ref<Button> btnResetSaves;
    Ref<Node> devPanel;
    Ref<Toggle> toggleFps;
    Ref<Toggle> toggleLua;
    Ref<Toggle> toggleScene;
};

} // namespace Game::Windows
