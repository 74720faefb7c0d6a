/*
 * Keeps an emitter's stock by timestamps instead of a running countdown. TakeItem spends an item
 * and starts the clock if the stock was full; Recharge later turns the seconds since ItemsTimer
 * into whole items and moves the timer on. ChargeFlag drops to 0 when the last item goes and
 * returns to 1 in Recharge. The config is passed in on each call, so the saved state holds only
 * counters and times.
 */
#include "game/merge/main/emitters/emitter_model.h"

#include "engine/core/time/orvel_time.h"

#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <algorithm>
#include <functional>

namespace Game::MergeGames::MergeGame
{
namespace
{

// The linear search keeps the texts in order of first appearance, which a sorted set would lose.
// The projection may be a pointer to a member function, hence std::invoke.
template <class Projection>
std::vector<std::string> Distinct(const BoardItems& items, Projection textOf)
{
    std::vector<std::string> texts;
    for (const BoardItem& item : items)
    {
        if (std::string text = std::invoke(textOf, item); std::ranges::find(texts, text) == texts.end())
        {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

} // namespace

void EmitterConfig::Describe(Type<EmitterConfig>& type)
{
    type.Property("Items", &EmitterConfig::Items)
        .Property("MinItems", &EmitterConfig::MinItems)
        .Property("MaxItems", &EmitterConfig::MaxItems)
        .Property("ItemCoolDown", &EmitterConfig::ItemCoolDown);
}

std::vector<std::string> EmitterConfig::DistinctChains() const
{
    return Distinct(Items, &BoardItem::Type);
}

std::vector<std::string> EmitterConfig::DistinctKeys() const
{
    return Distinct(Items, &BoardItem::ToString);
}

// A drop of level 2 leads to level 2 and above of its own chain, but not to level 1.
bool EmitterConfig::LeadsTo(const Common::IBoardItem& item) const
{
    return std::ranges::any_of(
        Items, [&](const BoardItem& drop) { return drop.Type() == item.Type() && drop.Level() <= item.Level(); });
}

std::int64_t EmitterModel::ElapsedTime(std::int64_t now) const
{
    // A clock that was set back gives 0, not a negative time that would take items away.
    return std::max<std::int64_t>(now - ItemsTimer, 0);
}

bool EmitterModel::Recharge(const EmitterConfig& config, std::int64_t now)
{
    // Only whole steps count, and a cooldown of 0 or less recharges nothing.
    const std::int64_t gained = config.ItemCoolDown > 0 ? ElapsedTime(now) / config.ItemCoolDown : 0;
    if (gained < 1)
    {
        return false;
    }

    const bool filledUp = ItemsCount + gained >= config.MaxItems;
    if (filledUp)
    {
        ItemsCount = config.MaxItems;
        ItemsTimer = 0;
        ChangeStateTime = 0;
    }
    else
    {
        ItemsCount += static_cast<int>(gained);
        // The timer moves by whole steps, not to `now`, so the started step is kept. With a
        // cooldown of 60, a timer of 1000 and `now` at 1150, two items are gained and the timer
        // becomes 1120, with 30 seconds already run.
        ItemsTimer += gained * config.ItemCoolDown;
    }

    // A full stock unlocks even below MinItems: it will never grow any further.
    const bool becameCharged = ChargeFlag == 0 && (filledUp || ItemsCount >= config.MinItems);
    if (becameCharged)
    {
        ChargeFlag = 1;
    }
    return filledUp || becameCharged;
}

void EmitterModel::TakeItem(const EmitterConfig& config, std::int64_t now)
{
    // Needs a drop list that is not empty, as its size is the divisor.
    DropIndex = (DropIndex + 1) % static_cast<int>(config.Items.size());
    // Only the first drop from a full stock starts the clock; later ones must not restart the
    // running step.
    if (ItemsTimer == 0)
    {
        ItemsTimer = ChangeStateTime = now;
    }
    if (--ItemsCount == 0)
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
    if (json.IsReading() && !(Utils::IsUnixTimeInRange(ItemsTimer) && Utils::IsUnixTimeInRange(ChangeStateTime)))
    {
        ItemsTimer = ChangeStateTime = 0;
    }
}

} // namespace Game::MergeGames::MergeGame
