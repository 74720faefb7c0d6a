#pragma once

#include "engine/core/logger.h"
#include "engine/events/game_event_info_abstract.h"
#include "game/events/merge_event_interfaces.h"
#include "game/screens/events/win_game_event_info.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace OrvelEngine
{
class IScenesManager;
}

namespace Game::MergeGames::Common
{
class IMergeGameBaseResourceManager;
}

namespace Game
{
class IPlayerGame;
class IBalanceInfoProvider;
} // namespace Game

namespace Game::GameEvents
{

/// What the three merge events' infos share: the run's launch time, its XP, the board's set-up flag and the stage
/// record, saved as JSON beside the framework's keys. The schedule decides when the event is offered.
/// The background ids of an event and their sprites, "group:name".
using EventBackgrounds = std::map<std::string, std::string, std::less<>>;

class GameEventMergeInfoCore : public OrvelEngine::GameEvents::GameEventInfoAbstract<GameEventType>,
                               public virtual IGameEventMergeInfo,
                               public MergeGames::MergeEvent1::IResmProvder,
                               public IGameEventBacksInfo
{
public:
    GameEventMergeInfoCore();
    ~GameEventMergeInfoCore() override;

    static void Describe(Platform::Type<GameEventMergeInfoCore>& type);

    GameEventType Type() const override;
    bool IsAvailable() const override;
    bool Single() const override { return single; }
    void SetSingle(bool value) { single = value; }
    /// The schedule's; a run cannot be given another.
    TimeSpan Duration() const override;
    void SetDuration(TimeSpan) {}
    TimeSpan CoolDown() const override { return coolDown; }
    void SetCoolDown(TimeSpan value) { coolDown = value; }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override;

    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnOpenEvent() override { return onOpenEvent; }
    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnCloseEvent() override { return onCloseEvent; }
    void RaiseOpenEvent() { onOpenEvent.Invoke(this); }
    void RaiseCloseEvent() { onCloseEvent.Invoke(this); }
    void Close() override;

    int InitFlag() const override { return initFlag; }
    void SetInitFlag(int value) override;
    std::int64_t LaunchTime() const override { return launchTime; }
    int FailBubbleCount() const override { return failBubbleCount; }
    void SetFailBubbleCount(int value) override;
    bool IsTimerActive() const override;
    std::int64_t JoinWindowTime() const override { return joinWindowTime; }
    void SetJoinWindowTime(std::int64_t value) override;
    int XpPoints() const override { return xpPoints; }
    void SetXpPoints(int value) override;

    void TimeOut() override;
    void AllStagesCompleted() override;
    bool IsAllStagesCompleted() const override;
    MergeGames::MergeEvent1::StagePoints& Points() override;
    MergeGames::MergeEvent1::IMergeEventResourceManager* Resm() const override;
    IGameEventMergeBase& MergeEvent() override { return GetOrCreateGameEvent(); }

    void Activate() override;
    bool Start() override;
    void OnMainButtonClickAction() override;

    void CheckAvailability() override;
    bool GetAvailability() const;
    IGameEventMergeBase& GetOrCreateGameEvent() const;
    /// Null until something asked for the runtime.
    IGameEventMergeBase* ExistingGameEvent() const { return gameEvent.get(); }

    /// Reached stages that were not paid yet, in the order they would be paid.
    virtual std::vector<int> UnpaidStages() const = 0;

    std::optional<std::string> TryGetBackResourceKey(const std::string& backId) const override;

protected:
    /// The event's backs by id.
    virtual const EventBackgrounds& Backgrounds() const = 0;
    void MapJson(JsonMapper& json) override;
    void InitializeTimer() override;
    void DestroyGameEventObject() override;
    void FinishInt(bool completed, bool forced) override;
    void StopTimer() override;
    std::string_view ClassName() const override;

    /// Forgets this run's paid stages.
    virtual void ClearStageRecord() = 0;
    virtual std::shared_ptr<IGameEventMergeBase> CreateEvent() const = 0;
    virtual const ConsoleLogger& Logger() const = 0;

    void Save() { Serialize(); }

private:
    /// Puts a loot box of each reached, unpaid stage in the player's queue, for the main screen to open.
    void AddUnpaidStageBoxes();

    bool single = false;
    TimeSpan coolDown;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> onOpenEvent;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> onCloseEvent;
    std::int64_t launchTime = 0;
    int xpPoints = 0;
    int initFlag = 0;
    int failBubbleCount = 0;
    std::int64_t joinWindowTime = 0;
    mutable std::shared_ptr<IGameEventMergeBase> gameEvent;
    Ref<IMergeEventsController> eventsController;
    bool isAvailable = false;
};

template <class TIEvent, class TEvent>
class GameEventMergeInfoAbstract : public GameEventMergeInfoCore, public virtual IGameEventMergeInfoBase<TIEvent>
{
public:
    TIEvent& GameEventMerge() override { return dynamic_cast<TIEvent&>(GetOrCreateGameEvent()); }

protected:
    std::shared_ptr<IGameEventMergeBase> CreateEvent() const override { return std::make_shared<TEvent>(); }
};

/// What tells one merge event's runtime from another.
struct MergeEventNames
{
    /// The folder of its scripts, among the events' scripts.
    std::string folder;
    std::string mainScreenScene;
    /// The group and sprite of its join, time-out and complete windows' picture.
    std::string joinWindowGroup;
    std::string joinWindowSprite;
    std::string className;
};

/// What the three merge events' runtimes share: the event's script, its join, time-out and complete windows and the
/// switch to its main scene.
class GameEventMergeAbstractCore : public virtual IGameEventMergeBase
{
public:
    using ViewType = Windows::WinEventMerge::ViewType;

