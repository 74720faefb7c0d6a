// The scene's parts, its life, and what it adds to merging and to completing a task.

#include "game/merge/events/merge_event_scene.h"

#include "engine/core/container.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/player_game.h"
#include "game/events/merge_event_interfaces.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/common/scene/pair_hint_controller.h"
#include "game/merge/common/storage/event_db_access.h"
#include "game/merge/common/views/emitter_animator.h"
#include "game/merge/events/board.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/lua_api.h"
#include "game/merge/events/merge_event_resource_manager.h"
#include "game/merge/events/merge_event_settings.h"
#include "game/merge/events/task_board.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

#include <algorithm>
#include <limits>

namespace Game::MergeGames::MergeEvent1
{

using namespace Common;

void MergeEventSceneAbstract::Describe(Type<MergeEventSceneAbstract>& type)
{
    using Self = MergeEventSceneAbstract;
    type.Base<MergeGameAbstract>()
        .Field("itemInfo", &Self::itemInfo)
        .Field("itemDesc", &Self::itemDesc)
        .Field("nothingSelected", &Self::nothingSelected)
        .Field("btnItemInfo", &Self::btnItemInfo)
        .Field("buttonsSection", &Self::buttonsSection)
        .Field("buttonSectionItems", &Self::buttonSectionItems)
        .Field("btnUndoButton", &Self::btnUndoButton)
        .Field("btnSellItem", &Self::btnSellItem)
        .Field("btnAds", &Self::btnAds)
        .Field("btnDiamonds", &Self::btnDiamonds)
        .Field("progressStar", &Self::progressStar)
        .Field("progressText", &Self::progressText)
        .Property("EventInfo", &Self::EventInfo)
        .Property("EventPrefix", &Self::EventPrefix)
        .Property("LocalXp", &Self::LocalXp)
        .Method("ModifyXp", &Self::ModifyXp)
        .Method("TryShowNoPlaceWindow", &Self::TryShowNoPlaceWindow);
}

// Both are defined here because the header only declares EmitterAnimator, and the unique_ptr needs
// the complete class to destroy it.
MergeEventSceneAbstract::MergeEventSceneAbstract() = default;
MergeEventSceneAbstract::~MergeEventSceneAbstract() = default;

// Neither the cast nor the pointer is checked: call it only once CreateBoard's result is in place.
MergeEvent1::Board& MergeEventSceneAbstract::EventBoard() const
{
    return static_cast<MergeEvent1::Board&>(*Board());
}

// Unlike the static casts around it, this reference cast is checked and throws std::bad_cast if
// the task board is of another class.
TaskBoard& MergeEventSceneAbstract::Tasks() const
{
    return dynamic_cast<MergeEvent1::TaskBoard&>(*TaskBoard());
}

MergeEventSettings& MergeEventSceneAbstract::Settings() const
{
    return static_cast<MergeEventSettings&>(*BoardSettings());
}

IDbAccess& MergeEventSceneAbstract::Storage() const
{
    return Settings().DbAccess();
}

LuaApi& MergeEventSceneAbstract::Script() const
{
    return static_cast<LuaApi&>(ScriptApi());
}

// Also null when nothing is selected, since a dynamic_cast of null gives null.
UiBoardItem* MergeEventSceneAbstract::InfoEmitterItem() const
{
    auto* item = dynamic_cast<UiBoardItem*>(InfoItem());
    return item && item->GetEmitter() ? item : nullptr;
}

GameEvents::IGameEventMergeInfo* MergeEventSceneAbstract::ResolveEventInfo() const
{
    GameEvents::IGameEventMergeInfo* info = GameEvents::CurrentMergeEventInfo();
    if (!info)
    {
        Logger().Error("MergeEventSettings. Merge event is null");
        return nullptr;
    }
    if (!IsOwnEvent(*info))
    {
        Logger().ErrorFormat("The open merge event \"{0}\" has another board: this one is not built", info->Name());
        return nullptr;
    }
    return info;
}

// The info and the provider are separate interfaces, so this casts across from one to the other.
// The result is null without an event, or when the info does not provide a manager.
IMergeEventResourceManager* MergeEventSceneAbstract::EventResm() const
{
    const auto* provider = dynamic_cast<const IResmProvder*>(eventInfo.Get());
    return provider ? provider->Resm() : nullptr;
}

// Once the scene has its event it keeps to that event's manager, even if another event becomes
// current. Before that it takes the current event's, whichever scene that event belongs to.
IMergeGameBaseResourceManager* MergeEventSceneAbstract::GetResm() const
{
    if (eventInfo)
    {
        return EventResm();
    }
    // Asked for before the set-up, to preload the board's sprites.
    const auto* provider = dynamic_cast<const IResmProvder*>(GameEvents::CurrentMergeEventInfo());
    return provider ? provider->Resm() : nullptr;
}

IBaseDbAccess* MergeEventSceneAbstract::CreatDbAccess()
{
    return Container::Get<IDbAccess>();
}

// Besides making the api, this is where eventInfo is set, and the rest of the set-up relies on it.
// Without an own event, or without its manager, the api is made with a null manager.
std::shared_ptr<LuaApiAbstract> MergeEventSceneAbstract::CreateLuaApi(LuaFunctionCache& functions)
{
    eventInfo = ResolveEventInfo();
    IMergeEventResourceManager* resm = eventInfo ? EventResm() : nullptr;
    if (eventInfo && !resm)
    {
        Logger().Error("MergeEventSettings. Resource manager is null");
    }
    return std::make_shared<LuaApi>(functions, resm);
}

std::shared_ptr<ItemsPropertiesStorageAbstract> MergeEventSceneAbstract::CreateItemsPropertiesStorage()
{
    return std::make_shared<ItemsPropertiesStorage>(Settings());
}

// Dereferences the item properties, so CreateItemsPropertiesStorage has to have run, and before it
// the settings have to exist.
std::shared_ptr<BaseBoardAbstract> MergeEventSceneAbstract::CreateBoard()
{
    return std::make_shared<MergeEvent1::Board>(Settings(), *ItemsProperties());
}

// Builds the scene once, in an order that matters: panel and UI first, then the stored or fresh
// board, then the tasks, and last the progress bar, which needs analytics.
void MergeEventSceneAbstract::OneTimeInit()
{
    SetUpInfoPanel();
    // Set before Create fills the board, so the callback is in place by the time there are
    // emitters to unlock.
    Settings().SetEmitterUnlocked({this, &MergeEventSceneAbstract::OnEmitterUnlocked});
    // On this early return analytics and emitterAnimator stay empty, which is why _onActivate
    // stops when there is no board.
    if (!CreateUiElements())
    {
        return;
    }

    // A fresh board and its init flag are one step: a restart finds either the last run's rows or the new board.
    const TransactionScope transaction;
    const bool saved = TryDeserialize();
    SelectCell(nullptr, false);
    EventBoard().Create(CellPool(), CellBackPool(), saved);
    Tasks().Setup(*ItemsProperties(), AnimationHandler(), this, Settings());

    RestartHint();
    TickItems();

    analytics.emplace(eventInfo->Name());
    emitterAnimator = std::make_unique<EmitterAnimator>(
        *AnimationHandler(), EmitterAnimator::ApplyAlpha(this, &MergeEventSceneAbstract::BlinkEmitters));

    UpdateCellInfo(nullptr);
    MarkTaskItems();
    if (!saved)
    {
        Serialize(SerializationType::All);
        eventInfo->SetInitFlag(1);
    }
    // Setting localXp first makes UpdateProgress take its "same XP" branch: the bar is drawn at
    // once, without an animation and without leaving the board even if a reached stage is still
    // unpaid.
    localXp = eventInfo->XpPoints();
    UpdateProgress(localXp);
}

void MergeEventSceneAbstract::_onActivate()
{
    MergeGameAbstract::_onActivate();
    if (!Board())
    {
        return;
    }
    Script().CheckTutorial();
    emitterAnimator->CreateAnimation();
    // The event's XP may have changed while the scene was off; the next UpdateInternal compares it
    // with the bar.
    progressCheck = true;
    // The windows' routine ended with the scene that was switched off; the keys it had left are still due.
    showingTaskWindows = false;
}

void MergeEventSceneAbstract::UpdateInternal()
{
    // The flag is cleared before the call, so each request is served once, even when
    // UpdateProgress leaves the scene.
    if (std::exchange(progressCheck, false))
    {
        UpdateProgress(eventInfo->XpPoints());
    }
    Script().TryShowTutorial();
}

// Tasks completed while the board was busy wait in the queue until now, and one routine shows
// their windows in turn. Nothing starts while that routine runs or while such a window is open.
void MergeEventSceneAbstract::OnBoardQuiet()
{
    if (!completedTaskKeys.empty() && !showingTaskWindows && !WindowsManager()->GetWindow("WinEventMergeTaskCompleted"))
    {
        ShowTaskCompleteWindows();
    }
}

// Changes the event's XP but not the bar, which waits for progressCheck. A negative value lowers
// the XP. At 2147483640 points, adding 100 gives 2147483647. Without an event the call does
// nothing.
void MergeEventSceneAbstract::ModifyXp(int value)
{
    if (!eventInfo)
    {
        return;
    }
    // A script may pass any number: the sum stops at the ends of the range rather than wrapping round.
    const std::int64_t sum = std::int64_t{eventInfo->XpPoints()} + value;
    eventInfo->SetXpPoints(static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    Serialize(SerializationType::Json);
}

// Opens no window itself. It also answers true when there is no board.
bool MergeEventSceneAbstract::TryShowNoPlaceWindow(int count) const
{
    return !Board() || !Board()->HasFreeCells(count);
}

// The emitter settings come first, because the merged item's emitter is read right after them. The
// dragged item's emitter is merged in only when both items have one; otherwise the target keeps
// what its settings gave it.
void MergeEventSceneAbstract::OnItemMerged(UiBoardItemAbstract& merged, const UiBoardItemAbstract& dragged)
{
    auto& target = static_cast<UiBoardItem&>(merged);
    target.ApplyEmitterSettings();
    const auto* carried = dynamic_cast<const UiBoardItem*>(&dragged);
    Emitter* emitter = target.GetEmitter();
    const Emitter* other = carried ? carried->GetEmitter() : nullptr;
    if (emitter && other)
    {
        emitter->Merge(*other);
    }
}

bool MergeEventSceneAbstract::IsNeedShowBubbleOnMerge(const UiBoardItemAbstract& merged)
{
    return Script().IsNeedShowBubbleOnMerge(merged, *ItemsProperties(), *Board());
}

void MergeEventSceneAbstract::OnDiamondBubbleCreated(const UiBoardItemAbstract& item)
{
    analytics->BubbleAppearance(item, CurrencyType::Diamonds, Script().GetRemoveBubblePrice(item));
}

// Queues the key for the windows and the cell for OnTaskCellHidden, then adds the XP. The key is
// copied because the cell is given new tasks later. Points go by the task's index: with points {5,
// 10}, index 1 adds 10, while -1 or 2 adds 0.
void MergeEventSceneAbstract::OnTaskCompleted(TaskCellAbstract& taskCell)
{
    const UiBoardTaskItemAbstract& task = taskCell.BoardItem();
    completedTaskKeys.push_back(task.Key());
    hidingTaskCells.emplace_back(&taskCell);
    const std::vector<int>& points = Settings().TasksPoints();
    const int index = taskCell.TaskIndex();
    if (const auto taskId = GetTaskId(task))
    {
        analytics->TaskCompleted(*taskId);
    }
    ModifyXp(index >= 0 && index < std::ssize(points) ? points[static_cast<std::size_t>(index)] : 0);
}

void MergeEventSceneAbstract::OnTaskCellHidden(bool /*forced*/)
{
    // The cells shrink for the same time, so they end in the order in which their tasks were completed.
    if (hidingTaskCells.empty())
    {
        return;
    }
    // The entry is removed even when its cell is gone, so the cells behind it still meet their own
    // callbacks. Only the new tasks are skipped then; the layout, the marks and the cloud sync
    // follow either way.
    const Ref<TaskCellAbstract> cell = hidingTaskCells.front();
    hidingTaskCells.pop_front();
    if (cell)
    {
        Tasks().AddNewTasks(*cell);
    }
    Tasks().UpdateLayoutSize();
    MarkTaskItems();
    ExecuteCloudSync();
}

void MergeEventSceneAbstract::UpdateItem(UiBoardItemAbstract& item, std::int64_t curTime)
{
    MergeGameAbstract::UpdateItem(item, curTime);
    auto* eventItem = dynamic_cast<UiBoardItem*>(&item);
    Emitter* emitter = eventItem ? eventItem->GetEmitter() : nullptr;
    if (!emitter)
    {
        return;
    }
    // Refreshed before Locked() is read, so the panel's text goes by the emitter's state of this
    // moment and is left alone once the lock is off.
    emitter->Refresh();
    if (&item == InfoItem() && emitter->Locked())
    {
        UpdateEmitterTextInfo();
    }
}

} // namespace Game::MergeGames::MergeEvent1
