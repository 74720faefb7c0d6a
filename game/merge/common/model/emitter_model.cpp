#include "game/merge/common/model/emitter_model.h"

#include "engine/core/time/orvel_time.h"
#include "platform/json/json_mapper.h"

#include <algorithm>

namespace Game::MergeGames::Common
{

std::int64_t EmitterModel::ElapsedTime(std::int64_t now) const
{
    return std::max<std::int64_t>(now - ItemsTimer, 0);
}

bool EmitterModel::Recharge(const EmitterRates& rates, std::int64_t now)
{
    // Counted from a timer at 0, such a stock would be cut back to the top at once.
    if (ItemsCount >= rates.MaxItems && ItemsTimer == 0)
    {
        return false;
    }
    const std::int64_t gained = rates.ItemCoolDown > 0 ? ElapsedTime(now) / rates.ItemCoolDown : 0;
    if (gained < 1)
    {
        return false;
    }

    const bool filledUp = ItemsCount + gained >= rates.MaxItems;
    if (filledUp)
    {
        ItemsCount = rates.MaxItems;
        ItemsTimer = 0;
        ChangeStateTime = 0;
    }
    else
    {
        ItemsCount += static_cast<int>(gained);
        ItemsTimer += gained * rates.ItemCoolDown;
    }

    // A full stock unlocks even below MinItems: it will never grow any further.
    const bool becameCharged = ChargeFlag == 0 && (filledUp || ItemsCount >= rates.MinItems);
    if (becameCharged)
    {
        ChargeFlag = 1;
    }
    return filledUp || becameCharged;
}

void EmitterModel::TakeItem(int cycleLength, std::int64_t now)
{
    DropIndex = (DropIndex + 1) % cycleLength;
    if (ItemsTimer == 0)
    {
        ItemsTimer = ChangeStateTime = now;
    }
    // The last item, or a charge that a damaged save holds without any, leaves the emitter empty and locks it.
    ItemsCount = std::max(ItemsCount - 1, 0);
    if (ItemsCount == 0)
    {
        ChargeFlag = 0;
    }
}

void EmitterModel::MapJson(JsonMapper& json)
{
    json.Member("di", DropIndex)
        .Member("it", ItemsTimer)
        .Member("cst", ChangeStateTime)
        .Member("ic", ItemsCount)
        .Member("cf", ChargeFlag);
    if (!json.IsReading())
    {
        return;
    }
    if (!(Utils::IsUnixTimeInRange(ItemsTimer) && Utils::IsUnixTimeInRange(ChangeStateTime)))
    {
        ItemsTimer = ChangeStateTime = 0;
    }
    // An emitter holds no fewer than no items: a damaged save's count below that would overflow at the next drop.
    ItemsCount = std::max(ItemsCount, 0);
}

} // namespace Game::MergeGames::Common
