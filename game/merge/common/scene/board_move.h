#pragma once

#include "platform/core/object.h"

#include <cstdint>

namespace Platform
{
class Node;
template <class T>
class Type;
} // namespace Platform

namespace Game::MergeGames::Common
{

/// One move of the player's on a board, as a value: the taps, the drops and the sale. The input makes one from each
/// tap and each finger that lets an item go, and scripts, the bot and the tests make them as they are; the scene checks
/// a move against the board as it stands (`CheckMove`) and then plays it in one save transaction (`MakeMove`).
struct BoardMove
{
    enum class Kind : std::uint8_t
    {
        /// Selects the item of `from`, or uses it when it is selected.
        Tap,
        /// Serves the task at `from` (its place in the row of open tasks) from the board, or shows what it wants.
        TapTask,
        /// The item of `from` merges into the equal one of `to`.
        Merge,
        /// The item of `from` goes to `to`, and pushes what stands there to the nearest free cell.
        Move,
        /// The item of `from` serves the task at `to`.
        Serve,
        /// The item of `from` is let go over `over`, which is not the board, for the board to keep (an inventory).
        Store,
        /// Sells the selected item.
        Sell,
        /// Takes the last sale back.
        UndoSale,
    };

    static void Describe(Platform::Type<BoardMove>& type);

    static BoardMove Tapping(int cell) { return {Kind::Tap, cell}; }
    static BoardMove TappingTask(int task) { return {Kind::TapTask, task}; }
    static BoardMove Merging(int from, int to) { return {Kind::Merge, from, to}; }
    static BoardMove Moving(int from, int to) { return {Kind::Move, from, to}; }
    static BoardMove Serving(int from, int task) { return {Kind::Serve, from, task}; }
    static BoardMove Storing(int from, Platform::Node& over) { return {Kind::Store, from, -1, &over}; }
    static BoardMove Selling() { return {Kind::Sell}; }
    static BoardMove UndoingSale() { return {Kind::UndoSale}; }

    /// Whether the item of `from` is carried to where the move ends.
    bool IsDrop() const { return kind >= Kind::Merge && kind <= Kind::Store; }

    Kind kind = Kind::Tap;
    int from = -1;
    int to = -1;
    Platform::Ref<Platform::Node> over;
};

/// What the board says to a move before anything changes.
enum class MoveCheck : std::uint8_t
{
    Allowed,
    /// The board takes no moves now: it has none, a window has the focus, or another item is being carried.
    NotNow,
    /// There is no such cell or task, or no item where the move starts.
    NothingThere,
    /// A cell of the move is still playing an animation.
    Busy,
    /// The item is in a web and stays where it is, or the one it would push aside is.
    Locked,
    /// The cell is under a blocker.
    Blocked,
    /// The two items are not equal, or the one that would rise is in a bubble or at the top of its chain.
    CannotMerge,
    /// The two items would merge; a move there is a `Merge`.
    WouldMerge,
    /// The task wants another item, or the item is one that neither a task nor the board's store takes.
    NotWanted,
    /// No item is selected, or no sale waits to be undone.
    NothingToDo,
};

} // namespace Game::MergeGames::Common
