/*
 * Passes the emitter, its item and item set, and the info panel to RegisterType, one call for each
 * type.
 */
#include "game/merge/main/emitters/types.h"

#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/emitters/emitter_info_panel.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void RegisterMainEmitterTypes()
{
    RegisterType<Emitter>();
    RegisterType<EmitterItem>();
    RegisterType<EmitterItemsSet>();
    RegisterType<EmitterInfoPanel>();
}

} // namespace Game::MergeGames::MergeGame
