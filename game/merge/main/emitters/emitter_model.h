#pragma once

#include "game/merge/main/level/board_item.h"

#include <cstdint>

namespace Platform
{
class JsonMapper;
}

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

    /// Dropped in this order, over and over.
    BoardItems Items;
    /// The stock at which a locked emitter unlocks.
    int MinItems = 0;
    int MaxItems = 0;
    /// Seconds to recharge one item.
    int ItemCoolDown = 0;
};

/// The saved state of one emitter. Times are Unix seconds.
struct EmitterModel
{
    static EmitterModel Full(const EmitterConfig& config) { return {.ItemsCount = config.MaxItems, .ChargeFlag = 1}; }

    /// Seconds since the running recharge step began.
    std::int64_t ElapsedTime(std::int64_t now) const;
    /// Adds the items that have recharged by `now`. Tells whether the stock filled up or the emitter became charged;
    /// anything less follows from the saved timer again, and need not be saved.
    bool Recharge(const EmitterConfig& config, std::int64_t now);
    /// Uses up one item, and moves on in the drop list.
    void TakeItem(const EmitterConfig& config, std::int64_t now);

    void MapJson(JsonMapper& json);

    int DropIndex = 0;
    /// When the running recharge step began; 0 while the stock is full.
    std::int64_t ItemsTimer = 0;
    /// When the emitter last locked or unlocked.
    std::int64_t ChangeStateTime = 0;
    int ItemsCount = 0;
    /// 0 from the last drop until the stock is back at MinItems, else 1.
    int ChargeFlag = 0;
};

} // namespace Game::MergeGames::MergeGame
