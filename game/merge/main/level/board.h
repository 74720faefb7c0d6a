#pragma once

#include "game/merge/common/scene/base_board_abstract.h"

namespace Game::MergeGames::MergeGame
{

class LevelInfo;
struct PlayerProgress;

/// The main game's board, which the player keeps from level to level.
class Board final : public Common::BaseBoardAbstract
{
public:
    static void Describe(Type<Board>& type);

    using BaseBoardAbstract::BaseBoardAbstract;

    /// With `progress` the cells are restored. Without, the level's map and start items are laid over what is there.
    /// Nothing is saved.
    void Create(const std::vector<Ref<Common::CellAbstract>>& cellPool,
                const std::vector<Ref<Common::CellBack>>& backPool, const LevelInfo& level,
                const PlayerProgress* progress);
    /// Gives the first free cell that item. Null on a full board.
    Common::CellAbstract* PutInventoryItem(std::string_view itemKey);

private:
    void FillBoardContent(const LevelInfo& level, const PlayerProgress* progress);
    void SetupBoardItemsFromConfig(const LevelInfo& level);
};

class Cell final : public Common::CellAbstract
{
public:
    static void Describe(Type<Cell>& type);
};

class UiBoardItem final : public Common::UiBoardItemAbstract
{
public:
    static void Describe(Platform::Type<UiBoardItem>& type);
};

} // namespace Game::MergeGames::MergeGame
