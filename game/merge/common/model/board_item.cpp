/*
 * Registers an item's chain name and level with the type system as readable properties.
 */
#include "game/merge/common/model/board_item.h"

#include "platform/types/type.h"

namespace Game::MergeGames::Common
{

void IBoardItem::Describe(Platform::Type<IBoardItem>& type)
{
    type.Property("Type", &IBoardItem::Type).Property("Level", &IBoardItem::Level);
}

} // namespace Game::MergeGames::Common
