#pragma once

#include "engine/core/logger.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "platform/json/json_fwd.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine::GameEvents
{

/// State, counters, finish time and timer of one event, saved as JSON after every change. Lives from start-up to
/// shutdown whether or not the event runs. Subclasses give the type, the durations and the runtime object.
class GameEventInfoCore : public virtual IGameEventInfoBase, public IDisposable
{
public:
    GameEventInfoCore();
    ~GameEventInfoCore() override;

    const std::string& Name() const override { return name; }
    const std::string& EventTimerName() const { return eventTimerName; }
    EventState State() const override { return state; }
    virtual void SetState(EventState value) { state = value; }
    bool IsNew() const override { return isNew; }
    virtual void SetIsNew(bool value) { isNew = value; }
    bool Disabled() const override { return disabled; }
    virtual void SetDisabled(bool value) { disabled = value; }
    bool IsAvailable() const override { return !Disabled(); }
    int StartsNumber() const override { return startN; }
    virtual void SetStartsNumber(int value) { startN = value; }
    int CompletionNumber() const override { return finishN; }
    virtual void SetCompletionNumber(int value) { finishN = value; }
    bool IsCompletedLastTime() const override { return ltCompleted; }
    virtual void SetIsCompletedLastTime(bool value) { ltCompleted = value; }
    DateTime FinishTime() const override;
    virtual void SetFinishTime(DateTime value);
    TimeSpan CurTime() const override;
    virtual int ActivationNumber() const { return activateN; }
    virtual void SetActivationNumber(int value) { activateN = value; }
    bool Disposed() const { return disposed; }
    bool Serialized() const { return serialized; }

    IOrvelEvent<TimeSpan>& TimerUpdateEvent() override;
    IOrvelEvent<>& TimerFinishEvent() override { return timerFinishEvent; }

    bool Initialize(const std::string& eventName, const LuaTable& data) override;
    void Dispose() override;
    void MarkAsViewed() override;
    void Activate() override;
    bool Start() override;
    void Stop() override;
    void Complete() override;
    void OnMainButtonClickAction() override;
    std::optional<std::string> GetCustomContent(const std::string& key) const override;
    void SetCustomContent(const std::string& key, const std::string& content) override;

    /// The JSON text of what is saved.
    std::string ToJson();
    /// The same, written over `text`.
    void WriteSavedText(std::string& text);

protected:
    /// Subclasses mark their own keys, after calling this.
    virtual void MapJson(JsonMapper& json);
    /// After a rollback has read the saved record back over the members: a subclass brings what it derives from them
    /// at start-up into line with them again.
    virtual void OnSavedReadBack() {}

    virtual void InitializeValues(const LuaTable& data);
    /// Settles a run whose time ran out while the game was closed.
    virtual void InitializeTimer();
    virtual void Dispose(bool disposing);
    virtual void DestroyGameEventObject() = 0;
    virtual void ClearCustomData();
    virtual void FinishInt(bool completed, bool forced);
    virtual void SetupTimer();
    virtual void SubscribeExternalEventsImpl() {}
    virtual void UnsubscribeExternalEventsImpl() {}
    virtual void InitializeTimerObj();
    virtual void StopTimer();
    virtual void OnTimerFinish();
    virtual void Serialize();

    virtual void RaiseFinish(bool completed) = 0;

    void SubscribeExternalEvents();
    void UnsubscribeExternalEvents();
    void StateError(std::string_view operation) const;
    /// The concrete class's name, for log lines.
    virtual std::string_view ClassName() const;

    IScheduledTimer* EventTimer() const { return eventTimer.get(); }

private:
    /// Reads the event's saved record over the members; false when it has none. With `resetMissing`, a member the
    /// record leaves out takes its empty value, which is what a save leaves out. Throws when the record is unreadable.
    bool ReadSaved(const std::string& eventName, bool resetMissing);
    /// At a rollback, brings the members back to what the database holds: the next save would otherwise store what
    /// the undone action left in memory, such as a ticket taken for a throw that is to be made again.
    void ReadBackSaved();
    void SendAnalytics(std::string_view eventName, std::optional<double> value) const;

    EventState state = EventState::Inactive;
    int activateN = 0;
    int startN = 0;
    int finishN = 0;
    bool isNew = true;
    bool ltCompleted = false;
    std::int64_t fTime = 0;
    std::optional<std::map<std::string, std::string>> customData;

    std::string name;
    bool disabled = false;
    OrvelEvent<> timerFinishEvent;
    OrvelEvent<TimeSpan> noTimerUpdates;
    std::string eventTimerName;
    bool disposed = false;
    bool serialized = false;
    /// The last text saved, whose room the next save reuses.
    std::string savedText;
    std::shared_ptr<IScheduledTimer> eventTimer;
    bool subscribed = false;
    mutable std::optional<DateTime> finishTime;
};

template <class TType>
class GameEventInfoAbstract : public GameEventInfoCore, public virtual IGameEventInfo<TType>
{
public:
    IOrvelEvent<IGameEventInfo<TType>*>& OnBecameAvailable() override { return onBecameAvailable; }
    IOrvelEvent<IGameEventInfo<TType>*, bool>& OnFinish() override { return onFinish; }

protected:
    void RaiseFinish(bool completed) override { onFinish.Invoke(this, completed); }
    void RaiseBecameAvailable() { onBecameAvailable.Invoke(this); }

private:
    OrvelEvent<IGameEventInfo<TType>*> onBecameAvailable;
    OrvelEvent<IGameEventInfo<TType>*, bool> onFinish;
};

} // namespace OrvelEngine::GameEvents
