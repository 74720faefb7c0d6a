// What the board keeps of a run, the event XP on the stage bar, and the windows after completed tasks.

#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/core/window_awaiter.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/events/merge_event_interfaces.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"
#include "game/merge/events/board.h"
#include "game/merge/events/merge_event_scene.h"
#include "game/merge/events/merge_event_settings.h"
#include "platform/tweens/tween.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/text/text.h"

namespace Game::MergeGames::MergeEvent1
{

using namespace Common;

namespace
{

// OnBoardQuiet looks for this same window by a literal of its own, so the two strings have to
// change together.
constexpr const char* TaskCompletedWindow = "WinEventMergeTaskCompleted";

} // namespace

// The init flag alone decides. When it is set, only the item properties are read here, and
// OneTimeInit hands the returned true on to the board's Create. When it is 0, the rows go, and
// OneTimeInit then writes the fresh board and raises the flag within the transaction it already
// holds.
bool MergeEventSceneAbstract::TryDeserialize()
{
    SkipUndoCell();
    if (eventInfo->InitFlag() != 0)
    {
        ItemsProperties()->Deserialize();
        return true;
    }
    ClearLastRun(Storage());
    return false;
}

// The storage is a parameter because the callers reach it differently: the preload takes it from
// the container, TryDeserialize from the settings.
void MergeEventSceneAbstract::ClearLastRun(IDbAccess& storage)
{
    storage.CleanupBoard();
    storage.CleanupVisibility();
    storage.CleanupCompletedTasks();
}

std::vector<ResourceSystem::ResourceLoadTask> MergeEventSceneAbstract::GetResourcesForLoading()
{
    // Until a fresh board is set up the rows are the last run's, perhaps another event's, whose items this event has
    // no pictures for: they go before the board's sprites are looked up.
    const GameEvents::IGameEventMergeInfo* info = GameEvents::CurrentMergeEventInfo();
    auto* storage = Container::TryGet<IDbAccess>();
    if (info && info->InitFlag() == 0 && storage)
    {
        // The three cleanups are one step. The flag is still 0 afterwards, so TryDeserialize
        // clears once more during the set-up, which does no harm to rows already gone.
        const TransactionScope transaction;
        ClearLastRun(*storage);
    }
    return MergeGameAbstract::GetResourcesForLoading();
}

void MergeEventSceneAbstract::Serialize(SerializationType type)
{
    if (HasFlag(type, SerializationType::Board) && Board())
    {
        Storage().WriteBoard(*Board());
    }
}

void MergeEventSceneAbstract::UpdateProgressInfo(float progress, int points, int stageSize)
{
    progressStar->GetImage().SetFillAmount(progress);
    progressText->SetText(Format("{0}/{1}", points, stageSize));
}

// Redraws at once when the XP is the one already shown, animates within the current stage, and
// leaves the board for any other stage. With one stage completed, index 1 is the current stage and
// animates, while XP that reaches index 2 leads back to the main screen. Needs analytics, so
// OneTimeInit creates it first.
void MergeEventSceneAbstract::UpdateProgress(int xp)
{
    const StageProgress stage = eventInfo->Points().GetProgress(xp);
    analytics->SetLevel(stage.index + 1);
    if (xp == localXp)
    {
        UpdateProgressInfo(stage.progress, stage.points, stage.size);
    }
    else if (stage.index == eventInfo->StagesCompleted())
    {
        // The start is the fill on screen, and the points are worked back from it. With the bar at
        // 0.25 and the stage now at 30 of 40 (0.75), change is 0.5 and pointsFrom is 30 - 0.5 * 40
        // = 10; halfway through, the bar stands at 0.5 and the text reads 20/40.
        const float from = progressStar->GetImage().FillAmount();
        const float change = stage.progress - from;
        const auto size = static_cast<float>(stage.size);
        const float pointsFrom = static_cast<float>(stage.points) - change * size;
        const Callback<void(float)> show(this, [this, from, change, size, pointsFrom](float p) {
            UpdateProgressInfo(from + change * p, static_cast<int>(pointsFrom + change * size * p),
                               static_cast<int>(size));
        });
        AnimationHandler()->RegisterEx(Tween::Value(this, 0.f, 1.f, ProgressAnimationTime, show).Ease(Ease::InOutSine),
                                       AnimationCallback(this, [show](int, bool forced) {
                                           // A tween that is cut short may not have reached its
                                           // last value, so the final state is set by hand.
                                           if (forced)
                                           {
                                               show(1);
                                           }
                                       }));
    }
    else
    {
        // A stage has been reached that its main screen has not paid yet.
        UpdateProgressInfo(stage.progress, stage.points, stage.size);
        OnClickBack();
    }
    // Stored last, because the first test above needs the previous value.
    localXp = xp;
}

void MergeEventSceneAbstract::ShowTaskCompleteWindows()
{
    // Raised before the routine starts, so that OnBoardQuiet cannot start a second one over the
    // same queue.
    showingTaskWindows = true;
    StartRoutine(this, ShowTaskCompleteWindowsRoutine());
}

Routine<void> MergeEventSceneAbstract::ShowTaskCompleteWindowsRoutine()
{
    while (!completedTaskKeys.empty())
    {
        // Copied and removed before the window opens: the key is not shown twice if the routine is
        // cut off while waiting. Keys that are queued in the meantime are picked up by the same
        // loop.
        const std::string key = completedTaskKeys.front();
        completedTaskKeys.pop_front();
        const auto parts = DataMapper::TryParseBoardItemKey(key);
        const BaseChainInfo* chain = parts ? BoardSettings()->ChainsInfo().TryGetInfo(parts->type) : nullptr;
        // A key that does not parse, or whose chain is unknown, is dropped without a window and
        // the next one follows.
        if (!chain)
        {
            continue;
        }
        WindowAbstract* window = WindowsManager()->OpenWindow(
            TaskCompletedWindow, {chain->GetLargeImageResourceKey(parts->level),
                                  Locale()->GetString(chain->GetItemLocaleKey(parts->level))});
        if (window)
        {
            co_await Awaiters::WindowAwaiter(*window);
        }
    }
    showingTaskWindows = false;
    // The XP was added when the task was completed, but the bar moves only now: the next
    // UpdateInternal sees this flag and calls UpdateProgress.
    progressCheck = true;
}

} // namespace Game::MergeGames::MergeEvent1
