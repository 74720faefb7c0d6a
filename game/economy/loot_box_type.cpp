/*
 * Gives each loot box type the name of its icon in reward views, and describes the lookup to the
 * type system.
 */
#include "game/economy/loot_box_type.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

namespace Game::Types::LootBoxes
{

void LootBoxConstants::Describe(Type<LootBoxConstants>& type)
{
    type.StaticMethod("GetInfo", &GetInfo);
}

std::string LootBoxConstants::GetInfo(LootBoxType type)
{
    switch (type)
    {
    case LootBoxType::Undefined:
    case LootBoxType::Cards2:
        return "chest1_reward";
    case LootBoxType::Cards4:
        return "chest2_reward";
    case LootBoxType::Cards6:
        return "chest3_reward";
    case LootBoxType::Reward1:
        return "tournament_reward1";
    case LootBoxType::Reward2:
        return "tournament_reward2";
    case LootBoxType::Reward3:
        return "tournament_reward3";
    case LootBoxType::Reward4:
        return "tournament_reward4";
    case LootBoxType::GiftReward:
        return "tournament_gift_reward";
    // Cards1 and numbers outside the enum, such as 5, end here. The second call goes one level
    // deep because Undefined has its own case; without that case it would recurse without end.
    default:
        ConsoleLogger("LootBoxConstants").ErrorFormat("LootBox info is not defined for type '{0}'!", type);
        return GetInfo(LootBoxType::Undefined);
    }
}

} // namespace Game::Types::LootBoxes
