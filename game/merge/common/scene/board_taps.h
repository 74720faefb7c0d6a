#pragma once

#include "game/merge/common/views/cells.h"

namespace Game::MergeGames::Common
{

class BaseChainInfo;
class MergeGameAbstract;

/// What a tap does on the board: the first selects an item, the second uses it (collects a currency, opens a box, or
/// serves a task that wants the item, else the scene's `OnUseItem`); a tap on a task serves it from the board or shows
/// what it wants. Serving a task is shared with the drop. The scene owns one and passes its cells' taps on to it.
class BoardTaps
{
public:
    explicit BoardTaps(MergeGameAbstract& scene) : scene(scene) {}

    void OnItem(CellAbstract& cell);
    void OnTask(TaskCellAbstract& cell);
    /// The item of `boardCell` serves the task: both are saved, rewarded and taken away.
    void CompleteTask(TaskCellAbstract& taskCell, CellAbstract& boardCell, bool removalAnimation);

private:
    void CollectCurrency(CellAbstract& cell, const BaseChainInfo& chain);
    void OpenBox(CellAbstract& cell);
    void UseOrdinaryItem(CellAbstract& cell);
    void RemoveTappedItem(CellAbstract& cell, bool animated);

    MergeGameAbstract& scene;
};

} // namespace Game::MergeGames::Common
