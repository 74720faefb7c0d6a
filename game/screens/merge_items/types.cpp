/*
 * Registers the item information and emitter unlocking windows, so that one call covers both
 * types.
 */
#include "game/screens/merge_items/types.h"

#include "game/screens/merge_items/win_item_information.h"
#include "game/screens/merge_items/win_unlock_emitter.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterMergeItemWindowTypes()
{
    RegisterType<WinItemInformation>();
    RegisterType<WinUnlockEmitter>();
}

} // namespace Game::Windows
