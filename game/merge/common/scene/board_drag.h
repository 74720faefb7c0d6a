#pragma once

#include "game/merge/common/views/cells.h"

namespace Game::MergeGames::Common
{

class MergeGameAbstract;

/// Carries an item of the board under one finger. While it is carried the scene's `itemOnCursor` shows it and its
/// cell's own view is hidden, so that cell counts as free; where it is let go the drop rule (`BoardDrop`) decides. The
/// scene owns one and passes its cells' drag events on to it.
class BoardDrag
{
public:
    explicit BoardDrag(MergeGameAbstract& scene) : scene(scene) {}

    bool Active() const { return origin != nullptr; }
    /// The cell that the carried item came from; null when nothing is carried.
    CellAbstract* Origin() const { return origin.Get(); }

    void Begin(CellAbstract& cell, const PointerEvent& event);
    void Move(const PointerEvent& event);
    void End(CellAbstract& cell, const PointerEvent& event);
    /// Ends a running drag, and puts the item back in its cell or forgets it.
    void Cancel(bool returnOnBoard);

private:
    void FollowPointer(const PointerEvent& event);

    MergeGameAbstract& scene;
    Ref<CellAbstract> origin;
    int pointerId = 0;
};

} // namespace Game::MergeGames::Common
