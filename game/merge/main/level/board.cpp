/*
 * Fills the board either from saved progress or from the level's config, and puts stored items
 * back on it. The base class does the work on the cells; this code picks the source and the order.
 */
#include "game/merge/main/level/board.h"

#include "game/merge/main/level/level_info.h"
#include "game/merge/main/level/player_progress.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void Board::Describe(Type<Board>& type)
{
    type.Base<BaseBoardAbstract>();
}

void Board::Create(const std::vector<Ref<Common::CellAbstract>>& cellPool,
                   const std::vector<Ref<Common::CellBack>>& backPool, const LevelInfo& level,
                   const PlayerProgress* progress)
{
    // Cells are attached first, because the filling step works on them and asks for their count.
    AttachCells(cellPool, backPool, level.Size());
    FillBoardContent(level, progress);
}

void Board::FillBoardContent(const LevelInfo& level, const PlayerProgress* progress)
{
    if (progress)
    {
        FillBoardFromSerializedItems(CellsCount(), progress->Board);
    }
    else
    {
        SetupBoardItemsFromConfig(level);
    }
}

void Board::SetupBoardItemsFromConfig(const LevelInfo& level)
{
    // A map that fails to apply ends the setup, so no start items are placed. A level without a
    // map goes straight on to them.
    if (level.Map() && !ApplyMap(*level.Map()))
    {
        return;
    }
    if (!level.ItemsAtStart().empty())
    {
        PlaceStartItems(PointersTo(level.ItemsAtStart()));
    }
}

Common::CellAbstract* Board::PutInventoryItem(std::string_view itemKey)
{
    const std::vector<Common::CellAbstract*> freeCells = GetFreeCells();
    // On a full board nothing has changed when null is returned, so the item is still the caller's
    // to keep.
    if (freeCells.empty())
    {
        return nullptr;
    }
    freeCells.front()->BoardItem().AssignKey(itemKey);
    return freeCells.front();
}

void Cell::Describe(Type<Cell>& type)
{
    type.Base<CellAbstract>();
}

void UiBoardItem::Describe(Platform::Type<UiBoardItem>& type)
{
    type.Base<UiBoardItemAbstract>();
}

} // namespace Game::MergeGames::MergeGame
