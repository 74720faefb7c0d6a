#pragma once

#include "game/merge/common/model/emitter_model.h"
#include "game/merge/main/level/board_item.h"

namespace Game::MergeGames::MergeGame
{

/// One emitter of a level.
struct EmitterConfig
{
    static void Describe(Type<EmitterConfig>& type);

    /// The chains that it drops, each once, in the order of the drop list.
    std::vector<std::string> DistinctChains() const;
    /// The same for its item keys.
    std::vector<std::string> DistinctKeys() const;
    /// Whether merging its drops can lead to `item`.
    bool LeadsTo(const Common::IBoardItem& item) const;
    Common::EmitterRates Rates() const { return {MinItems, MaxItems, ItemCoolDown}; }

    /// Dropped in this order, over and over.
    BoardItems Items;
    /// The stock at which a locked emitter unlocks.
    int MinItems = 0;
    int MaxItems = 0;
    /// Seconds to recharge one item.
    int ItemCoolDown = 0;
};

using Common::EmitterModel;

} // namespace Game::MergeGames::MergeGame
