#pragma once

#include "game/merge/common/scene/board_move.h"
#include "game/merge/common/views/cells.h"

#include <memory>

namespace Game::MergeGames::Common
{

class BaseChainInfo;

// The few calls that one part of a board makes on another, each as the narrow side that the caller needs: a part is
// handed these, and not the whole of its peer.

/// A handle on an object that the scene makes later, through which a part only reads it.
template <class T>
class ReadOnly
{
public:
    // Implicit, so that the scene hands its own handle over as it stands.
    ReadOnly(const std::shared_ptr<T>& handle) : handle(handle) {}

    const T* operator->() const { return handle.get(); }
    const T& operator*() const { return *handle; }
    explicit operator bool() const { return handle != nullptr; }

private:
    const std::shared_ptr<T>& handle;
};

/// The item that a finger or a script carries: the drag's side for the other parts.
class ICarriedItem
{
public:
    /// The view that shows the carried item; null before the board is made.
    virtual UiBoardItemAbstract* View() const = 0;
    virtual bool Active() const = 0;
    /// The cell that the carried item came from; null when nothing is carried.
    virtual CellAbstract* Origin() const = 0;
    /// Ends a running drag, and puts the item back in its cell or forgets it.
    virtual void Cancel(bool returnOnBoard) = 0;

protected:
    ~ICarriedItem() = default;
};

/// Where the carried item lands: the drop's side for the drag.
class ICarriedDrop
{
public:
    /// The move that letting the carried item of `origin` go over `entered` makes.
    virtual BoardMove MoveFor(const CellAbstract& origin, Node& entered) const = 0;
    /// Flies the carried item into `cell`, and selects it there.
    virtual void MoveCarriedItemTo(CellAbstract& cell) = 0;

protected:
    ~ICarriedDrop() = default;
};

/// The one check for a drop that a finger ends: the moves' side for the drag.
class ICarriedMoves
{
public:
    /// Lets the item that a finger has carried from `origin` make the drop `move`. False when the board does not take
    /// it, and the item goes back.
    virtual bool DropCarried(const BoardMove& move, const CellAbstract& origin) = 0;

protected:
    ~ICarriedMoves() = default;
};

/// The record that lets the last sale be undone: the sale's side for the drag and the selection.
class ISaleRecord
{
public:
    virtual bool HasUndoData() const = 0;
    /// Forgets the last sale.
    virtual void Forget() = 0;

protected:
    ~ISaleRecord() = default;
};

/// Serving a task from the board: the taps' side for the drop.
class ITaskServing
{
public:
    /// The item of `boardCell` serves the task: both are saved, rewarded and taken away.
    virtual void CompleteItemTask(TaskCellAbstract& taskCell, CellAbstract& boardCell, bool removalAnimation) = 0;

protected:
    ~ITaskServing() = default;
};

/// The bubbles that a merge brings: the bubbles' side for the drop.
class IMergeBubbles
{
public:
    /// The cells that a merge has filled with bubbles. They stay busy and hidden until `Reveal`.
    struct Spawned
    {
        CellAbstract* diamond = nullptr;
        CellAbstract* ads = nullptr;
    };

    /// For a merge that has just raised `target`: saves the bubbles that it brings, next to it.
    virtual Spawned SpawnOnMerge(const CellAbstract& target, const BaseChainInfo& chain) = 0;
    /// Shows the bubbles of a merge whose animation has ended, at once when it was `forced`.
    virtual void Reveal(bool forced, const CellAbstract& target, CellAbstract* diamond, CellAbstract* ads) = 0;

protected:
    ~IMergeBubbles() = default;
};

} // namespace Game::MergeGames::Common
