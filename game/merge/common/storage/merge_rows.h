#pragma once

// What the rows of the table "merge_game_items" mean, and what a board's save writes into them. An empty key or data
// text stands for NULL; a row as it is read back is the model's MergeGameItem.

#include "game/merge/common/model/merge_game_item.h"

#include <cstdint>
#include <map>
#include <string>

namespace Game::MergeGames::Common
{

class BaseCellAbstract;
class UiBaseBoardItem;

/// What a row stores, and so what its tag means. The numbers are stored.
enum class MergeEntityType
{
    MergeGameBoard = 0,                 ///< The tag is the cell's index.
    MergeGameTaskBoard = 1,             ///< The task's position in the panel.
    MergeGameInventory = 2,             ///< The slot.
    MergeGameItemVisibility = 3,        ///< The level; the key is the chain and the data the flags.
    MergeGameItemCommentVisibility = 4, ///< Not used.
    MergeGameItemsStack = 5,            ///< The position from 1; the highest is the top.
    MergeEvent1Board = 6,
    MergeEvent1TaskBoard = 7, ///< The task's index; the data is 1 once it is completed.
    MergeEvent1ItemVisibility = 8,
    MergeEvent1EmitterDrops = 9, ///< The number of drops that the emitter with this key has made.
};

/// The parts of a board's progress that one save writes. These are flags.
enum class SerializationType : std::uint32_t
{
    None = 0,
    Json = 1,
    Board = 2,
    BoardTasks = 4,
    Inventory = 8,
    All = 0xFFFFFFFF,
};

constexpr bool HasFlag(SerializationType flags, SerializationType flag)
{
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

/// The stored cells by index. An empty cell has no entry.
using BoardRows = std::map<int, MergeGameItem>;

/// What a cell will hold once its animations have ended, so that it can be saved at once. It starts out empty.
struct MergeGameCellModel
{
    MergeGameCellModel(int id, int index, std::string key = {}, std::string data = {});
    explicit MergeGameCellModel(const BaseCellAbstract& cell);

    /// Takes the item's own key, even when a blocker covers it.
    MergeGameCellModel& Assign(const UiBaseBoardItem& item);

    /// The row's id; 0 when it is not known.
    int Id;
    int Index;
    std::string Key;
    std::string Data;
};

} // namespace Game::MergeGames::Common
