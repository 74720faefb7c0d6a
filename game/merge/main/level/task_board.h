#pragma once

#include "game/merge/common/storage/merge_rows.h"
#include "game/merge/common/views/task_board_abstract.h"
#include "game/merge/main/level/board_item.h"

namespace Game::MergeGames::Common
{
class ItemsPropertiesStorageAbstract;
}

namespace Game::MergeGames::MergeGame
{

class ItemsStack;
class LevelInfo;
class MergeGameSettings;
struct PlayerProgress;

/// The open tasks of the main game's level, after the button of the stack of bought items.
class TaskBoard final : public Common::TaskBoardAbstract
{
public:
    using TaskRows = std::vector<Common::MergeGameItem>;

    static void Describe(Type<TaskBoard>& type);

    /// The stored open tasks, fitted to a level that may have changed since they were saved: a task that the level
    /// no longer has gives way to one from the end of the level's list. Nothing without progress.
    static std::optional<TaskRows> ResolveChangedTasks(const BoardItems& levelTasks, const PlayerProgress* progress);

    /// Shows the stored open tasks or, without `progress`, all tasks of the level.
    void Setup(std::shared_ptr<const LevelInfo> level, const PlayerProgress* progress,
               Common::ItemsPropertiesStorageAbstract& propertiesStorage, IAnimationHandler* animHandler,
               Common::ITaskEventsHandler* handler, const MergeGameSettings& mgSettings, Callback<void()> onStackClick);

    /// Also shows, changes or hides the stack's button.
    void UpdateLayoutSize() override;
    int GetCompletedTasksCount() const;
    RectTransform& StackRectTransform() const;
    bool IsStackVisible() const;

private:
    Vector2 GetLayoutSize() const override;
    void CreateTaskCells(const BoardItems& levelTasks, const std::optional<TaskRows>& storedTasks,
                         Common::ITaskEventsHandler* handler);
    void AssignCustomers();
    void OnStackShrunk();

    Ref<ItemsStack> itemsStack;
    Ref<const MergeGameSettings> gameSettings;
    std::shared_ptr<const LevelInfo> levelInfo;
};

} // namespace Game::MergeGames::MergeGame
