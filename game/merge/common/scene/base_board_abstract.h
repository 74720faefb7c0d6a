#pragma once

#include "engine/core/logger.h"
#include "game/merge/common/storage/board_cells.h"
#include "game/merge/common/storage/merge_rows.h"
#include "game/merge/common/views/cells.h"

#include <array>
#include <ranges>

namespace Game::MergeGames::Common
{

class ItemsPropertiesStorageAbstract;

/// Two items that could be merged.
using HintPair = std::array<UiBoardItemAbstract*, 2>;

/// The cells of a merge board, and the searches over them. Cells are numbered row by row from the top left. A busy
/// cell never counts as free.
class BaseBoardAbstract : public virtual Object, public IBoardCells
{
public:
    static void Describe(Type<BaseBoardAbstract>& type);

    BaseBoardAbstract(const MergeGameSettingsAbstract& settings, ItemsPropertiesStorageAbstract& propertiesStorage);

    /// Columns and rows; zero until AttachCells.
    Vector2Int Size() const { return size; }
    int CellsCount() const { return static_cast<int>(boardCells.size()); }
    const std::vector<Ref<CellAbstract>>& Cells() const override { return boardCells; }
    /// Null, after an error line, for an index outside the board.
    CellAbstract* Item(int index) const;
    Vector2Int IndexToPosition(int index) const { return {index % size.x, index / size.x}; }
    int PositionToIndex(Vector2Int position) const { return position.y * size.x + position.x; }
    bool IsFreeCell(Vector2Int position) const;

    /// The cell that this very view belongs to. A miss is logged.
    CellAbstract* TryGetCell(const UiBaseBoardItem* item) const;
    /// The idle, unblocked items with the same key, the item itself among them.
    int GetItemsCount(const UiBaseBoardItem& item) const;
    /// The first `quantity` idle, unblocked items with that key and lock; nothing when there are fewer.
    std::optional<std::vector<CellAbstract*>> FindItems(std::string_view key, bool locked, int quantity) const;
    CellAbstract* FindMarkedItem(std::string_view key) const;

    bool HasFreeCells(int count) const;
    std::vector<CellAbstract*> GetFreeCells() const;
    /// When there are too few, `freeCells` holds those that there are.
    bool TryGetFreeRandomCells(int count, std::vector<CellAbstract*>& freeCells) const;
    /// The index of the first free cell in the order of GetCellsAround, or -1.
    int GetFreeCellAround(int cellIndex) const;
    /// Square rings, the nearest first. A ring runs clockwise from the cell straight above the centre and stops short
    /// of the top left side, which follows from right to left. A radius of 0 reaches the whole board.
    std::vector<CellAbstract*> GetCellsAround(int cellIndex, int radius) const;
    /// Above, right, below and left.
    std::vector<CellAbstract*> GetCellsInCross(int cellIndex) const;

    auto GetCellsWithItems() const
    {
        return boardCells | std::views::filter([](const Ref<CellAbstract>& cell) { return cell->HasItem(); });
    }
    std::vector<CellAbstract*> GetCellsForHint() const;
    /// Prefers a pair that would free an item from its web; that item comes first. Items that a task wants, and those
    /// at the top of their chain, are left alone.
    std::optional<HintPair> TryFindPairForHint() const;

    /// Whether the resources script knows the item: only such items are restored from the save.
    bool IsKnownItem(std::string_view key) const;

    /// Makes the first cells of the pools the board, with whatever items they have, and hides the rest.
    void AttachCells(const std::vector<Ref<CellAbstract>>& cellPool, const std::vector<Ref<CellBack>>& backPool,
                     Vector2Int boardSize);
    /// One entry for each cell: empty to leave it, "#" for its blocker, or the key of an item, which starts locked.
    bool ApplyMap(const std::vector<std::string>& map);
    /// Puts the items on free cells chosen at random. Those that do not fit are logged and dropped.
    void PlaceStartItems(const std::vector<const IBoardItem*>& items);
    /// Items that the resources script does not know are logged, and their cells left empty.
    void FillBoardFromSerializedItems(int boardSize, const BoardRows& serializedData);

protected:
    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }

private:
    void ApplyBlockerView(int index, UiBoardItemAbstract& item) const;
    void AddCellAt(Vector2Int position, std::vector<CellAbstract*>& cells) const;
    /// The cells of a row (or a column) from `from` to `to`, either way round, that lie on the board.
    void AddLineAt(bool alongRow, std::int64_t line, std::int64_t from, std::int64_t to,
                   std::vector<CellAbstract*>& cells) const;
    CellAbstract* FindNearest(const CellAbstract& from, const std::vector<CellAbstract*>& candidates) const;

    Ref<const MergeGameSettingsAbstract> settings;
    Ref<ItemsPropertiesStorageAbstract> itemsPropertiesStorage;
    std::vector<Ref<CellAbstract>> boardCells;
    Vector2Int size;
};

} // namespace Game::MergeGames::Common
