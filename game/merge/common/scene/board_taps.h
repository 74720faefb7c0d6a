#pragma once

#include "game/merge/common/scene/board_peers.h"
#include "game/merge/common/scene/board_scene.h"
#include "game/merge/common/scene/board_storage.h"

#include <memory>
#include <string>

namespace Game::Helpers
{
class ICurrencyHelper;
}

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class BaseChainInfo;
class ItemsAnimator;
class LuaApiAbstract;
class PairHintController;
class TaskBoardAbstract;

/// What a tap does on the board: the first selects an item, the second uses it (collects a currency, opens a box, or
/// serves a task that wants the item, else the scene's `OnUseItem`); a tap on a task serves it from the board or shows
/// what it wants. Serving a task is shared with the drop. The scene owns one and passes its cells' taps on to it.
class BoardTaps final : public ITaskServing
{
public:
    /// What a board adds to the taps.
    class Hooks
    {
    public:
        /// A second tap on an ordinary item that no task wants. It does nothing by default.
        virtual void OnUseItem(CellAbstract& /*cell*/) {}
        /// The task has left the open ones: reward it and save that.
        virtual void OnTaskCompleted(TaskCellAbstract& taskCell) = 0;
        /// A completed task's cell has shrunk away. No tween may start when that was `forced`.
        virtual void OnTaskCellHidden(bool forced) = 0;
        virtual void ShowWinItemInformation(const IBoardItem& item) = 0;
        /// The source under which collected currency items are reported.
        virtual std::string CurrencyItemSource() const = 0;

    protected:
        ~Hooks() = default;
    };

    struct Uses
    {
        IBoardScene& scene;
        Hooks& hooks;
        BoardStorage& storage;
        /// No tap counts while an item is carried.
        const ICarriedItem& drag;
        ReadOnly<BaseBoardAbstract> board;
        const Ref<TaskBoardAbstract>& taskBoard;
        const std::shared_ptr<ItemsAnimator>& animator;
        const std::shared_ptr<PairHintController>& hint;
        const std::shared_ptr<LuaApiAbstract>& script;
        const Ref<Helpers::ICurrencyHelper>& currency;
    };

    explicit BoardTaps(const Uses& uses) : uses(uses) {}

    void OnItem(CellAbstract& cell);
    void OnTask(TaskCellAbstract& cell);
    /// The item of `boardCell` serves the task: both are saved, rewarded and taken away.
    void CompleteItemTask(TaskCellAbstract& taskCell, CellAbstract& boardCell, bool removalAnimation) override;

private:
    void CollectCurrency(CellAbstract& cell, const BaseChainInfo& chain);
    void OpenBox(CellAbstract& cell);
    void UseOrdinaryItem(CellAbstract& cell);
    void RemoveTappedItem(CellAbstract& cell, bool animated);

    Uses uses;
};

} // namespace Game::MergeGames::Common
