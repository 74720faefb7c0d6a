#pragma once

#include "engine/ui/widgets/orvel_drop_down.h"
#include "engine/ui/windows/window_abstract.h"
#include "platform/ui/controls/toggle.h"

namespace OrvelEngine::Windows
{

/// The engine's developer controls. Whoever opens the window gives them their effects.
class WinCheats : public WindowAbstract
{
public:
    static void Describe(Type<WinCheats>& type);

    Ref<UI::OrvelDropDown> scenesList;
    Ref<Button> btnReloadChapter;
    Ref<Button> btnRestartChapter;
    Ref<Button> btnDestroyUnused;
    Ref<Button> btnResetSaves;
    Ref<Toggle> toggleShowHO;
    Ref<Toggle> toggleShowToFind;
    Ref<Toggle> toggleShowOther;
    Ref<Toggle> toggleTouchPoly;
    Ref<Node> devPanel;
    Ref<Toggle> toggleLua;
    Ref<Toggle> toggleScene;
};

} // namespace OrvelEngine::Windows
