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

/// One move of the player's on a board, as a value: the taps, the drops, the sale, what comes onto the board from an
/// emitter, the stack or the inventory, and opening a bubble. The input makes one from each tap and each finger that
/// lets an item go, and scripts, the bot and the tests make them as they are; the scene checks a move against the board
/// as it stands (`CheckMove`) and then plays it in one save transaction (`MakeMove`). A board that has no emitters,
/// stack or inventory says `NothingThere` to those moves.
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
        /// The emitter at `from` (its place among the level's emitters) drops its next item, for its energy.
        Emit,
        /// The top item of the stack of bought ones comes onto the board.
        TakeStacked,
        /// The item of the inventory's slot `from` comes back to the board, from the inventory's window.
        TakeStored,
        /// Opens the bubble of the item of `from`, for the diamonds that it costs.
        OpenBubble,
        /// Opens the bubble of the item of `from`, for a video that has been watched for it: made when the video's
        /// reward arrives, and refused without one.
        OpenBubbleByVideo,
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
    static BoardMove Emitting(int emitter) { return {Kind::Emit, emitter}; }
    static BoardMove TakingStacked() { return {Kind::TakeStacked}; }
    static BoardMove TakingStored(int slot) { return {Kind::TakeStored, slot}; }
    static BoardMove OpeningBubble(int cell) { return {Kind::OpenBubble, cell}; }
    static BoardMove OpeningBubbleByVideo(int cell) { return {Kind::OpenBubbleByVideo, cell}; }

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
    /// The board takes no moves now: it has none, a window has the focus, or another item is being carried; or a
    /// script asks for one inside an action.
    NotNow,
    /// There is no such cell, task, emitter or slot, no item where the move starts, an empty stack, or an item that
    /// the board does not know. Also a bubble move on an item in no bubble.
    NothingThere,
    /// A cell of the move is still playing an animation.
    Busy,
    /// The item is in a web and stays where it is, or the one it would push aside is; or the emitter is spent until
    /// it recharges or is unlocked.
    Locked,
    /// The cell is under a blocker.
    Blocked,
    /// The two items are not equal, or the one that would rise is in a bubble or at the top of its chain.
    CannotMerge,
    /// The two items would merge; a move there is a `Merge`.
    WouldMerge,
    /// The task wants another item, or the item is one that neither a task nor the board's store takes, or that is
    /// not for sale.
    NotWanted,
    /// No item is selected, or no sale waits to be undone.
    NothingToDo,
    /// The board has no free cell for the item that the move brings.
    NoRoom,
    /// The price cannot be paid: too little of its currency, a bubble that no diamonds open, or no video watched.
    CannotPay,
};

} // namespace Game::MergeGames::Common
