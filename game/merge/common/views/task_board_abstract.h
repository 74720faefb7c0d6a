#pragma once

#include "game/merge/common/views/cells.h"

#include <set>

namespace Platform
{
class LinearLayoutGroup;
class ScrollRect;
} // namespace Platform

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::MergeGames::Common
{

/// The scrolling row of open tasks above a board. A derived class fills it; this one matches drops to tasks and keeps
/// those that can be completed at the front.
class TaskBoardAbstract : public UiComponent
{
public:
    static void Describe(Type<TaskBoardAbstract>& type);

    /// The open tasks, in display order.
    const std::vector<Ref<TaskCellAbstract>>& Tasks() const { return visibleCells; }
    bool IsTasksCompleted() const { return visibleCells.empty(); }
    /// The items that the open tasks ask for, and their keys.
    std::vector<UiBoardTaskItemAbstract*> GetLockedItems() const;
    std::set<std::string> GetLockedCellsSummary() const;
    RectTransform& Container() const;

    /// When `entered` is the node of an open task that asks for the item, completes that task and gives its cell.
    TaskCellAbstract* TryFinishTask(const Node* entered, const UiBaseBoardItem& boardItem);
    /// Takes the task off the open ones. It may come twice for one task.
    virtual void CompleteTask(TaskCellAbstract& taskCell);
    /// Marks the tasks that ask for one of these keys, and moves them to the front.
    void MarkTaskItems(const std::set<std::string>& boardMarkTaskItems);

    void MoveScrollToLeft();
    void OnFocus();
    virtual void UpdateLayoutSize() { AdjustLayout(); }

protected:
    void SetupInternal(IAnimationHandler* animHandler, const MergeGameSettingsAbstract& mgSettings);
    /// Adds cells made from the template until the pool holds `count`.
    void GrowPool(int count, ITaskEventsHandler* handler);

    virtual Vector2 GetLayoutSize() const = 0;
    void AdjustLayout();
    /// Shrinks a child of the container while its neighbours close up. `onFinish` also runs after a forced end.
    void BaseHideAnimation(RectTransform& itemRt, Callback<void()> onFinish, float time);

    Ref<TaskCellAbstract> taskCellPrefab;
    /// It must honour its children's scale.
    Ref<LinearLayoutGroup> container;
    Ref<ScrollRect> taskScroll;

    std::vector<Ref<TaskCellAbstract>> pool;
    std::vector<Ref<TaskCellAbstract>> visibleCells;
    Ref<IAnimationHandler> animationHandler;
    Ref<const MergeGameSettingsAbstract> settings;

private:
    void Reorder(std::vector<Ref<TaskCellAbstract>> order);
};

} // namespace Game::MergeGames::Common
