#pragma once

#include "game/merge/common/views/cells.h"
#include "platform/tweens/ease.h"

namespace Platform
{
class GridLayoutGroup;
}

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class PairHintController;

/// Plays the animations of a board. Each keeps its cell busy while it runs and reports its end once. An end is
/// `forced` when the scene cancels its animations: the end state is then applied at once, and no tween may start.
class ItemsAnimator final : public virtual Object
{
public:
    using OnFinish = Callback<void(bool forced)>;

    /// `onAnimationFinished` hears the end of every counted animation, after the count has dropped.
    ItemsAnimator(const MergeGameSettingsAbstract& settings, IAnimationHandler& animationHandler,
                  OnFinish onAnimationFinished, UiBoardItemAbstract& itemTemplate, RectTransform& itemsContainer,
                  GridLayoutGroup& grid);

    /// The running animations, but for the selection's and the highlight's.
    int AnimationsCount() const { return animationsCount; }

    /// Pops the selection frame.
    void Selection(Node& frame);
    /// Enlarges the item under the position if `item` could merge with it; otherwise, and for no item, none.
    void HighlightItem(const UiBaseBoardItem* item, Vector2 worldPosition, const BaseBoardAbstract& board);
    void SetHighlightCell(CellAbstract* cell);
    /// -1 outside the board.
    int GetCellIndex(Vector2 worldPosition, const BaseBoardAbstract& board) const;

    /// Shrinks the cell away while its neighbours in `taskList` close up, and hides it.
    void TaskCompleted(RectTransform& taskList, BaseCellAbstract& taskCell, OnFinish onFinish = {});
    /// Shrinks the item away and hides it.
    void RemoveItem(CellAbstract& cell, OnFinish onFinish = {});
    /// Shrinks the bubble's picture away, for an item that has left its bubble.
    void RemoveBubble(CellAbstract& cell, OnFinish onFinish = {});
    /// The box gives way to the item under it.
    void RemoveBlocker(CellAbstract& cell);

    /// The cell's item grows in.
    void Drop(CellAbstract& cell, OnFinish onFinish = {});
    void DropFast(CellAbstract& cell, OnFinish onFinish = {});
    void Drop(CellAbstract& cell, Node& part, OnFinish onFinish, float timeMod);

    /// A copy flies to a cell that holds the new item already, with its icon hidden until `onFinish`.
    void Fly(const std::string& itemKey, const RectTransform& source, CellAbstract& target, OnFinish onFinish);
    /// The same on a bouncing path.
    void DropFromBox(const std::string& itemKey, const RectTransform& source, CellAbstract& target, OnFinish onFinish);

    /// A copy of the dragged item lands on the cell and pulses; then the cell shows its raised level.
    void Merge(const UiBoardItemAbstract& draggedItem, CellAbstract& cell, OnFinish onFinish);
    /// A copy of the item in `from` moves to `to`, whose item then appears in its bubble.
    void MoveBubble(const CellAbstract& from, CellAbstract& to, OnFinish onFinish);

    /// An item moves into `cell`, which gets it only at the end. A hint's wobble follows it.
    void Move(CellAbstract& source, CellAbstract& cell, PairHintController& hint);
    void Move(UiBoardItemAbstract& draggedItem, CellAbstract& cell, PairHintController& hint, OnFinish onFinish);

private:
    using OnStep = Callback<void(float progress)>;

    /// Progress runs from 0 to 1, and the first step is applied at once. Gives the handler's id.
    int Play(float seconds, Ease ease, const OnStep& onStep, OnFinish onEnd);
    /// Counts the animation and keeps the cell busy. The result ends it: it frees the cell, runs `onEnd` and reports.
    OnFinish Begin(BaseCellAbstract& cell, OnFinish onEnd);
    void IncAnimationsCount() { ++animationsCount; }
    void InvokeAnimationFinished(bool forced);

    void BaseHideAnimation(Node& part, CellAbstract& cell, OnFinish onFinish, float time);
    void FlyAlong(Ease heightCurve, const std::string& itemKey, const RectTransform& source, CellAbstract& target,
                  OnFinish onFinish);
    void MoveInternal(UiBoardItemAbstract& item, CellAbstract& cell, PairHintController& hint, OnFinish onFinish);

    /// A hidden view to travel over the board.
    UiBoardItemAbstract& GetOrCreateItem();
    void ReturnItem(UiBoardItemAbstract& item);

    Ref<const MergeGameSettingsAbstract> settings;
    Ref<IAnimationHandler> animationHandler;
    OnFinish onAnimationFinished;
    Ref<UiBoardItemAbstract> itemTemplate;
    Ref<RectTransform> itemsContainer;
    Ref<GridLayoutGroup> grid;

    std::vector<Ref<UiBoardItemAbstract>> itemsPool;
    Ref<CellAbstract> highlightCell;
    std::optional<int> highlightAnimId;
    std::optional<int> selectionAnimId;
    int animationsCount = 0;
};

} // namespace Game::MergeGames::Common
