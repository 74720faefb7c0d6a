/*
 * Fills the row of open tasks for a level and keeps its width in step with the button of bought
 * items beside it. Setup() is the entry: it fits the saved tasks to the level, puts them into
 * pooled cells, hands out customers and then sizes the row. `visibleCells` holds the cells of the
 * open tasks, so the width and the count of completed tasks both follow from its length.
 */
#include "game/merge/main/level/task_board.h"

#include "game/merge/main/level/level_info.h"
#include "game/merge/main/level/player_progress.h"
#include "game/merge/main/level/task_views.h"
#include "game/merge/main/merge_game_settings.h"
#include "platform/types/type.h"
#include "platform/ui/layout/layout_group.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{
namespace
{

constexpr float StackHideTime = 0.5f;
/// How far the line of customers moves on from one level to the next.
constexpr int NewCustomersPerLevel = 3;

std::vector<std::string> KeysOf(const BoardItems& items)
{
    std::vector<std::string> keys;
    std::ranges::transform(items, std::back_inserter(keys), &BoardItem::ToString);
    return keys;
}

} // namespace

void TaskBoard::Describe(Type<TaskBoard>& type)
{
    type.Base<TaskBoardAbstract>()
        .Field("itemsStack", &TaskBoard::itemsStack)
        .Property("StackRectTransform", &TaskBoard::StackRectTransform)
        .Property("IsStackVisible", &TaskBoard::IsStackVisible)
        .Method("GetCompletedTasksCount", &TaskBoard::GetCompletedTasksCount)
        .Method("UpdateLayoutSize", &TaskBoard::UpdateLayoutSize);
}

// Each stored row uses up one equal key of the level, so with "ab1" asked for once, a second
// stored "ab1" counts as gone. The result therefore never has more rows than the level has tasks,
// which CreateTaskCells() relies on when it grows the pool by the level's count alone.
std::optional<TaskBoard::TaskRows> TaskBoard::ResolveChangedTasks(const BoardItems& levelTasks,
                                                                  const PlayerProgress* progress)
{
    if (!progress)
    {
        return std::nullopt;
    }

    TaskRows rows = progress->Tasks;
    std::vector<std::string> pending = KeysOf(levelTasks);
    std::vector<std::string> kept;
    for (const Common::MergeGameItem& row : rows)
    {
        if (const auto match = std::ranges::find(pending, row.Key); match != pending.end())
        {
            kept.push_back(row.Key);
            pending.erase(match);
        }
    }
    if (kept.size() == rows.size())
    {
        return rows;
    }

    // With level tasks a, b, c, d and stored rows a, x, c, the loop above keeps a and c and leaves
    // b and d; this one adds d, giving a, c, d. When the level runs out of tasks first, the result
    // is shorter than what was stored.
    for (; kept.size() < rows.size() && !pending.empty(); pending.pop_back())
    {
        kept.push_back(pending.back());
    }
    rows.resize(kept.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Kept keys have moved up over the gaps, so the old Tag and Data may belong to another
        // task: only the Id stays with its place.
        rows[i] = {.Id = rows[i].Id, .Tag = static_cast<std::int64_t>(i), .Key = kept[i], .Data = {}};
    }
    return rows;
}

void TaskBoard::Setup(std::shared_ptr<const LevelInfo> level, const PlayerProgress* progress,
                      Common::ItemsPropertiesStorageAbstract& propertiesStorage, IAnimationHandler* animHandler,
                      Common::ITaskEventsHandler* handler, const MergeGameSettings& mgSettings,
                      Callback<void()> onStackClick)
{
    SetupInternal(animHandler, mgSettings);
    gameSettings = &mgSettings;
    levelInfo = std::move(level);
    itemsStack->OnClick = std::move(onStackClick);

    const BoardItems& tasks = levelInfo->Tasks();
    propertiesStorage.SetItemsVisible(Common::ItemVisibility::TaskBoard, PointersTo(tasks));
    CreateTaskCells(tasks, ResolveChangedTasks(tasks, progress), handler);
    AssignCustomers();
    UpdateLayoutSize();
    MoveScrollToLeft();
}

