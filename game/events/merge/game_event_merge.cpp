/*
 * Carries a merge event from its offer to its payout. The info keeps the saved state and owns a
 * runtime, created on first need, which holds the script, the resources and the windows and points
 * back at the info without owning it. An active event offers the join window; joining starts the
 * run, and its end, by time or by completed stages, is settled in TryShowWindow before the result
 * window opens. Closing that window closes the info, which disposes of the runtime; a later
 * request builds a new one.
 */
#include "game/events/merge/game_event_merge.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/balance_info_provider.h"
#include "game/economy/bank_manager.h"
#include "game/economy/currency.h"
#include "game/economy/loot_box_manager.h"
#include "game/economy/player_game.h"
#include "game/merge/events/merge_event_resource_manager.h"
#include "platform/json/json_mapper.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <filesystem>

namespace Game::GameEvents
{

using OrvelEngine::GameEvents::EventState;

namespace
{

/// The join window is offered unasked at most once in this many seconds.
constexpr std::int64_t JoinWindowPause = 86401;

// Whole seconds of Unix time in UTC, the unit of the saved launch and join window times.
std::int64_t NowSeconds()
{
    return Clock::UtcNow().ToUnixSeconds();
}

} // namespace

// The info.

GameEventMergeInfoCore::GameEventMergeInfoCore() : eventsController(Container::Get<IMergeEventsController>()) {}

// The runtime points back at this info, so it is disposed of while the info still exists.
GameEventMergeInfoCore::~GameEventMergeInfoCore()
{
    if (gameEvent)
    {
        gameEvent->Dispose();
    }
}

// The two values are combined as flags, so the event answers to both kinds.
GameEventType GameEventMergeInfoCore::Type() const
{
    return static_cast<GameEventType>(static_cast<int>(GameEventType::Standalone) |
                                      static_cast<int>(GameEventType::EventMerge));
}

// An unknown id is logged and gives nullopt, which the caller has to handle.
std::optional<std::string> GameEventMergeInfoCore::TryGetBackResourceKey(const std::string& backId) const
{
    const EventBackgrounds& backs = Backgrounds();
    if (const auto found = backs.find(backId); found != backs.end())
    {
        return found->second;
    }
    Logger().Error("TryGetBackResourceKey. Back \"" + backId + "\" is not found");
    return std::nullopt;
}

std::string_view GameEventMergeInfoCore::ClassName() const
{
    return "GameEventMergeInfoAbstract";
}

// Without a controller the length is zero, which Start refuses for an active event.
TimeSpan GameEventMergeInfoCore::Duration() const
{
    return eventsController ? eventsController->Duration() : TimeSpan();
}

// The short keys are the names in the save: after a change to one, the value in existing saves
// would no longer be read.
void GameEventMergeInfoCore::MapJson(JsonMapper& json)
{
    GameEventInfoAbstract::MapJson(json);
    json.Member("lt", launchTime)
        .Member("xp", xpPoints)
        .Member("if", initFlag)
        .Member("fbc", failBubbleCount)
        .Member("jwt", joinWindowTime);
    if (json.IsReading())
    {
        // The board only ever adds points: a damaged save's negative count would swallow the next ones.
        xpPoints = std::max(xpPoints, 0);
    }
}

// Disabling wins over everything, even over a run already started.
bool GameEventMergeInfoCore::IsAvailable() const
{
    return !Disabled() && GetAvailability();
}

// An event that is active or started stays available whatever the schedule last said; the flag
// matters only before that.
bool GameEventMergeInfoCore::GetAvailability() const
{
    return State() == EventState::Active || State() == EventState::Started || isAvailable;
}

// The flag follows the controller's latest answer, and the notification goes out on each positive
// one, not only on the first.
void GameEventMergeInfoCore::CheckAvailability()
{
    isAvailable = eventsController && eventsController->IsEventAvailable(*this);
    if (isAvailable)
    {
        RaiseBecameAvailable();
    }
}

// Serialized at once, as in the three setters below, so a change survives without a separate save
// call.
void GameEventMergeInfoCore::SetInitFlag(int value)
{
    initFlag = value;
    Serialize();
}

void GameEventMergeInfoCore::SetFailBubbleCount(int value)
{
    failBubbleCount = value;
    Serialize();
}

void GameEventMergeInfoCore::SetJoinWindowTime(std::int64_t value)
{
    joinWindowTime = value;
    Serialize();
}

void GameEventMergeInfoCore::SetXpPoints(int value)
{
    xpPoints = value;
    Serialize();
}

// A missing timer counts as not running.
bool GameEventMergeInfoCore::IsTimerActive() const
{
    return EventTimer() && EventTimer()->IsActive();
}

void GameEventMergeInfoCore::StopTimer()
{
    if (EventTimer())
    {
        EventTimer()->Stop();
    }
}

// A started run without a running timer has used up its time, so its finish is handled now rather
// than waiting for a tick that won't come.
void GameEventMergeInfoCore::InitializeTimer()
{
    if (State() == EventState::Started && !IsTimerActive())
    {
        OnTimerFinish();
    }
}

OrvelEngine::GameEvents::IGameEvent* GameEventMergeInfoCore::GameEvent() const
{
    return &GetOrCreateGameEvent();
}

// Creates the runtime on first use, even from const methods, so a plain question such as
// IsAllStagesCompleted can load the script.
IGameEventMergeBase& GameEventMergeInfoCore::GetOrCreateGameEvent() const
{
    if (!gameEvent)
    {
        // Stored before Initialize runs, so a call that comes back here from within it gets this
        // object instead of making a second one.
        gameEvent = CreateEvent();
        const std::string folder = Utils::PathCombine(
            Utils::PathCombine(OrvelEngine::AppPaths::LuaScripts(), GameEventsConstants::ScriptsFolder), Name());
        gameEvent->Initialize(folder, const_cast<GameEventMergeInfoCore&>(*this));
    }
    return *gameEvent;
}

// The member is emptied before Dispose, so a nested call finds nothing left to destroy, while the
// local pointer keeps the object alive until Dispose has returned.
void GameEventMergeInfoCore::DestroyGameEventObject()
{
    if (const std::shared_ptr<IGameEventMergeBase> destroyed = std::exchange(gameEvent, nullptr))
    {
        destroyed->Dispose();
    }
}

void GameEventMergeInfoCore::Activate()
{
    // Only the schedule's next answer may offer the event again.
    isAvailable = false;
    GameEventInfoAbstract::Activate();
    GetOrCreateGameEvent().Activate();
}

// Only an active event is held to the one-second minimum. True means that the base class accepted
// the start as well.
bool GameEventMergeInfoCore::Start()
{
    if (State() == EventState::Active && !(Duration() >= TimeSpan::FromSeconds(1)))
    {
        // No configuration has yet given a length that can be timed: a run started now would not end when it
        // should. The event waits, still Active, to be joined under one that does.
        Logger().ErrorFormat("Start. Game event '{0}' has no run length that can be timed", Name());
        return false;
    }
    const std::int64_t previous = launchTime;
    // The launch time is already in place while the base start runs, and is put back if that
    // fails, so a refused start leaves no trace in it.
    launchTime = NowSeconds();
    if (!GameEventInfoAbstract::Start())
    {
        launchTime = previous;
        return false;
    }
    return true;
}

void GameEventMergeInfoCore::OnMainButtonClickAction()
{
    GetOrCreateGameEvent().OnMainButtonClickAction();
}

// The boxes come first, because finishing clears the stage record and the points. One transaction
// spans both, so paying out and resetting belong together.
void GameEventMergeInfoCore::TimeOut()
{
    OrvelEngine::TransactionScope transaction;
    AddUnpaidStageBoxes();
    FinishInt(false, false);
}

// Hands out the boxes of stages that were reached but not yet paid. With nothing unpaid it returns
// before asking for the manager, so its absence is logged only when it matters.
void GameEventMergeInfoCore::AddUnpaidStageBoxes()
{
    const std::vector<int> unpaid = UnpaidStages();
    if (unpaid.empty())
    {
        return;
    }
    auto* boxes = Container::TryGet<Types::LootBoxes::ILootBoxManager>();
    if (!boxes)
    {
        Logger().Error("TimeOut. There is no loot box manager for the reached stages");
        return;
    }
    const MergeGames::MergeEvent1::StagePoints& stages = Points();
    for (const int stage : unpaid)
    {
        // A stage without a loot table has no box to give and is passed over.
        if (const std::optional<std::string> lootTable = stages[stage])
        {
            boxes->AddLootBox(boxes->CreateLootBox(*lootTable, Name()));
        }
    }
}

// Wipes what belongs to this run before the base class finishes the event.
void GameEventMergeInfoCore::FinishInt(bool completed, bool forced)
{
    OrvelEngine::TransactionScope transaction;
    ClearStageRecord();
    // Written directly rather than through the setters, each of which would serialize a half-reset
    // state.
    xpPoints = 0;
    initFlag = 0;
    failBubbleCount = 0;
    // Zero means that the join window has not been shown, so the next offer need not wait out the
    // pause.
    joinWindowTime = 0;
    GameEventInfoAbstract::FinishInt(completed, forced);
}

void GameEventMergeInfoCore::AllStagesCompleted()
{
    GetOrCreateGameEvent().AllStagesCompleted();
}

bool GameEventMergeInfoCore::IsAllStagesCompleted() const
{
    return GetOrCreateGameEvent().IsAllStagesCompleted();
}

MergeGames::MergeEvent1::StagePoints& GameEventMergeInfoCore::Points()
{
    return GetOrCreateGameEvent().Points();
}

MergeGames::MergeEvent1::IMergeEventResourceManager* GameEventMergeInfoCore::Resm() const
{
    return GetOrCreateGameEvent().Resm();
}

// Closes a runtime only if there is one, as asking for it through GetOrCreateGameEvent would build
// one just to close it. It must close before it is destroyed, since closing still uses its
// resources and scenes.
void GameEventMergeInfoCore::Close()
{
    if (gameEvent)
    {
        gameEvent->Close();
    }
    DestroyGameEventObject();
}

void GameEventMergeInfoCore::Describe(Platform::Type<GameEventMergeInfoCore>& type)
{
    type.Base<IGameEventMergeInfo>()
        .Property("Type", &GameEventMergeInfoCore::Type)
        .Method("GetAvailability", &GameEventMergeInfoCore::GetAvailability);
}

// The runtime.

GameEventMergeAbstractCore::GameEventMergeAbstractCore(const MergeEventNames& names)
    : names(names), logger(names.className), points(std::make_shared<MergeGames::MergeEvent1::StagePoints>())
{
    // Two members share this one manager; unloading and disposal below go through `resources`.
    auto made = std::make_shared<MergeGames::MergeEvent1::MergeEventResourceManager>(Utils::PathCombine(
        Utils::PathCombine(OrvelEngine::AppPaths::LuaScripts(), GameEventsConstants::ScriptsFolder), names.folder));
    resources = made;
    resm = std::move(made);
}

// With 5 stages in the table the event is complete from the fifth on. Without an info the answer
// is false.
bool GameEventMergeAbstractCore::IsAllStagesCompleted() const
{
    return info && info->StagesCompleted() >= points->Count();
}

// Defaulted here, where LuaScriptHelper is a complete type that its owning pointer can delete.
GameEventMergeAbstractCore::~GameEventMergeAbstractCore() = default;

// Ties the runtime to its info, looks up the services and loads the event's script. False means
// that the info was of another kind or the script did not load; the steps after the failure are
// then left undone.
bool GameEventMergeAbstractCore::Initialize(const std::string& folderPath,
                                            OrvelEngine::GameEvents::IGameEventInfoBase& eventInfo)
{
    info = dynamic_cast<GameEventMergeInfoCore*>(&eventInfo);
    if (!info)
    {
        Logger().Error("Initialize. The info is not a merge event's");
        return false;
    }
    // The name is the last part of the folder path, without an extension if it has one.
    name = std::filesystem::path(folderPath).stem().string();
    scenesManager = Container::Get<OrvelEngine::IScenesManager>();
    player = Container::Get<IPlayerGame>();
    balanceInfoProvider = Container::TryGet<IBalanceInfoProvider>();
    luaHelper = std::make_unique<OrvelEngine::LuaScriptHelper>();
    if (!luaHelper->LoadScript(Utils::PathCombine(folderPath, GameEventsConstants::EventScriptName), this))
    {
        return false;
    }
    scriptsPath = folderPath;
    // The run ended, by time or by its last stage, before this runtime existed, so the result
    // window is still owed to the player.
    if (info->State() == EventState::Started && (!info->IsTimerActive() || IsAllStagesCompleted()))
    {
        isWindowAvailable = true;
    }
    return true;
}

// Selects the merge event's balance, if there is a provider, and always reports success.
bool GameEventMergeAbstractCore::Start()
{
    if (balanceInfoProvider)
    {
        balanceInfoProvider->SetActualBalanceName(BalanceEntity::MergeEvent);
    }
    return true;
}

// Settles a finished run or offers an active one. True means that a window was asked for; false
// leaves the turn to others.
bool GameEventMergeAbstractCore::TryShowWindow()
{
    if (!info)
    {
        return false;
    }
    switch (info->State())
    {
    case EventState::Started:
        if (!isWindowAvailable)
        {
            return false;
        }
        // Cleared before anything else happens, so the same result is not settled and shown twice.
        isWindowAvailable = false;
        if (IsAllStagesCompleted())
        {
            // The event is completed before its window opens, so the outcome doesn't depend on the
            // player closing it. The timeout branch keeps the same order.
            info->Complete();
            CreateWindow(ViewType::Complete, {}, {this, &GameEventMergeAbstractCore::CloseInfo});
        }
        else
        {
            // Stages are still open and time is left, so there is no result to show yet.
            if (info->IsTimerActive())
            {
                return false;
            }
            info->TimeOut();
            CreateWindow(ViewType::TimeOut, {}, {this, &GameEventMergeAbstractCore::CloseInfo});
        }
        return true;
    case EventState::Active: {
        // A showing later than now was written under a clock that has since been set back: the pause after it can't
        // be measured, and counts as over rather than holding the window back until the clock catches up.
        const std::int64_t shown = info->JoinWindowTime();
        const std::int64_t now = NowSeconds();
        // A window shown at 1000 is held back at 87400, 86400 seconds later, and offered again at
        // 87401. Zero means it was never shown.
        if (shown != 0 && now >= shown && now - shown < JoinWindowPause)
        {
            return false;
        }
        ShowJoinWindow();
        return true;
    }
    case EventState::Inactive:
        break;
    }
    return false;
}

// Closing the info releases its hold on this runtime, so nothing after that call may touch a
// member.
void GameEventMergeAbstractCore::CloseInfo()
{
    if (info)
    {
        info->Close();
    }
}

// The time is saved before the window opens, so a window opened from the button also restarts the
// pause, although the button itself doesn't wait for it.
void GameEventMergeAbstractCore::ShowJoinWindow()
{
    info->SetJoinWindowTime(NowSeconds());
    CreateWindow(ViewType::Join, {this, &GameEventMergeAbstractCore::OnJoin}, {});
}

// Starts the run, then tops up the event energy and resets its purchase counters.
void GameEventMergeAbstractCore::OnJoin()
{
    if (!info)
    {
        return;
    }
    {
        // The inner block ends the transaction before the scene is switched below. If the start is
        // refused, the method leaves before any energy is given.
        OrvelEngine::TransactionScope transaction;
        if (!info->Start())
        {
            return;
        }
        if (player)
        {
            Currencies::IEnergyHandler* energy = player->EventEnergyHandler();
            const std::int64_t balance = player->GetCurrencyValue(CurrencyType::EventEnergy);
            // Fills up to the cap and takes nothing away: a balance of 30 under a cap of 100 gains
            // 70, one of 120 stays.
            if (energy && balance < energy->EnergyCap())
            {
                player->ModifyCurrency(CurrencyType::EventEnergy, energy->EnergyCap() - balance);
            }
        }
        if (auto* bank = Container::TryGet<Bank::IBankManager>())
        {
            bank->ResetEventEnergyGroupCounters();
        }
    }
    // With the run started, the button's action now leads to the event's scene instead of the join
    // window.
    OnMainButtonClickAction();
}

void GameEventMergeAbstractCore::CreateWindow(ViewType view, Callback<void()> onOk, Callback<void()> onClosed)
{
    auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
    if (!windows)
    {
        Logger().Error("CreateWindow. There is no windows manager");
        return;
    }
    const OrvelEngine::Windows::WindowArgs args{Value::From(SharedFrom<IGameEventMergeInfo>(info)),
                                                Value(static_cast<int>(view))};
    // These are static, shared by the merge events' windows, so they are set anew before each
    // opening.
    Windows::WinEventMerge::StaticResName = IntroWinResGroup();
    Windows::WinEventMerge::StaticSprName = IntroWinSprName();
    if (OrvelEngine::Windows::WindowAbstract* window =
            windows->OpenWindow(SimpleClassName(typeid(Windows::WinEventMerge)), args))
    {
        // Without `onOk` the window keeps its own button handling, as for the result windows,
        // which pass only `onClosed`.
        if (onOk)
        {
            const Ref<OrvelEngine::Windows::WindowAbstract> held(window);
            // The window closes before `onOk` runs, so a scene switch or another window started
            // there doesn't find it open. The reference doesn't keep the window alive, hence the
            // test.
            window->onOkButton = {this, [held, onOk] {
                                      if (held)
                                      {
                                          held->Close();
                                      }
                                      onOk();
                                  }};
        }
        if (onClosed)
        {
            window->onClosed = std::move(onClosed);
        }
    }
}

// Enters the scene of a started event and offers to join an active one; in other states the click
// does nothing.
void GameEventMergeAbstractCore::OnMainButtonClickAction()
{
    if (!info)
    {
        return;
    }
    if (info->State() == EventState::Started)
    {
        // Raised before the switch, so the event already counts as open while its scene loads;
        // OnSceneSwitched takes it back if the switch fails.
        info->RaiseOpenEvent();
        if (scenesManager)
        {
            scenesManager->SwitchSceneForward(EventMainScreenSceneName(),
                                              {this, &GameEventMergeAbstractCore::OnSceneSwitched});
        }
    }
    else if (info->State() == EventState::Active)
    {
        ShowJoinWindow();
    }
}

void GameEventMergeAbstractCore::OnSceneSwitched(bool success)
{
    if (!success && info)
    {
        info->RaiseCloseEvent();
    }
}

// Resources are unloaded in any case, but the scene changes only if this event is the current one,
// so closing another event doesn't throw the player out of where they are.
void GameEventMergeAbstractCore::Close()
{
    UnloadResources();
    const auto* manager = Container::TryGet<IGameEventsManager>();
    // Cast to the manager's pointer type, so that both sides compare the same base of the object.
    if (info && manager && manager->CurrentEventInfo() == static_cast<IStandaloneGameEventInfo*>(info))
    {
        info->RaiseCloseEvent();
        if (scenesManager)
        {
            scenesManager->SwitchScene(MainScreenSceneName);
        }
    }
}

void GameEventMergeAbstractCore::UnloadResources()
{
    if (resources)
    {
        resources->UnloadAll();
    }
}

// The script helper was given this object when it loaded, so it is disposed of and dropped here,
// before the runtime itself goes away.
void GameEventMergeAbstractCore::Dispose()
{
    if (resources)
    {
        resources->Dispose();
    }
    if (luaHelper)
    {
        luaHelper->Dispose();
        luaHelper.reset();
    }
}

void GameEventMergeAbstractCore::Describe(Platform::Type<GameEventMergeAbstractCore>& type)
{
    type.Base<IGameEventMergeBase>()
        .Property("GameEventInfo", &GameEventMergeAbstractCore::GameEventInfo)
        .Property("EventMainScreenSceneName", &GameEventMergeAbstractCore::EventMainScreenSceneName);
}

} // namespace Game::GameEvents
