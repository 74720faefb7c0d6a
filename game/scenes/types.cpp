#include "game/scenes/types.h"

#include "game/scenes/animation_helper.h"
#include "game/scenes/back_button_handler.h"
#include "game/scenes/closeup_handlers.h"
#include "game/scenes/game_chapters.h"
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
}
} // namespace Game
