#pragma once

#include "engine/tournaments/tournament_reward_provider.h"
#include "game/economy/loot_box.h"
#include "game/economy/reward.h"
#include "game/events/game_events_manager.h"

namespace Game::GameOn::Tournaments
{

/// The merge tournament's prizes: a link of the reward type whose parameters make a reward, and whose "lootboxtype"
/// names the box that holds it.
class TournamentRewardProviderLootBox final
    : public OrvelEngine::GameOn::Tournaments::TournamentRewardProviderAbstract<GameEvents::GameEventType,
                                                                                Types::LootBoxes::ILootBox>
{
protected:
    std::shared_ptr<Types::LootBoxes::ILootBox> CreateReward(
        const OrvelEngine::GameOn::Models::PrizeBundle& prizeBundle, const std::string& source) override;
};

/// The board game's prizes: a link of the reward type whose parameters are the reward.
class TournamentRewardProviderReward final
    : public OrvelEngine::GameOn::Tournaments::TournamentRewardProviderAbstract<GameEvents::GameEventType,
                                                                                Types::Reward>
{
protected:
    std::shared_ptr<Types::Reward> CreateReward(const OrvelEngine::GameOn::Models::PrizeBundle& prizeBundle,
                                                const std::string& source) override;
};

} // namespace Game::GameOn::Tournaments
