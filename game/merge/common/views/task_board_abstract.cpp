/*
 * Manages the open tasks of a panel: a pool of reusable cells, and a list of the visible ones in
 * display order. SetupInternal comes first, because growing the pool needs the settings and the
 * hide animation needs the handler. Marking tasks can reorder the list, and the scene nodes are
 * then brought into the same order. Finishing a task takes its cell off the list at once, while
 * its node may still be shrinking on the panel.
 */
#include "game/merge/common/views/task_board_abstract.h"

#include "engine/scenes/animation/animation_handler.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/layout/layout_group.h"

#include <algorithm>

namespace Game::MergeGames::Common
{

void TaskBoardAbstract::Describe(Type<TaskBoardAbstract>& type)
{
    using Self = TaskBoardAbstract;
    type.Base<UiComponent>()
        .Field("taskCellPrefab", &Self::taskCellPrefab)
        .Field("container", &Self::container)
        .Field("taskScroll", &Self::taskScroll)
        .Property("Tasks", &Self::Tasks)
        .Property("Container", &Self::Container)
        .Method("IsTasksCompleted", &Self::IsTasksCompleted)
        .Method("GetLockedItems", &Self::GetLockedItems)
        .Method("GetLockedCellsSummary", &Self::GetLockedCellsSummary)
        .Method("MoveScrollToLeft", &Self::MoveScrollToLeft)
        .Method("UpdateLayoutSize", &Self::UpdateLayoutSize);
}

void TaskBoardAbstract::SetupInternal(IAnimationHandler* animHandler, const MergeGameSettingsAbstract& mgSettings)
{
    animationHandler = animHandler;
    settings = &mgSettings;
}

void TaskBoardAbstract::GrowPool(int count, ITaskEventsHandler* handler)
{
    // The pool only grows, and a count it already covers does nothing. A cell's index is its place
    // in the pool, not the task that it shows.
    while (std::ssize(pool) < count)
    {
        TaskCellAbstract& cell = UiHelper::CreateElementFromTemplate(*taskCellPrefab, container->GetNode());
        cell.Initialize(static_cast<int>(pool.size()), handler, *settings);
        pool.emplace_back(&cell);
    }
}

RectTransform& TaskBoardAbstract::Container() const
{
    return container->GetRectTransform();
}

std::vector<UiBoardTaskItemAbstract*> TaskBoardAbstract::GetLockedItems() const
{
    std::vector<UiBoardTaskItemAbstract*> items;
    for (const auto& cell : visibleCells)
    {
        // These point at the cells' own views, so they show whatever the cells are given later.
        items.push_back(&cell->BoardItem());
    }
    return items;
}

std::set<std::string> TaskBoardAbstract::GetLockedCellsSummary() const
{
    std::set<std::string> keys;
    for (const auto& cell : visibleCells)
    {
        // Two tasks for the same item leave a single key here, so the size is not the number of
        // tasks.
        keys.insert(cell->BoardItem().Key());
    }
    return keys;
}

TaskCellAbstract* TaskBoardAbstract::TryFinishTask(const Node* entered, const UiBaseBoardItem& boardItem)
{
    for (TaskCellAbstract* cell : visibleCells)
    {
        // The node must be the cell's own, not a child of it, and the item must match in both
        // chain and level, as the key holds both.
        if (&cell->GetNode() == entered && cell->BoardItem().Key() == boardItem.Key())
        {
            // This erases from the list being walked, so the loop must be left right after it.
            CompleteTask(*cell);
            return cell;
        }
    }
    return nullptr;
}

void TaskBoardAbstract::CompleteTask(TaskCellAbstract& taskCell)
{
    // The pool still owns the cell. From here on it no longer counts as open, so it is neither
    // marked nor offered for a drop.
    std::erase(visibleCells, &taskCell);
}

void TaskBoardAbstract::MarkTaskItems(const std::set<std::string>& boardMarkTaskItems)
{
    const auto isMarked = [](const Ref<TaskCellAbstract>& cell) { return cell->BoardItem().TaskMark(); };
    // Counted before the marks change, to tell below whether their number did.
    const auto markedBefore = std::ranges::count_if(visibleCells, isMarked);
    for (const auto& cell : visibleCells)
    {
        cell->BoardItem().SetTaskMark(boardMarkTaskItems.contains(cell->BoardItem().Key()));
    }
    const auto marked = std::ranges::count_if(visibleCells, isMarked);

    const bool inOrder = std::ranges::is_partitioned(visibleCells, isMarked);
    if (!inOrder)
    {
        auto order = visibleCells;
        // Marked tasks move to the front and both groups keep their inner order: with B and D
        // marked, A B C D becomes B D A C.
        std::ranges::stable_partition(order, isMarked);
        Reorder(std::move(order));
    }
    // The panel also scrolls back when the order holds but the number of marked tasks has changed,
    // unless none is left. An unchanged result leaves the player's scroll position alone.
    if (!inOrder || (marked > 0 && marked != markedBefore))
    {
        MoveScrollToLeft();
    }
}

void TaskBoardAbstract::Reorder(std::vector<Ref<TaskCellAbstract>> order)
{
    visibleCells = std::move(order);

    // The open tasks trade places among themselves, so that a completed one goes on shrinking where it is.
    std::vector<Node*> children = container->GetNode().Children();
    // With the children A, X, B, where X is completed, and the new order B, A, the result is B, X,
    // A. There are as many slots as open cells because GrowPool creates every cell inside the
    // container, so the iterator does not run past the end.
    auto next = visibleCells.begin();
    for (Node*& child : children)
    {
        if (std::ranges::any_of(visibleCells, [&](const auto& cell) { return &cell->GetNode() == child; }))
        {
            child = &(*next++)->GetNode();
        }
    }
    // Going upwards from 0, each node is put behind those already placed, which no later step
    // disturbs.
    for (int index = 0; index < std::ssize(children); ++index)
    {
        children[index]->SetSiblingIndex(index);
    }
}

void TaskBoardAbstract::MoveScrollToLeft()
{
    taskScroll->StopMovement();
    taskScroll->SetHorizontalNormalizedPosition(0);
}

void TaskBoardAbstract::OnFocus()
{
    // Focus can arrive before SetupInternal has run, when there is nothing to lay out yet.
    if (settings)
    {
        UpdateLayoutSize();
    }
}

void TaskBoardAbstract::AdjustLayout()
{
    Container().SetSize(GetLayoutSize());
}

void TaskBoardAbstract::BaseHideAnimation(RectTransform& itemRt, Callback<void()> onFinish, float time)
{
    const Ref<Node> item = &itemRt.GetNode();
    const Callback<void(float)> setScale(this, [this, item](float scale) {
        item->SetLocalScale(Vector3::Uniform(scale));
        // The layout is rebuilt at every step, so the neighbours close up as the item shrinks.
        Layout::RebuildNow(Container());
    });
    setScale(1);
    animationHandler->RegisterEx(Tween::Value(item, 1.0f, 0.0f, time, setScale).Ease(Ease::InOutSine),
                                 AnimationCallback(this, [setScale, onFinish](int, bool) {
                                     // Cells are reused, so the full scale comes back before
                                     // onFinish runs. Both arguments are ignored: onFinish is
                                     // called however the animation ended.
                                     setScale(1);
                                     onFinish();
                                 }));
}

} // namespace Game::MergeGames::Common
