#pragma once

#include "game/merge/common/views/cells.h"

#include <vector>

namespace Game::MergeGames::Common
{

class BaseChainInfo;
class MergeGameAbstract;

/// The rule for an item let go by the drag: onto an equal item it merges, onto a cell it moves (pushing the occupant
/// aside), onto a task that wants it the task is completed, and elsewhere the scene's `TryDropOutsideBoard` may keep
/// it. Every board uses this one rule; a board adds to it through the scene's hooks. The scene owns one.
class BoardDrop
{
public:
    explicit BoardDrop(MergeGameAbstract& scene) : scene(scene) {}

    /// Whether a merge can raise `item` a level.
    static bool CanRise(const UiBoardItemAbstract& item, const BaseChainInfo& chain);

    /// The carried item, from `origin`, is let go over `entered`. False sends it back.
    bool TryDrop(CellAbstract& origin, Node& entered);
    /// Flies the carried item into `cell`, and selects it there.
    void MoveCarriedItemTo(CellAbstract& cell);

private:
    /// What a merge has left to do when its animation ends.
    struct PendingMerge
    {
        Ref<CellAbstract> target;
        Ref<CellAbstract> selectedAtStart;
        Ref<CellAbstract> diamondBubble;
        Ref<CellAbstract> adsBubble;
        std::vector<Ref<CellAbstract>> blockers;
    };

    bool DropOnCell(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain);
    /// For an item that has been dropped off the board for good.
    void ForgetCarriedItem();
    void OnLanded(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart);
    void SelectLandedItem(bool forced, CellAbstract& cell, const CellAbstract* selectedAtStart);
    void MergeInto(CellAbstract& origin, CellAbstract& target, const BaseChainInfo& chain);
    /// Saves the blockers that a merge in `target` opens. Their cells stay busy until they have been uncovered.
    std::vector<Ref<CellAbstract>> ClaimBlockersAround(const CellAbstract& target);
    void OnMergeFinished(bool forced, const PendingMerge& merge);
    void UncoverBlockers(bool forced, const PendingMerge& merge);

    MergeGameAbstract& scene;
};

} // namespace Game::MergeGames::Common
