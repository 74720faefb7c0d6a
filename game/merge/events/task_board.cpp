/*
 * Fills the task board of a merge event and keeps it filled. Setup stores the handlers and
 * settings, reads the completed task indexes from the event's database, and turns the resulting
 * window of tasks into cells. CompleteTask writes an index to that database, and AddNewTasks then
 * computes the window anew and adds cells for the tasks that have none yet. The order matters: a
 * task that is not stored as completed would come back in the next window. Cells of finished tasks
 * wait in a pool and are used again before a new one is created.
 */
#include "game/merge/events/task_board.h"

#include "engine/ui/widgets/orvel_image.h"
#include "game/data/tools.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/merge/events/merge_event_settings.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::MergeGames::MergeEvent1
{
namespace
{

// The pointers lead into `tasks` itself, so the result must not outlive the window it was made
// from.
std::vector<const Common::IBoardItem*> ItemsOf(const TaskBoard::Window& tasks)
{
    std::vector<const Common::IBoardItem*> items;
    for (const auto& [index, item] : tasks)
    {
        items.push_back(&item);
    }
    return items;
}

} // namespace

void TaskBoard::Describe(Type<TaskBoard>& type)
{
    type.Base<TaskBoardAbstract>()
        .Field("npcSuffixes", &TaskBoard::npcSuffixes)
        .Method("CompletedTasksCount", &TaskBoard::CompletedTasksCount);
}

// With view ports {2, 3} and tasks 0 to 5, nothing completed gives tasks 0 and 1. With task 0
// completed the port is 3 wide, and the window is 1, 2 and 3.
TaskBoard::Window TaskBoard::GetCurrentTasks(const MergeEventSettings& settings, const std::set<int>& completed)
{
    Window tasks;
    const std::vector<int>& viewPorts = settings.TasksViewPorts();
    if (viewPorts.empty())
    {
        return tasks;
    }
    // The last view port holds for all higher counts: with {2, 3} and five completed tasks the
    // port is still entry 1. The early return above keeps the subtraction from wrapping around on
    // an empty list.
    const std::size_t port = std::min(completed.size(), viewPorts.size() - 1);
    // A negative view port counts as 0, since the cast alone would turn it into a huge number.
    const auto wanted = static_cast<std::size_t>(std::max(viewPorts[port], 0));
    const std::vector<std::string>& keys = settings.Tasks();
    for (int index = 0; index < std::ssize(keys) && tasks.size() < wanted; ++index)
    {
        if (completed.contains(index))
        {
            continue;
        }
        if (auto item = MergeGame::BoardItem::TryCreate(keys[index], settings.ChainsInfo()))
        {
            tasks.emplace(index, std::move(*item));
        }
    }
    return tasks;
}

std::optional<std::string> TaskBoard::NpcSuffixFor(int taskIndex, const std::vector<std::string>& suffixes)
{
    if (suffixes.empty() || taskIndex < 0)
    {
        return std::nullopt;
    }
    // The suffixes repeat along the task list: with three of them, task 7 gets number 1, the
    // second. A task thus keeps its character whichever cell shows it.
    return suffixes[static_cast<std::size_t>(taskIndex) % suffixes.size()];
}

void TaskBoard::Setup(Common::ItemsPropertiesStorageAbstract& propertiesStorage, IAnimationHandler* animHandler,
                      Common::ITaskEventsHandler* handler, const MergeEventSettings& settings)
{
    // The stored pointers must be in place before AddTaskCells, which reads both the settings and
    // the events handler.
    SetupInternal(animHandler, settings);
    itemsPropertiesStorage = &propertiesStorage;
    eventsHandler = handler;
    eventSettings = &settings;

    const Window tasks = GetCurrentTasks(settings, settings.DbAccess().GetCompletedTasksIndexes());
    propertiesStorage.SetItemsVisible(Common::ItemVisibility::TaskBoard, ItemsOf(tasks));
    AddTaskCells(tasks);
    UpdateLayoutSize();
    MoveScrollToLeft();
}

void TaskBoard::AddTaskCells(const Window& tasks)
{
    const std::vector<int>& points = eventSettings->TasksPoints();
    for (const auto& [index, item] : tasks)
    {
        Ref<Common::TaskCellAbstract> cell;
        if (!freeCells.empty())
        {
            // A pooled cell was initialized when it was created and keeps its number. What changes
            // with the task is set below for new and reused cells alike.
            cell = freeCells.back();
            freeCells.pop_back();
        }
        else
        {
            cell = &Common::UiHelper::CreateElementFromTemplate(*taskCellPrefab, container->GetNode());
            cell->Initialize(createdCells++, eventsHandler.Get(), *eventSettings);
        }
        cell->SetTaskIndex(index);
        auto& card = static_cast<UiTaskBoardItem&>(cell->BoardItem());
        // The points list may be shorter than the task list; the tasks beyond its end show 0.
        card.SetTaskPoints(index < std::ssize(points) ? points[static_cast<std::size_t>(index)] : 0);
        card.SetNpcId(NpcSuffixFor(index, npcSuffixes).value_or(""));
        card.Assign(item);
        card.SetTaskMark(false);
        cell->SetVisible(true);
        // A reused cell still has its old place in the container. Moving it to the end puts the
        // new tasks behind the cells already there, in ascending index order.
        cell->GetNode().SetAsLastSibling();
        visibleCells.push_back(cell);
    }
}

void TaskBoard::CompleteTask(Common::TaskCellAbstract& taskCell)
{
    TaskBoardAbstract::CompleteTask(taskCell);
    eventSettings->DbAccess().CompleteTask(taskCell.TaskIndex());
}

void TaskBoard::AddNewTasks(Common::TaskCellAbstract& completedTaskCell)
{
    completedTaskCell.Clear();
    // A cell that got into the pool twice would later be handed to two tasks at once.
    const bool pooled = std::ranges::any_of(freeCells, [&completedTaskCell](const Ref<Common::TaskCellAbstract>& cell) {
        return cell == &completedTaskCell;
    });
    if (!pooled)
    {
        freeCells.emplace_back(&completedTaskCell);
    }

    Window tasks = GetCurrentTasks(*eventSettings, eventSettings->DbAccess().GetCompletedTasksIndexes());
    for (const auto& cell : visibleCells)
    {
        // What remains are the tasks without a cell. If tasks 0 and 1 were showing, 0 is done and
        // the port is now 3 wide, the window is 1, 2 and 3; 1 drops out, 2 takes the pooled cell
        // and 3 gets a new one if the pool held no other.
        tasks.erase(cell->TaskIndex());
    }
    if (tasks.empty())
    {
        return;
    }
    itemsPropertiesStorage->SetItemsVisible(Common::ItemVisibility::TaskBoard, ItemsOf(tasks));
    AddTaskCells(tasks);
    UpdateLayoutSize();
}

int TaskBoard::CompletedTasksCount() const
{
    // Before Setup there are no settings to ask, and the count is 0.
    return eventSettings ? static_cast<int>(eventSettings->DbAccess().GetCompletedTasksIndexes().size()) : 0;
}

Vector2 TaskBoard::GetLayoutSize() const
{
    // Three cells of width 100 with spacing 10 and 20 of padding in total come to 20 + 300 + 20 =
    // 340. The lower bound of 0 keeps an empty board from subtracting a spacing.
    const auto cells = static_cast<float>(visibleCells.size());
    const float width = container->GetPadding().Horizontal() + cells * taskCellPrefab->GetRectTransform().Size().x +
                        std::max(cells - 1, 0.f) * container->Spacing();
    return {width, Container().Size().y};
}

void TaskCell::Describe(Type<TaskCell>& type)
{
    type.Base<TaskCellAbstract>();
}

void UiTaskBoardItem::Describe(Platform::Type<UiTaskBoardItem>& type)
{
    using Self = UiTaskBoardItem;
    type.Base<UiTaskCard>()
        .Field("pointsText", &Self::pointsText)
        .Field("npc", &Self::npc)
        .Property("NpcId", &Self::NpcId)
        .Method("SetTaskPoints", &Self::SetTaskPoints);
}

void UiTaskBoardItem::SetTaskPoints(int points)
{
    pointsText->SetText("+" + Helpers::Tools::NumberToString(points));
}

void UiTaskBoardItem::SetNpcId(std::string value)
{
    // This just stores the id; the picture follows when UpdateInfo runs.
    npcId = std::move(value);
}

void UiTaskBoardItem::UpdateInfo()
{
    UiTaskCard::UpdateInfo();
    npc->GetNode().SetActive(!npcId.empty());
    if (!npcId.empty())
    {
        // Sprites are looked up by name: the suffix "2" gives "npc2".
        npc->SetSprite("npc" + npcId);
    }
}

} // namespace Game::MergeGames::MergeEvent1
