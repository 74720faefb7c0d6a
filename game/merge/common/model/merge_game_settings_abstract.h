#pragma once

#include "game/merge/common/model/blocker_info.h"
#include "game/merge/common/model/chain_info.h"
#include "platform/math/vector.h"

namespace Game::MergeGames::Common
{

class IMergeGameBaseResourceManager;

/// The balance values of a merge board. Its script fills them in once; after that they are only read.
class MergeGameSettingsAbstract : public virtual Object
{
public:
    static void Describe(Type<MergeGameSettingsAbstract>& type);

    /// Columns and rows.
    Vector2Int BoardSize() const { return boardSize; }

    // Durations are in seconds.
    float BoardItemMoveTime() const { return boardItemMoveTime; }
    float BoardItemDropTime() const { return boardItemDropTime; }
    float BoardItemMergeMoveTime() const { return boardItemMergeMoveTime; }
    float BoardItemMergeTime() const { return boardItemMergeTime; }
    int BubbleLifeTime() const { return bubbleLifeTime; }

    int InventoryStartCapacity() const { return inventoryStartCapacity; }
    /// The key of what is left when a diamonds bubble runs out.
    const std::string& BubbleTimeoutItem() const { return bubbleTimeoutItem; }
    const ChainsInfoMap& ChainsInfo() const { return chainsInfo; }
    const BlockerList& Blockers() const;

    virtual IMergeGameBaseResourceManager& BaseResm() const = 0;
    /// Whether the script has filled in what the board needs.
    virtual bool Validate() const = 0;

protected:
    Vector2Int boardSize;
    float boardItemMoveTime = 0;
    float boardItemDropTime = 0;
    float boardItemMergeMoveTime = 0;
    float boardItemMergeTime = 0;
    int bubbleLifeTime = 0;
    int inventoryStartCapacity = 0;
    std::string bubbleTimeoutItem;
    ChainsInfoMap chainsInfo;
};

} // namespace Game::MergeGames::Common
