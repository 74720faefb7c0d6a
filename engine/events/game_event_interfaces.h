#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"
#include "engine/core/vocabulary.h"
#include "engine/scripting/has_lua.h"
#include "engine/scripting/lua_values.h"
#include "platform/core/object.h"
#include "platform/time/date_time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{

namespace GameOn::Tournaments
{
template <class TGameEventType, class TReward>
class ITournamentRewardProvider;
class IMatch;
} // namespace GameOn::Tournaments

namespace GameEvents
{

enum class EventState
{
    Inactive = 0,
    Active = 1,
    Started = 2,
};

/// "Inactive", "Active" or "Started".
std::string_view EventStateName(EventState state);

class IGameEventInfoBase;

/// The windows, scenes and script of a running event, which its info creates on demand.
class IGameEvent : public virtual Object
{
public:
    virtual const std::string& Name() const = 0;
    virtual const std::string& ScriptsPath() const = 0;
    virtual bool Initialize(const std::string& folderPath, IGameEventInfoBase& info) = 0;
    /// False vetoes the start.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void Complete() = 0;
    virtual void OnMainButtonClickAction() = 0;
    virtual void OnTimeFinished() = 0;
};

class IStandaloneGameEvent : public virtual IGameEvent
{
public:
    virtual void Close() = 0;
};

/// What an event's info offers whatever the game's type of events.
class IGameEventInfoBase : public virtual Object
{
public:
    static void Describe(Type<IGameEventInfoBase>& type);

    virtual const std::string& Name() const = 0;
    virtual EventState State() const = 0;
    virtual bool IsNew() const = 0;
    virtual bool Disabled() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool Single() const = 0;
    virtual int StartsNumber() const = 0;
    virtual int CompletionNumber() const = 0;
    virtual bool IsCompletedLastTime() const = 0;
    virtual TimeSpan Duration() const = 0;
    virtual TimeSpan CoolDown() const = 0;
    virtual DateTime FinishTime() const = 0;
    /// While started, the time left on the event's timer (negative once overdue); otherwise `Duration`.
    virtual TimeSpan CurTime() const = 0;
    /// Null while the event has no runtime object.
    virtual IGameEvent* GameEvent() const = 0;
    virtual IOrvelEvent<TimeSpan>& TimerUpdateEvent() = 0;
    virtual IOrvelEvent<>& TimerFinishEvent() = 0;

    /// Called once, right after construction; false drops the info.
    virtual bool Initialize(const std::string& name, const LuaTable& data) = 0;
    virtual void MarkAsViewed() = 0;
    virtual void Activate() = 0;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void Complete() = 0;
    virtual void OnMainButtonClickAction() = 0;
    virtual std::optional<std::string> GetCustomContent(const std::string& key) const = 0;
    virtual void SetCustomContent(const std::string& key, const std::string& content) = 0;
};

template <class TType>
class IGameEventInfo : public virtual IGameEventInfoBase
{
public:
    virtual TType Type() const = 0;
    virtual IOrvelEvent<IGameEventInfo<TType>*>& OnBecameAvailable() = 0;
    /// With whether the run was completed.
    virtual IOrvelEvent<IGameEventInfo<TType>*, bool>& OnFinish() = 0;

    /// For types that are sets of flags.
    bool HasType(TType flag) const { return (static_cast<int>(Type()) & static_cast<int>(flag)) != 0; }
};

/// An event with a screen of its own; the events manager knows the open one.
template <class TType>
class IStandaloneGameEventInfo : public virtual IGameEventInfo<TType>
{
public:
    virtual IOrvelEvent<IStandaloneGameEventInfo<TType>*>& OnOpenEvent() = 0;
    virtual IOrvelEvent<IStandaloneGameEventInfo<TType>*>& OnCloseEvent() = 0;
    virtual void Close() = 0;
};

template <class TGameEventType, class TReward>
class IGameEventTournament : public virtual IGameEvent, public virtual IHasLua, public IDisposable
{
public:
    virtual bool IsTournamentWindowAvailable() const = 0;
    virtual bool ShowTournamentWindow() = 0;
    virtual GameOn::Tournaments::ITournamentRewardProvider<TGameEventType, TReward>* RewardProvider() const = 0;
};

template <class TGameEventType, class TTournament, class TReward>
class IGameEventTournamentInfo : public virtual IGameEventInfo<TGameEventType>
{
public:
    virtual TTournament* GameEventTournament() const = 0;
    virtual const std::string& TournamentType() const = 0;
    virtual GameOn::Tournaments::IMatch* GetMatch() const = 0;
    /// Grants `reward` when given, closes the match and completes the event; then `continueAction` when given.
    virtual void FinishTournament(std::shared_ptr<TReward> reward, std::function<void()> continueAction) = 0;
    virtual void StopEventTimer() = 0;
    virtual void CheckTournamentAvailability() = 0;
    virtual bool IsTimerActive() const = 0;
    /// `done` receives the result once the timer is in step.
    virtual void SyncTimer(std::function<void()> stopAction, std::function<void(bool)> done) = 0;
};

} // namespace GameEvents
} // namespace OrvelEngine