    explicit GameEventMergeAbstractCore(const MergeEventNames& names);
    ~GameEventMergeAbstractCore() override;

    static void Describe(Platform::Type<GameEventMergeAbstractCore>& type);

    const std::string& Name() const override { return name; }
    const std::string& ScriptsPath() const override { return scriptsPath; }
    OrvelEngine::LuaScriptHelper* LuaHelper() const override { return luaHelper.get(); }
    GameEventMergeInfoCore* GameEventInfo() const { return info; }
    bool IsWindowAvailable() const override { return isWindowAvailable; }
    MergeGames::MergeEvent1::StagePoints& Points() override { return *points; }
    MergeGames::MergeEvent1::IMergeEventResourceManager* Resm() const override { return resm.get(); }

    bool Initialize(const std::string& folderPath, OrvelEngine::GameEvents::IGameEventInfoBase& eventInfo) override;
    void Activate() override {}
    bool Start() override;
    void Stop() override {}
    void Complete() override {}
    void OnTimeFinished() override { isWindowAvailable = true; }
    void AllStagesCompleted() override { isWindowAvailable = true; }
    bool IsAllStagesCompleted() const override;
    bool TryShowWindow() override;
    void OnMainButtonClickAction() override;
    void Close() override;
    void Dispose() override;

    static constexpr const char* MainScreenSceneName = "main_screen";

    const std::string& EventMainScreenSceneName() const { return names.mainScreenScene; }
    const std::string& IntroWinResGroup() const { return names.joinWindowGroup; }
    const std::string& IntroWinSprName() const { return names.joinWindowSprite; }

protected:
    const ConsoleLogger& Logger() const { return logger; }

private:
    void ShowJoinWindow();
    void CloseInfo();
    void UnloadResources();
    void OnJoin();
    void CreateWindow(ViewType view, Callback<void()> onOk, Callback<void()> onClosed);
    void OnSceneSwitched(bool success);

    const MergeEventNames& names;
    ConsoleLogger logger;
    std::string name;
    std::string scriptsPath;
    std::unique_ptr<OrvelEngine::LuaScriptHelper> luaHelper;
    GameEventMergeInfoCore* info = nullptr;
    bool isWindowAvailable = false;
    Ref<OrvelEngine::IScenesManager> scenesManager;
    Ref<IPlayerGame> player;
    Ref<IBalanceInfoProvider> balanceInfoProvider;
    std::shared_ptr<MergeGames::MergeEvent1::StagePoints> points;
    std::shared_ptr<MergeGames::MergeEvent1::IMergeEventResourceManager> resm;
    /// The same object as `resm`, as the board's resources.
    std::shared_ptr<MergeGames::Common::IMergeGameBaseResourceManager> resources;
};

template <class TIEvent, class TInfo>
class GameEventMergeAbstract : public GameEventMergeAbstractCore, public virtual TIEvent
{
public:
    using GameEventMergeAbstractCore::GameEventMergeAbstractCore;

    TInfo* GameEventInfo() const { return dynamic_cast<TInfo*>(GameEventMergeAbstractCore::GameEventInfo()); }
};

} // namespace Game::GameEvents
