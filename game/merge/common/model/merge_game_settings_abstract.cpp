/*
 * Exposes a board's balance values to its script and fetches the blockers from the resource
 * manager. The values are registered as fields, the chains and the manager as properties.
 */
#include "game/merge/common/model/merge_game_settings_abstract.h"

#include "game/merge/common/model/base_resource_manager.h"
#include "platform/types/type.h"

namespace Game::MergeGames::Common
{

void MergeGameSettingsAbstract::Describe(Type<MergeGameSettingsAbstract>& type)
{
    using Self = MergeGameSettingsAbstract;
    type.Field("BoardSize", &Self::boardSize)
        .Field("BoardItemMoveTime", &Self::boardItemMoveTime)
        .Field("BoardItemDropTime", &Self::boardItemDropTime)
        .Field("BoardItemMergeMoveTime", &Self::boardItemMergeMoveTime)
        .Field("BoardItemMergeTime", &Self::boardItemMergeTime)
        .Field("BubbleLifeTime", &Self::bubbleLifeTime)
        .Field("InventoryStartCapacity", &Self::inventoryStartCapacity)
        .Field("BubbleTimeoutItem", &Self::bubbleTimeoutItem)
        .Property("ChainsInfo", &Self::ChainsInfo)
        .Property("ChainsInfoMap", &Self::ChainsInfo)
        .Property("BaseResm", &Self::BaseResm)
        .Method("Validate", &Self::Validate);
}

// The settings hold no blocker list of their own. BaseResm is pure virtual, so this must not be
// called during this class's construction.
const BlockerList& MergeGameSettingsAbstract::Blockers() const
{
    return BaseResm().Blockers();
}

} // namespace Game::MergeGames::Common