void TaskBoard::CreateTaskCells(const BoardItems& levelTasks, const std::optional<TaskRows>& storedTasks,
                                Common::ITaskEventsHandler* handler)
{
    visibleCells.clear();
    GrowPool(static_cast<int>(levelTasks.size()), handler);

    // Stored but empty means that no task is open; only a missing list opens all of them.
    const std::size_t openCount = storedTasks ? storedTasks->size() : levelTasks.size();
    for (std::size_t i = 0; i < pool.size(); ++i)
    {
        Common::TaskCellAbstract& cell = *pool[i];
        // The marks of the last level have moved the cells about.
        cell.GetNode().SetAsLastSibling();
        if (i >= openCount)
        {
            cell.Clear();
            continue;
        }

        cell.SetTaskIndex(static_cast<int>(i));
        cell.SetVisible(true);
        if (storedTasks)
        {
            cell.BoardItem().Assign((*storedTasks)[i]);
        }
        else
        {
            cell.BoardItem().Assign(levelTasks[i]);
        }
        cell.BoardItem().SetTaskMark(false);
        visibleCells.push_back(&cell);
    }
}

void TaskBoard::AssignCustomers()
{
    // A customer goes with the task's place in the level, which a restart does not change.
    std::vector<std::string> unserved = KeysOf(levelInfo->Tasks());
    for (const auto& cell : visibleCells)
    {
        const auto place = std::ranges::find(unserved, cell->BoardItem().Key());
        auto* taskCell = dynamic_cast<TaskCell*>(cell.Get());
        if (taskCell && place != unserved.end())
        {
            const int first = (levelInfo->Number() - 1) * NewCustomersPerLevel;
            taskCell->SetCustomer(first + static_cast<int>(place - unserved.begin()));
            // Cleared, not erased, so that later places keep their numbers and an equal task takes
            // the next one. In level 3 the first customer is 6, and the task at place 1 gets 7.
            place->clear();
        }
    }
}

void TaskBoard::UpdateLayoutSize()
{
    if (!gameSettings)
    {
        return;
    }
    const bool hadItem = itemsStack->HasItem();
    itemsStack->UpdateItemsStack(*gameSettings);
    if (itemsStack->HasItem())
    {
        itemsStack->SetVisible(true);
    }
    AdjustLayout();
    if (hadItem && !itemsStack->HasItem())
    {
        // The button stays visible while it shrinks, so the width still includes it until
        // OnStackShrunk().
        BaseHideAnimation(StackRectTransform(), {this, &TaskBoard::OnStackShrunk}, StackHideTime);
    }
}

void TaskBoard::OnStackShrunk()
{
    // Asks again, since an item may have come into the stack during the animation.
    itemsStack->SetVisible(itemsStack->HasItem());
    AdjustLayout();
}

Vector2 TaskBoard::GetLayoutSize() const
{
    const auto cells = static_cast<float>(visibleCells.size());
    // The visible button adds a gap: three cells have three gaps with it and two without. The
    // max() keeps an empty row from a gap of -1.
    const float gaps = IsStackVisible() ? cells : std::max(cells - 1, 0.f);
    const float width = container->GetPadding().Horizontal() + (IsStackVisible() ? itemsStack->Size().x : 0) +
                        cells * taskCellPrefab->GetRectTransform().Size().x + gaps * container->Spacing();
    return {width, Container().Size().y};
}

int TaskBoard::GetCompletedTasksCount() const
{
    // Five tasks with two cells still open give 3; before Setup() there is no level and the answer
    // is 0.
    return levelInfo ? static_cast<int>(levelInfo->Tasks().size() - visibleCells.size()) : 0;
}

RectTransform& TaskBoard::StackRectTransform() const
{
    return itemsStack->GetRectTransform();
}

bool TaskBoard::IsStackVisible() const
{
    return itemsStack->Visible();
}

} // namespace Game::MergeGames::MergeGame
