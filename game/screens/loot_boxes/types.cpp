/*
 * Registers the helper, the chest item and the scene of the loot box opening, so that one call
 * covers all three types.
 */
#include "game/screens/loot_boxes/types.h"

#include "game/screens/loot_boxes/loot_box_opening_helper.h"
#include "game/screens/loot_boxes/loot_box_opening_item.h"
#include "game/screens/loot_boxes/loot_box_opening_scene.h"
#include "platform/types/type.h"

namespace Game::Locations
{

void RegisterLootBoxOpeningTypes()
{
    RegisterType<LootBoxOpeningHelper>();
    RegisterType<LootBoxOpeningItem>();
    RegisterType<LootBoxOpeningScene>();
}

} // namespace Game::Locations
