#pragma once

#include "engine/core/disposable.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/scripting/has_lua.h"
#include "game/events/game_events_manager.h"
#include "game/events/stage_points.h"

#include <cstdint>
#include <vector>

namespace Game::MergeGames::MergeEvent1
{

/// The resources of one merge event's board; the event boards define it.
class IMergeEventResourceManager;

/// Gives the resources of the merge event whose info it is.
class IResmProvder : public virtual Object
{
public:
    /// Null while the event has no resources.
    virtual IMergeEventResourceManager* Resm() const = 0;
};

} // namespace Game::MergeGames::MergeEvent1

namespace Game::GameEvents
{

class IGameEventMergeInfo;

/// Which merge event is offered now, and how long a started one lasts. Registered by the application's script.
class IMergeEventsController : public virtual Object
{
public:
    static void Describe(Platform::Type<IMergeEventsController>& type);

    /// Collects the merge events' infos of the manager, in its order, and reads the remote settings.
    virtual void Initialize(IGameEventsManager& manager) = 0;
    /// Whether this info is the merge event to offer now.
    virtual bool IsEventAvailable(const IGameEventMergeInfo& info) const = 0;
    virtual TimeSpan Duration() const = 0;
};

/// The runtime of a merge event: its script, its windows and its scenes.
class IGameEventMergeBase : public virtual OrvelEngine::GameEvents::IStandaloneGameEvent,
                            public virtual OrvelEngine::IHasLua,
                            public OrvelEngine::IDisposable
{
public:
    static void Describe(Platform::Type<IGameEventMergeBase>& type);

    virtual void Activate() = 0;
    /// A join, time-out or complete window is due.
    virtual bool IsWindowAvailable() const = 0;
    /// Opens the window that is due; true when one opened.
    virtual bool TryShowWindow() = 0;
    /// Tells the event that its last stage is paid: its complete window becomes due.
    virtual void AllStagesCompleted() = 0;
    virtual bool IsAllStagesCompleted() const = 0;
    virtual MergeGames::MergeEvent1::IMergeEventResourceManager* Resm() const = 0;
    virtual MergeGames::MergeEvent1::StagePoints& Points() = 0;
};

class IGameEventMerge1 : public virtual IGameEventMergeBase
{
};

class IGameEventMerge2 : public virtual IGameEventMergeBase
{
};

class IGameEventMerge3 : public virtual IGameEventMergeBase
{
};

/// What the schedule and the event boards read and write of any merge event's info. Setters save the info at once.
class IGameEventMergeInfo : public virtual IStandaloneGameEventInfo
{
public:
    static void Describe(Platform::Type<IGameEventMergeInfo>& type);

    /// 0 until the event board has been built for this run; the board sets 1.
    virtual int InitFlag() const = 0;
    virtual void SetInitFlag(int value) = 0;
    /// Unix seconds (UTC) of the latest start; 0 when never started.
    virtual std::int64_t LaunchTime() const = 0;
    virtual int FailBubbleCount() const = 0;
    virtual void SetFailBubbleCount(int value) = 0;
    virtual bool IsTimerActive() const = 0;
    /// Unix seconds (UTC) when the join window was last shown; 0 when never.
    virtual std::int64_t JoinWindowTime() const = 0;
    virtual void SetJoinWindowTime(std::int64_t value) = 0;

    /// Event XP gathered on the board; setting it saves the info.
    virtual int XpPoints() const = 0;
    virtual void SetXpPoints(int value) = 0;
    /// Stages already paid on the event's main screen.
    virtual int StagesCompleted() const = 0;
    /// Ends the run as timed out; reached stages that were not paid become loot boxes first.
    virtual void TimeOut() = 0;
    virtual void AllStagesCompleted() = 0;
    virtual bool IsAllStagesCompleted() const = 0;
    virtual MergeGames::MergeEvent1::StagePoints& Points() = 0;
    /// The runtime, created on demand.
    virtual IGameEventMergeBase& MergeEvent() = 0;
    /// Asks the schedule whether this event is to be offered; raises `OnBecameAvailable` when it is.
    virtual void CheckAvailability() = 0;
};

template <class T>
class IGameEventMergeInfoBase : public virtual IGameEventMergeInfo
{
public:
    /// The runtime, created on demand.
    virtual T& GameEventMerge() = 0;
};

class IGameEventMerge1Info : public virtual IGameEventMergeInfoBase<IGameEventMerge1>
{
public:
    static void Describe(Platform::Type<IGameEventMerge1Info>& type);

    /// One more stage paid; saves the info.
    virtual void StageCompleted() = 0;
};

/// The merge events whose stages are fragments of a picture, chosen in any order.
template <class T>
class IGameEventDecorInfo : public virtual IGameEventMergeInfoBase<T>
{
public:
    /// Non-zero once the progress window has been shown for this run.
    virtual int ShowDecorProgressWindow() const = 0;
    virtual void SetShowDecorProgressWindow(int value) = 0;
    /// Fragment indexes in the order they were paid.
    virtual const std::vector<int>& CompletedStages() const = 0;
    /// Records fragment `index` as paid; saves the info.
    virtual void CompleteStage(int index) = 0;
};

class IGameEventMerge2Info : public virtual IGameEventDecorInfo<IGameEventMerge2>
{
public:
    static void Describe(Platform::Type<IGameEventMerge2Info>& type);
};

class IGameEventMerge3Info : public virtual IGameEventDecorInfo<IGameEventMerge3>
{
public:
    static void Describe(Platform::Type<IGameEventMerge3Info>& type);
};

/// The merge event whose scenes are open, or null: the events manager's current event when it is a merge event.
IGameEventMergeInfo* CurrentMergeEventInfo();

} // namespace Game::GameEvents
