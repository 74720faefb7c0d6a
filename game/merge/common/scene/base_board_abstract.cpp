/*
 * Keeps the cells of a merge board and answers questions about them: which are free, which hold a
 * given item, which lie around a cell and which two items to hint at. AttachCells must run first,
 * as it sets the size and picks the cells from a pool. Items then arrive through ApplyMap,
 * PlaceStartItems or FillBoardFromSerializedItems. The first two also report the items they show
 * to the properties storage. The searches mostly walk the cells in index order and pass over items
 * in animation or under a blocker.
 */
#include "game/merge/common/scene/base_board_abstract.h"

#include "game/merge/common/model/base_resource_manager.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "platform/os/random.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::Common
{
namespace
{

/// The cells whose items have one key, in the order of their indexes.
struct HintGroup
{
    std::vector<CellAbstract*> locked;
    std::vector<CellAbstract*> unlocked;
};

bool HasIdleUnblockedItem(const CellAbstract& cell)
{
    return cell.HasItem() && !cell.HasAnimation() && !cell.BoardItem().IsBlocked();
}

// The list must not be empty, because callers use the result as an index without a check. That use
// also relies on Random::Range leaving out its upper bound.
int RandomIndexOf(const auto& list)
{
    return Random::Range(0, static_cast<int>(list.size()));
}

} // namespace

void BaseBoardAbstract::Describe(Type<BaseBoardAbstract>& type)
{
    using Self = BaseBoardAbstract;
    type.Property("Size", &Self::Size)
        .Property("CellsCount", &Self::CellsCount)
        .Property("Cells", &Self::Cells)
        .Indexer(&Self::Item)
        .Method("IndexToPosition", &Self::IndexToPosition)
        .Method("PositionToIndex", &Self::PositionToIndex)
        .Method("IsFreeCell", &Self::IsFreeCell)
        .Method("TryGetCell", &Self::TryGetCell)
        .Method("GetItemsCount", &Self::GetItemsCount)
        .Method("FindItems", &Self::FindItems)
        .Method("FindMarkedItem", &Self::FindMarkedItem)
        .Method("HasFreeCells", &Self::HasFreeCells)
        .Method("GetFreeCells", &Self::GetFreeCells)
        .Method("GetFreeCellAround", &Self::GetFreeCellAround)
        .Method("GetCellsAround", &Self::GetCellsAround)
        .Method("GetCellsInCross", &Self::GetCellsInCross)
        .Method("GetCellsForHint", &Self::GetCellsForHint)
        .Method("GetCellsWithItems", [](Self& self) {
            // Copied into a vector so that the script gets a plain list of cells.
            auto cells = self.GetCellsWithItems();
            return std::vector<CellAbstract*>(cells.begin(), cells.end());
        });
}

// The board starts without cells: until AttachCells has run, Item refuses every index and the
// searches find nothing.
BaseBoardAbstract::BaseBoardAbstract(const MergeGameSettingsAbstract& settings,
                                     ItemsPropertiesStorageAbstract& propertiesStorage)
    : settings(&settings), itemsPropertiesStorage(&propertiesStorage)
{
}

CellAbstract* BaseBoardAbstract::Item(int index) const
{
    if (index >= 0 && index < CellsCount())
    {
        return boardCells[index];
    }
    Logger().ErrorFormat("Invalid index {0}. Expected range [0..{1}]", index, CellsCount() - 1);
    return nullptr;
}

bool BaseBoardAbstract::IsFreeCell(Vector2Int position) const
{
    const int index = PositionToIndex(position);
    return index >= 0 && index < CellsCount() && boardCells[index]->IsFree();
}

// Compares addresses, not keys, so it finds the one cell that owns this very item object. A null
// item matches no cell and ends in the error line below.
CellAbstract* BaseBoardAbstract::TryGetCell(const UiBaseBoardItem* item) const
{
    for (CellAbstract* cell : boardCells)
    {
        if (&cell->BoardItem() == item)
        {
            return cell;
        }
    }
    Logger().Error(item ? "TryGetCell. Cell is not found" : "TryGetCell. Item is null");
    return nullptr;
}

// Locked items count too, and so does the given item itself if it stands idle on the board.
int BaseBoardAbstract::GetItemsCount(const UiBaseBoardItem& item) const
{
    return static_cast<int>(std::ranges::count_if(boardCells, [&](const CellAbstract* cell) {
        return HasIdleUnblockedItem(*cell) && cell->BoardItem().Key() == item.Key();
    }));
}

// All or nothing: with matches in cells 3, 7 and 9, a quantity of 2 gives cells 3 and 7, and a
// quantity of 4 gives no value.
std::optional<std::vector<CellAbstract*>> BaseBoardAbstract::FindItems(std::string_view key, bool locked,
                                                                       int quantity) const
{
    std::vector<CellAbstract*> found;
    for (CellAbstract* cell : boardCells)
    {
        if (!HasIdleUnblockedItem(*cell) || cell->BoardItem().Key() != key || cell->BoardItem().Locked() != locked)
        {
            continue;
        }
        found.push_back(cell);
        // The size is compared only after a cell was added, so a quantity below 1 is never met and
        // ends in no value.
        if (std::ssize(found) == quantity)
        {
            return found;
        }
    }
    return std::nullopt;
}

// Looks only for items that carry a task mark. Unlike FindItems, it asks neither for a lock state
// nor whether the item is blocked.
CellAbstract* BaseBoardAbstract::FindMarkedItem(std::string_view key) const
{
    for (CellAbstract* cell : GetCellsWithItems())
    {
        if (!cell->HasAnimation() && cell->BoardItem().TaskMark() && cell->BoardItem().Key() == key)
        {
            return cell;
        }
    }
    return nullptr;
}

bool BaseBoardAbstract::HasFreeCells(int count) const
{
    // A count of 0 or less is met even by a full board.
    return std::ranges::count_if(boardCells, [](const CellAbstract* cell) { return cell->IsFree(); }) >= count;
}

std::vector<CellAbstract*> BaseBoardAbstract::GetFreeCells() const
{
    std::vector<CellAbstract*> cells(boardCells.begin(), boardCells.end());
    std::erase_if(cells, [](const CellAbstract* cell) { return !cell->IsFree(); });
    return cells;
}

// Draws distinct cells at random. On failure the list keeps what was found: with 2 free cells and
// a count of 3 it holds both, and the result is false.
bool BaseBoardAbstract::TryGetFreeRandomCells(int count, std::vector<CellAbstract*>& freeCells) const
{
    freeCells.clear();
    std::vector<CellAbstract*> candidates = GetFreeCells();
    if (candidates.empty())
    {
        // A full board is an ordinary outcome and is not logged. It gives false even for a count
        // of 0.
        return false;
    }
    while (std::ssize(freeCells) < count)
    {
        if (candidates.empty())
        {
            Logger().ErrorFormat("Can't find free cells. Founded {0} from {1}.", freeCells.size(), count);
            return false;
        }
        const auto chosen = candidates.begin() + RandomIndexOf(candidates);
        // The cell has to be copied out before the erase, which invalidates the iterator. The
        // erase keeps a cell from being drawn twice.
        freeCells.push_back(*chosen);
        candidates.erase(chosen);
    }
    return true;
}

// Radius 0 asks for rings as far as the board's longer side, nearest first, so the first free cell
// found is in the closest ring that has one. The cell at cellIndex itself is not considered.
int BaseBoardAbstract::GetFreeCellAround(int cellIndex) const
{
    for (const CellAbstract* cell : GetCellsAround(cellIndex, 0))
    {
        if (cell->IsFree())
        {
            return cell->Index();
        }
    }
    return -1;
}

// A position off the board adds nothing, so callers may pass the neighbours of an edge cell
// unchecked.
void BaseBoardAbstract::AddCellAt(Vector2Int position, std::vector<CellAbstract*>& cells) const
{
    if (position.x >= 0 && position.x < size.x && position.y >= 0 && position.y < size.y)
    {
        cells.push_back(boardCells[PositionToIndex(position)]);
    }
}

// Adds the cells of one row or column from `from` to `to`, both included, in that direction and
// cut to the board. On a row of 5 cells, 3 to 7 adds 3 and 4, while 6 to 2 adds 4, 3 and 2.
void BaseBoardAbstract::AddLineAt(bool alongRow, std::int64_t line, std::int64_t from, std::int64_t to,
                                  std::vector<CellAbstract*>& cells) const
{
    // 64-bit values keep the sums of centre and ring from overflowing when a centre lies far off
    // the board.
    const std::int64_t lines = alongRow ? size.y : size.x;
    const std::int64_t length = alongRow ? size.x : size.y;
    const std::int64_t low = std::max<std::int64_t>(std::min(from, to), 0);
    const std::int64_t high = std::min<std::int64_t>(std::max(from, to), length - 1);
    if (line < 0 || line >= lines || low > high)
    {
        return;
    }
    for (std::int64_t step = 0; step <= high - low; ++step)
    {
        // low and high are sorted, so the direction has to be taken from the original ends again.
        const auto along = static_cast<int>(from <= to ? low + step : high - step);
        const Vector2Int position =
            alongRow ? Vector2Int{along, static_cast<int>(line)} : Vector2Int{static_cast<int>(line), along};
        cells.push_back(boardCells[PositionToIndex(position)]);
    }
}

// Collects the square rings around a cell from the nearest outwards, without the cell itself. A
// radius of 0 stands for the longer side of the board, and a negative one gives no cells.
std::vector<CellAbstract*> BaseBoardAbstract::GetCellsAround(int cellIndex, int radius) const
{
    std::vector<CellAbstract*> cells;
    if (boardCells.empty())
    {
        return cells;
    }
    const Vector2Int centre = IndexToPosition(cellIndex);
    const std::int64_t x = centre.x;
    const std::int64_t y = centre.y;
    // Only the rings that reach the board are walked, and only their parts on it, so that a script's huge radius or
    // a centre far off the board costs no more than the board itself.
    const auto gap = [](std::int64_t at, std::int64_t length) {
        // The distance from the board along one axis. For a length of 5, -3 and 7 both give 3, and
        // 0 to 4 give 0.
        return at < 0 ? -at : std::max<std::int64_t>(at - length + 1, 0);
    };
    // Smaller rings around a centre off the board cannot touch it. The 1 leaves out the centre
    // when it is on the board.
    const std::int64_t firstRing = std::max<std::int64_t>({gap(x, size.x), gap(y, size.y), 1});
    // The distance to the farthest edge, beyond which a ring holds no cells: 4 from the corner of
    // a 5 by 5 board, 2 from its middle.
    const std::int64_t farthest = std::max<std::int64_t>({x, size.x - 1 - x, y, size.y - 1 - y});
    const std::int64_t lastRing = std::min<std::int64_t>(radius == 0 ? std::max(size.x, size.y) : radius, farthest);
    for (std::int64_t r = firstRing; r <= lastRing; ++r)
    {
        // Each ring starts straight above the centre and goes right, down the right side, back
        // along the bottom and up the left side. Last comes the rest of the top row, from x - 1
        // outwards. The ends are chosen so that each corner is added once: ring 1 gives 1 + 2 + 2
        // + 2 + 1 = 8 cells. GetFreeCellAround depends on this order for its choice.
        AddLineAt(true, y - r, x, x + r - 1, cells);
        AddLineAt(false, x + r, y - r, y + r - 1, cells);
        AddLineAt(true, y + r, x + r, x - r + 1, cells);
        AddLineAt(false, x - r, y + r, y - r + 1, cells);
        AddLineAt(true, y - r, x - 1, x - r, cells);
    }
    return cells;
}

// Gives the neighbours in the order y - 1, x + 1, y + 1, x - 1. Those off the board are left out,
// so a corner of a larger board has two.
std::vector<CellAbstract*> BaseBoardAbstract::GetCellsInCross(int cellIndex) const
{
    std::vector<CellAbstract*> cells;
    if (boardCells.empty())
    {
        return cells;
    }
    for (const Vector2Int step : {Vector2Int{0, -1}, {1, 0}, {0, 1}, {-1, 0}})
    {
        AddCellAt(IndexToPosition(cellIndex) + step, cells);
    }
    return cells;
}

// Locked items stay in, since a hint may pair one with an unlocked item. Items in bubbles are left
// out.
std::vector<CellAbstract*> BaseBoardAbstract::GetCellsForHint() const
{
    std::vector<CellAbstract*> cells;
    for (CellAbstract* cell : boardCells)
    {
        if (HasIdleUnblockedItem(*cell) && !cell->BoardItem().InBubble())
        {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Prefers a locked item with an unlocked twin. Two unlocked items are offered only if no key has
// such a mix, and two locked ones never. With "ab1" once locked and once unlocked, and "cd2" three
// times unlocked, the hint is always "ab1".
std::optional<HintPair> BaseBoardAbstract::TryFindPairForHint() const
{
    OrderedMap<std::string, HintGroup> groups;
    for (CellAbstract* cell : GetCellsForHint())
    {
        const UiBoardItemAbstract& item = cell->BoardItem();
        const BaseChainInfo* chain = settings->ChainsInfo().TryGetInfo(item.Type());
        // Items marked for a task are kept out of hints, and an item at its chain's top level has
        // nothing to merge into. An item of an unknown chain is still considered.
        if (item.TaskMark() || (chain && chain->MaxLevel() == item.Level()))
        {
            continue;
        }
        HintGroup& group = groups[item.Key()];
        (item.Locked() ? group.locked : group.unlocked).push_back(cell);
    }

    // These pointers lead into `groups`, which must not change from here on.
    std::vector<const HintGroup*> mixedGroups;
    std::vector<const HintGroup*> pairGroups;
    for (const auto& [key, group] : groups)
    {
        if (!group.locked.empty() && !group.unlocked.empty())
        {
            mixedGroups.push_back(&group);
        }
        else if (group.unlocked.size() >= 2)
        {
            pairGroups.push_back(&group);
        }
    }
    const auto& candidates = mixedGroups.empty() ? pairGroups : mixedGroups;
    if (candidates.empty())
    {
        return std::nullopt;
    }

    const HintGroup& group = *candidates[RandomIndexOf(candidates)];
    // A pair without a locked item starts from the unlocked cell with the lowest index.
    const CellAbstract* first =
        group.locked.empty() ? group.unlocked.front() : group.locked[RandomIndexOf(group.locked)];
    // FindNearest cannot give null here: a locked `first` is not among the unlocked cells, of
    // which there is at least one, and an unlocked `first` has at least one other beside it.
    return HintPair{&first->BoardItem(), &FindNearest(*first, group.unlocked)->BoardItem()};
}

// Passes over `from` itself, and gives null if no other candidate is left.
CellAbstract* BaseBoardAbstract::FindNearest(const CellAbstract& from,
                                             const std::vector<CellAbstract*>& candidates) const
{
    CellAbstract* nearest = nullptr;
    int nearestSquared = std::numeric_limits<int>::max();
    for (CellAbstract* cell : candidates)
    {
        const Vector2Int way = IndexToPosition(cell->Index()) - IndexToPosition(from.Index());
        // Squares order the cells just as distances do, without a root: a way of (1, 1) gives 2
        // and beats (2, 0) with 4.
        const int squared = way.x * way.x + way.y * way.y;
        // Of equally near cells the later wins.
        if (cell != &from && squared <= nearestSquared)
        {
            nearest = cell;
            nearestSquared = squared;
        }
    }
    return nearest;
}

// Puts the first cells of the pool on the board and hides the rest. Both pools must be equally
// long, as one index serves both.
void BaseBoardAbstract::AttachCells(const std::vector<Ref<CellAbstract>>& cellPool,
                                    const std::vector<Ref<CellBack>>& backPool, Vector2Int boardSize)
{
    const int count = boardSize.x * boardSize.y;
    // Checked before anything changes, so a throw leaves the former board in place.
    if (count < 0 || count > std::ssize(cellPool) || backPool.size() != cellPool.size())
    {
        throw std::invalid_argument("The pools do not hold a board of that size");
    }

    size = boardSize;
    boardCells.assign(cellPool.begin(), cellPool.begin() + count);
    for (int index = 0; index < std::ssize(cellPool); ++index)
    {
        if (index < count)
        {
            cellPool[index]->SetVisible(true);
            backPool[index]->Show();
        }
        else
        {
            // Only the spare cells are cleared. Those on the board keep the items they hold, and
            // it is up to the filling methods to replace them.
            cellPool[index]->Clear();
            backPool[index]->Hide();
        }
    }
}

bool BaseBoardAbstract::IsKnownItem(std::string_view key) const
{
    return settings->BaseResm().ValidateItem(key);
}

// Takes one text for each cell: an item key, the blocked key, or an empty text that leaves the
// cell alone. A map of the wrong length is refused before any cell changes.
bool BaseBoardAbstract::ApplyMap(const std::vector<std::string>& map)
{
    if (map.size() != boardCells.size())
    {
        Logger().Error("ApplyMap. Incorrect cells count");
        return false;
    }
    std::vector<const IBoardItem*> shown;
    for (int index = 0; index < CellsCount(); ++index)
    {
        if (map[index].empty())
        {
            continue;
        }
        // Such an item could be neither merged nor sold, and the next start would drop it: the cell keeps what it
        // holds.
        if (map[index] != DataMapper::BlockedKey && !IsKnownItem(map[index]))
        {
            Logger().ErrorFormat("ApplyMap. The item \"{0}\" is not found in balance", map[index]);
            continue;
        }
        UiBoardItemAbstract& item = boardCells[index]->BoardItem();
        item.Hide();
        // Whatever a map puts down is locked, items and blockers alike.
        item.SetLocked(true);
        if (map[index] == DataMapper::BlockedKey)
        {
            ApplyBlockerView(index, item);
        }
        else
        {
            item.AssignKey(map[index]);
        }
        // Only real items are reported as seen, so cells under a blocker are left out.
        if (item.IsActive() && !item.IsBlocked())
        {
            shown.push_back(&item);
        }
    }
    // Reported in one batch after the loop, when the items already carry their new keys.
    itemsPropertiesStorage->SetItemsVisible(ItemVisibility::Board, shown);
    return true;
}

// Shuffles the free cells and gives the first item the first of them, and so on, which puts the
// items in random places without using a cell twice.
void BaseBoardAbstract::PlaceStartItems(const std::vector<const IBoardItem*>& items)
{
    std::vector<CellAbstract*> freeCells = GetFreeCells();
    Random::Shuffle(freeCells);
    std::vector<const IBoardItem*> placed = items;
    if (placed.size() > freeCells.size())
    {
        Logger().ErrorFormat("{0}. No space to spawn start items. Expected {1} Actual {2}", "SetupBoardItemsFromConfig",
                             items.size(), freeCells.size());
        // Drops the items at the end of the list: of 5 items for 3 free cells the first 3 are
        // placed. This also keeps freeCells[i] in range below.
        placed.resize(freeCells.size());
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        freeCells[i]->BoardItem().Assign(*placed[i]);
    }
    itemsPropertiesStorage->SetItemsVisible(ItemVisibility::Board, placed);
}

// Rebuilds the board from stored rows, looked up by cell index. Rows at or beyond the smaller of
// the two sizes are ignored, and nothing is reported to the properties storage.
void BaseBoardAbstract::FillBoardFromSerializedItems(int boardSize, const BoardRows& serializedData)
{
    // A set, so that a key stored in many cells is named once in the single error line.
    std::set<std::string> unknownKeys;
    for (int index = 0; index < std::min(boardSize, CellsCount()); ++index)
    {
        UiBoardItemAbstract& item = boardCells[index]->BoardItem();
        // Hidden before the row is looked up, so a cell without a row, or with an unknown key,
        // does not keep its former item.
        item.Hide();
        const MergeGameItem* row = FindValue(serializedData, index);
        if (!row)
        {
            continue;
        }
        if (row->Key == DataMapper::BlockedKey)
        {
            item.SetLocked(true);
            ApplyBlockerView(index, item);
        }
        else if (IsKnownItem(row->Key))
        {
            // The item takes the whole row, not just the key as in ApplyMap.
            item.Assign(*row);
        }
        else
        {
            unknownKeys.insert(row->Key);
        }
    }
    if (!unknownKeys.empty())
    {
        Logger().ErrorFormat("The following items keys is not found in balance: \n{0}\n",
                             Strings::Join(unknownKeys, ", "));
    }
}

// The cell's index picks its entry in the blocker list. An empty list is accepted in silence,
// while one that is merely too short is logged: with 10 entries, index 12 has none. In both cases
// the item stays as the caller left it.
void BaseBoardAbstract::ApplyBlockerView(int index, UiBoardItemAbstract& item) const
{
    const BlockerList& blockers = settings->Blockers();
    if (index < std::ssize(blockers))
    {
        item.AssignBlocker(blockers[index]);
    }
    else if (!blockers.empty())
    {
        Logger().ErrorFormat("{0}. Blocker type is not found by index {1}", "ApplyBlockerView", index);
    }
}

} // namespace Game::MergeGames::Common
