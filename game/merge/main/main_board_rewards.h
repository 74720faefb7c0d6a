#pragma once

#include "game/economy/board_rewards.h"

namespace Game::MergeGames::MergeGame
{

/// The main game's side of board rewards: its sprites tell which items exist, and its storage keeps the stack.
class MainBoardRewards final : public Types::IBoardRewards
{
public:
    static void Describe(Type<MainBoardRewards>& type);

    bool ValidateItem(const std::string& key) override;
    void AddItemToStack(const std::string& key) override;
    void AddItemsToStack(const std::vector<std::string>& keys) override;
};

} // namespace Game::MergeGames::MergeGame
