#pragma once

#include "engine/core/vocabulary.h"

#include <cstdint>

namespace Platform
{
class JsonMapper;
}

namespace Game::MergeGames::Common
{

/// How much an emitter holds and how fast it refills: the numbers of its configuration that its recharge uses.
struct EmitterRates
{
    /// The stock at which a locked emitter unlocks.
    int MinItems = 0;
    int MaxItems = 0;
    /// Seconds to recharge one item.
    int ItemCoolDown = 0;
};

/// The saved state of one emitter, and its recharge, which every board's emitters share. Times are Unix seconds.
struct EmitterModel
{
    static EmitterModel Full(const EmitterRates& rates) { return {.ItemsCount = rates.MaxItems, .ChargeFlag = 1}; }

    /// Seconds since the running recharge step began.
    std::int64_t ElapsedTime(std::int64_t now) const;
    /// Adds the items that have recharged by `now`. Tells whether the stock filled up or the emitter became charged;
    /// anything less follows from the saved timer again, and need not be saved. A stock at or above the top with no
    /// step running is left as it is, however long it waits.
    bool Recharge(const EmitterRates& rates, std::int64_t now);
    /// Uses up one item, and moves on in a drop list of `cycleLength` items.
    void TakeItem(int cycleLength, std::int64_t now);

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

} // namespace Game::MergeGames::Common
