#pragma once

#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/main/level/board_item.h"
#include "game/ui/vocabulary.h"

#include <map>
#include <optional>
#include <set>

namespace Platform
{
class Text;
}

namespace Game::MergeGames::Common
{
class ItemsPropertiesStorageAbstract;
}

namespace Game::MergeGames::MergeEvent1
{

class MergeEventSettings;

/// The open tasks of a merge event: a window onto one ordered list for the whole event, the first tasks not yet
/// completed. How wide the window is depends on how many are done. Completed tasks are stored by their index.
class TaskBoard final : public Common::TaskBoardAbstract
{
public:
    using Window = std::map<int, MergeGame::BoardItem>;

    static void Describe(Type<TaskBoard>& type);

    /// The tasks to show, by index: as many of the first uncompleted ones as the view port for `completed` allows.
    /// Keys that do not parse are passed over and do not count.
    static Window GetCurrentTasks(const MergeEventSettings& settings, const std::set<int>& completed);
    /// The character of the task at `taskIndex`; nothing without characters.
    static std::optional<std::string> NpcSuffixFor(int taskIndex, const std::vector<std::string>& suffixes);

    /// Once, at the board's set-up.
    void Setup(Common::ItemsPropertiesStorageAbstract& propertiesStorage, IAnimationHandler* animHandler,
               Common::ITaskEventsHandler* handler, const MergeEventSettings& eventSettings);
    /// Also stores the task as completed.
    void CompleteTask(Common::TaskCellAbstract& taskCell) override;
    /// After the completed task's cell has shrunk away: reuses it for the tasks that have come into view.
    void AddNewTasks(Common::TaskCellAbstract& completedTaskCell);
    int CompletedTasksCount() const;

private:
    Vector2 GetLayoutSize() const override;
    void AddTaskCells(const Window& tasks);

    std::vector<std::string> npcSuffixes;
    Ref<Common::ItemsPropertiesStorageAbstract> itemsPropertiesStorage;
    Ref<Common::ITaskEventsHandler> eventsHandler;
    Ref<const MergeEventSettings> eventSettings;
    int createdCells = 0;
    std::vector<Ref<Common::TaskCellAbstract>> freeCells;
};

/// A task of a merge event: its place in the event's list, and the character who asks for it.
class TaskCell final : public Common::TaskCellAbstract
{
public:
    static void Describe(Type<TaskCell>& type);
};

/// The card of a task of a merge event, with what it is worth.
class UiTaskBoardItem final : public Common::UiTaskCard
{
public:
    static void Describe(Platform::Type<UiTaskBoardItem>& type);

    void UpdateInfo() override;
    void SetTaskPoints(int points);
    const std::string& NpcId() const { return npcId; }
    /// Empty for no character.
    void SetNpcId(std::string value);

private:
    Ref<Platform::Text> pointsText;
    Ref<UI::OrvelImage> npc;
    std::string npcId;
};

} // namespace Game::MergeGames::MergeEvent1
