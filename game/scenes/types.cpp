#include "game/scenes/types.h"

#include "game/scenes/animation_helper.h"
#include "game/scenes/back_button_handler.h"
#include "game/scenes/closeup_handlers.h"
#include "game/scenes/game_chapters.h"
#include "game/scenes/ho/game_cursor.h"
#include "game/scenes/ho/game_panel.h"
#include "game/scenes/ho/ho_hints_manager.h"
#include "game/scenes/ho/ho_location.h"
#include "game/scenes/ho/panel_inventory_view.h"
#include "platform/types/type.h"

namespace Game
{
void RegisterGameScenesTypes()
{
    RegisterType<Chapters::GameChapter>();
    RegisterType<Chapters::IGameChaptersManager>();
    RegisterType<Chapters::GameChaptersManager>();
    RegisterType<FrameCloseupHandler>();
    RegisterType<FullScreenCloseupHandler>();
    RegisterType<BackButtonHandler>();
    RegisterType<Helpers::AnimationHelper>();
    RegisterType<GameCursor>();
    RegisterType<GamePanel>();
    RegisterType<GamePanelOutline>();
    RegisterType<HoHintsManager>();
    RegisterType<HoLocation>();
    RegisterType<PanelInventoryView>();
}
} // namespace Game
