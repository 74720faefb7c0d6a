/*
 * Registers the types of the game's economy in one call: currencies, services, rewards with their
 * items, and loot boxes.
 */
#include "game/economy/types.h"

#include "game/economy/board_rewards.h"
#include "game/economy/constants.h"
#include "game/economy/currency_helper.h"
#include "game/economy/every_day_event.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "game/economy/reward_action.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterGameEconomyTypes()
{
    RegisterType<CurrencyType>();
    RegisterType<CurrencyValue>();
    RegisterType<Constants>();
    RegisterType<Constants::CurrencyInfo>();
    RegisterType<IPlayerGame>();
    RegisterType<PlayerGame>();
    RegisterType<RewardAction>();

    // Services are registered as interface and class, because code asks Container for the
    // interface, as RewardAction does with ICurrencyHelper.
    RegisterType<Helpers::ICurrencyHelper>();
    RegisterType<Helpers::CurrencyHelper>();
    RegisterType<Helpers::IEveryDayEvent>();
    RegisterType<Helpers::EveryDayEvent>();

    RegisterType<Types::IBoardRewards>();
    RegisterType<Types::Reward>();
    // RewardItemListJsonConverter refers to this enum by its full class name.
    RegisterType<Types::RewardItemType>();
    // A new kind of item needs its line here, besides an enumerator and a case in the converter's
    // CreateInstance.
    RegisterType<Types::RewardItemCurrency>();
    RegisterType<Types::RewardItemInfEnergy>();
    RegisterType<Types::RewardItemLootbox>();
    RegisterType<Types::RewardItemMergeGameItem>();
    RegisterType<Types::RewardItemMergeGameItems>();

    RegisterType<Types::LootBoxes::LootBoxType>();
    RegisterType<Types::LootBoxes::LootType>();
    RegisterType<Types::LootBoxes::LootBoxConstants>();
    RegisterType<Types::LootBoxes::LootBox>();
    RegisterType<Types::LootBoxes::ILootBoxManager>();
    RegisterType<Types::LootBoxes::LootBoxManager>();
}

} // namespace Game
