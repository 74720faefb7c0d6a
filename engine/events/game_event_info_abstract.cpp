/*
 * Carries one game event through its runs, from Inactive to Active to Started and back to
 * Inactive, and saves the whole record as one JSON text at each of these changes. Initialize reads
 * the record, then the event's values, then fetches the timer, and last settles any disagreement
 * between saved state and timer. Stop, Complete and a run out of time all end in FinishInt, which
 * saves before it tells listeners. After a database rollback, ReadBackSaved loads the record over
 * the members again, so memory and database agree. Subclasses hook in through virtual methods, and
 * some of these run inside Initialize.
 */
#include "engine/events/game_event_info_abstract.h"

#include "engine/core/container.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/events/game_event_db_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/json/json_mapper.h"
#include "platform/routines/routine.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace OrvelEngine::GameEvents
{

namespace
{

// The limits are doubles because the seconds are clamped before the cast to int. A double holds
// both int limits exactly, so a clamped value fits the cast.
constexpr double MinTimerSeconds = std::numeric_limits<int>::min();
constexpr double MaxTimerSeconds = std::numeric_limits<int>::max();

} // namespace

// The state is read from saved JSON as a number, so it can hold a value that is no enumerator. The
// switch then falls through to "Unknown".
std::string_view EventStateName(EventState state)
{
    switch (state)
    {
    case EventState::Inactive:
        return "Inactive";
    case EventState::Active:
        return "Active";
    case EventState::Started:
        return "Started";
    }
    return "Unknown";
}

GameEventInfoCore::GameEventInfoCore() = default;

// The timer is shared and can outlive this object, while its listener holds a plain pointer to it,
// so the listener must go first.
GameEventInfoCore::~GameEventInfoCore()
{
    if (eventTimer)
    {
        eventTimer->OnFinish().RemoveListener(this, &GameEventInfoCore::OnTimerFinish, true);
    }
}

std::string_view GameEventInfoCore::ClassName() const
{
    return "GameEventInfoAbstract";
}

// Built from the saved ticks on the first call and then kept. Code that changes fTime must also
// refresh or reset finishTime, or callers go on getting the old date.
DateTime GameEventInfoCore::FinishTime() const
{
    if (!finishTime)
    {
        finishTime = DateTime(fTime, DateTimeKind::Utc);
    }
    return *finishTime;
}

// Only the ticks are kept, and they are read back as UTC whatever kind `value` has, so callers
// should pass UTC times.
void GameEventInfoCore::SetFinishTime(DateTime value)
{
    fTime = value.Ticks();
    finishTime = DateTime(fTime, DateTimeKind::Utc);
}

TimeSpan GameEventInfoCore::CurTime() const
{
    if (State() == EventState::Started && eventTimer)
    {
        return eventTimer->FinishTime() - Clock::UtcNow();
    }
    return Duration();
}

// Before InitializeTimerObj there is no timer, and callers get a stand-by event so that the
// reference is valid. A listener added to that one is not carried over to the timer later.
IOrvelEvent<TimeSpan>& GameEventInfoCore::TimerUpdateEvent()
{
    return eventTimer ? eventTimer->SubtimerEvent() : noTimerUpdates;
}

// One mapping serves both reading and writing. The keys are the format of existing saves: a
// renamed key is no longer found in an older record, and its member is then not restored.
void GameEventInfoCore::MapJson(JsonMapper& json)
{
    json.Member("_state", state)
        .Member("_activateN", activateN)
        .Member("_startN", startN)
        .Member("_finishN", finishN)
        .Member("_new", isNew)
        .Member("_ltCompleted", ltCompleted)
        .Member("_fTime", fTime)
        .Member("_customData", customData, JsonWrite::UnlessNull);
    // Reading has just replaced fTime, so the date cached from the former ticks must be built
    // anew.
    if (json.IsReading())
    {
        finishTime.reset();
    }
}

std::string GameEventInfoCore::ToJson()
{
    std::string text;
    WriteSavedText(text);
    return text;
}

// Writes straight into `text` first, which avoids building a JSON tree for each save. MapJson can
// run twice here, so an override must not change anything while writing.
void GameEventInfoCore::WriteSavedText(std::string& text)
{
    text.clear();
    JsonTextWriter writer(text);
    writer.BeginObject();
    JsonMapper mapper = JsonMapper::Writing(writer, {});
    MapJson(mapper);
    writer.EndObject();
    // The direct writer could not finish, so the same members go through a tree, whose text
    // replaces whatever was partly written.
    if (writer.Failed())
    {
        Json json = Json::object();
        JsonMapper treeMapper = JsonMapper::Writing(json, {});
        MapJson(treeMapper);
        text = DumpJson(json);
    }
}

bool GameEventInfoCore::Initialize(const std::string& eventName, const LuaTable& data)
{
    try
    {
        // The members still hold their defaults here, so keys that the record leaves out need no
        // reset. A record that cannot be read throws, and the catch below turns that into false.
        if (ReadSaved(eventName, false))
        {
            // Tells Serialize that a row exists, so the next save updates it instead of adding
            // one.
            serialized = true;
        }
        name = eventName;
        // The scheduler finds the timer by this name: an event "Race" uses "Race_timer". Changing
        // the suffix would part a saved run from its timer.
        eventTimerName = eventName + "_timer";
        // A state the game does not know can only come from a damaged save. Read as it stands, it would hold the
        // event for good: nothing activates, starts or times it out again. It counts as a run in progress, so that
        // the restart recovery settles it the way a run ends, paying what the run reached and nothing more, and the
        // event can run again.
        const bool unknownState =
            state != EventState::Inactive && state != EventState::Active && state != EventState::Started;
        if (unknownState)
        {
            ConsoleLogger().ErrorFormat("{0}: Game event '{1}' has the unknown saved state {2}, taken as '{3}'!",
                                        ClassName(), eventName, static_cast<int>(state),
                                        EventStateName(EventState::Started));
            state = EventState::Started;
        }
        // Comes from the event's data and not from the save. A missing value counts as enabled.
        disabled = LuaScriptHelper::TryGetTableValue<bool>(data, Value("Disabled")).value_or(false);
        InitializeValues(data);
        if (unknownState)
        {
            // Saved once every value is in place, as any later save would write it.
            Serialize();
        }
        // The timer must exist before InitializeTimer compares it with the state. That call may
        // already finish a run, which saves and raises events, so the name and the subclass's
        // values have to be in place by now.
        InitializeTimerObj();
        InitializeTimer();
        if (!IsAvailable())
        {
            SubscribeExternalEvents();
        }
        // Registered last, so that an info whose set-up threw is not left registered for rollbacks
        // by this call.
        DataRequesterLocal::ReadBackOnRollback(this, &GameEventInfoCore::ReadBackSaved);
        return true;
    }
    catch (const std::exception& error)
    {
        ConsoleLogger().ErrorFormat("{0} '{1}': {2}", ClassName(), eventName, std::string_view(error.what()));
        return false;
    }
}

bool GameEventInfoCore::ReadSaved(const std::string& eventName, bool resetMissing)
{
    const std::optional<std::string> saved = GameEventDbAccess::GetData(eventName);
    if (!saved)
    {
        return false;
    }
    const Result<Json> json = ParseJson(*saved);
    if (!json)
    {
        throw std::runtime_error(json.Error());
    }
    if (!json->is_object())
    {
        throw std::runtime_error("the saved state is not a JSON object");
    }
    JsonOptions options;
    options.resetMissing = resetMissing;
    JsonMapper mapper = JsonMapper::Reading(*json, options);
    MapJson(mapper);
    return true;
}

void GameEventInfoCore::ReadBackSaved()
{
    // An event never saved has changed nothing that a rollback could undo.
    if (disposed || !serialized)
    {
        return;
    }
    try
    {
        // Read over the members as they stand, a record that leaves out the custom data would keep the undone
        // action's.
        if (ReadSaved(name, true))
        {
            // An undone finish let go of the timer's end, and the timer reads back running: the run would never end.
            if (State() == EventState::Started && eventTimer)
            {
                // Removed before it is added, so that a listener still in place does not end up
                // there twice and handle one timer end two times.
                eventTimer->OnFinish().RemoveListener(this, &GameEventInfoCore::OnTimerFinish, true);
                eventTimer->OnFinish().AddListener(this, &GameEventInfoCore::OnTimerFinish);
            }
            OnSavedReadBack();
            return;
        }
        // The event's first save was undone: what it held before is no longer known, so memory stays as it is.
        ConsoleLogger().ErrorFormat("{0}: Game event '{1}' has no saved state to read back after a rollback; the "
                                    "state in memory is kept",
                                    ClassName(), name);
    }
    catch (const std::exception& error)
    {
        ConsoleLogger().ErrorFormat("{0}: Game event '{1}' could not read back its saved state after a rollback; the "
                                    "state in memory is kept: {2}",
                                    ClassName(), name, std::string_view(error.what()));
    }
}

void GameEventInfoCore::InitializeValues(const LuaTable& /*data*/) {}

void GameEventInfoCore::InitializeTimerObj()
{
    auto* scheduler = Container::Get<ITimersScheduler>();
    if (!scheduler)
    {
        throw std::runtime_error("there is no timers scheduler");
    }
    eventTimer = scheduler->GetOrCreateTimer(eventTimerName, "", 0, false);
    if (!eventTimer)
    {
        throw std::runtime_error("the timer '" + eventTimerName + "' could not be made");
    }
    eventTimer->OnFinish().AddListener(this, &GameEventInfoCore::OnTimerFinish);
}

// State and timer are restored separately and can disagree. Started with an idle timer means the
// time is up, so the run ends as neither completed nor forced. A running timer without a started
// run is stopped. Where both agree, nothing changes.
void GameEventInfoCore::InitializeTimer()
{
    const bool timerActive = eventTimer->IsActive();
    if (State() == EventState::Started && !timerActive)
    {
        FinishInt(false, false);
    }
    else if (State() != EventState::Started && timerActive)
    {
        StopTimer();
    }
}

void GameEventInfoCore::Dispose()
{
    if (!disposed)
    {
        Dispose(true);
    }
}

void GameEventInfoCore::Dispose(bool disposing)
{
    if (disposed)
    {
        return;
    }
    if (disposing)
    {
        UnsubscribeExternalEvents();
        DestroyGameEventObject();
        // Let go, the event does nothing more: neither its timer's end nor an answer that its requests still await
        // may change it, as the save it would write to closes right after. The next start settles them.
        if (eventTimer)
        {
            eventTimer->OnFinish().RemoveListener(this, &GameEventInfoCore::OnTimerFinish, true);
        }
        StopRoutines(this);
    }
    // From here on a second Dispose does nothing, and ReadBackSaved returns at once.
    disposed = true;
}

void GameEventInfoCore::MarkAsViewed()
{
    if (!IsNew())
    {
        ConsoleLogger().ErrorFormat("{0}: Game event '{1}' already marked as viewed!", ClassName(), Name());
        return;
    }
    SetIsNew(false);
    Serialize();
}

// Opens a new round and is accepted only from Inactive. Custom data of the former round is dropped
// before the save, so the stored record starts without it too.
void GameEventInfoCore::Activate()
{
    if (State() != EventState::Inactive)
    {
        StateError("Activate");
        return;
    }
    SetState(EventState::Active);
    SetActivationNumber(ActivationNumber() + 1);
    ClearCustomData();
    Serialize();
    SendAnalytics("game_event_activate", std::nullopt);
}

bool GameEventInfoCore::Start()
{
    if (State() != EventState::Active)
    {
        StateError("Start");
        return false;
    }
    // The runtime object may refuse, so it is asked before anything changes: after a veto the
    // event is still Active, with its counters and record untouched. Without a runtime object the
    // start goes ahead.
    if (IGameEvent* event = GameEvent(); event && !event->Start())
    {
        return false;
    }
    SetState(EventState::Started);
    SetStartsNumber(StartsNumber() + 1);
    // Sets the finish time, so it has to come before the save, or the record would hold the
    // previous one.
    SetupTimer();
    Serialize();
    SendAnalytics("game_event_start", std::nullopt);
    return true;
}

void GameEventInfoCore::SetupTimer()
{
    const TimeSpan duration = Duration();
    SetFinishTime(Clock::UtcNow() + duration);
    // A run longer than the timer counts in whole seconds is held at the longest it counts: converted as it stands, it
    // would wrap round to a negative count, and the timer would run again for whatever period it held before.
    const double seconds = std::trunc(duration.TotalSeconds());
    // The timer counts whole seconds while the finish time keeps the fraction: 90.7 seconds start
    // the timer with 90. A duration of 3,000,000,000 seconds is held at 2,147,483,647.
    eventTimer->Start(static_cast<int>(std::clamp(seconds, MinTimerSeconds, MaxTimerSeconds)));
}

// The runtime object hears of the stop first, while State() has not yet been changed by FinishInt.
// Complete keeps the same order.
void GameEventInfoCore::Stop()
{
    if (IGameEvent* event = GameEvent())
    {
        event->Stop();
    }
    FinishInt(false, true);
}

void GameEventInfoCore::Complete()
{
    if (IGameEvent* event = GameEvent())
    {
        event->Complete();
    }
    FinishInt(true, false);
}

// The common end of a run. When completed or forced, the finish time becomes the present moment;
// when time ran out, the planned end stays. A one-hour run started at 12:00 and stopped at 12:20
// finishes at 12:20, but one that times out keeps 13:00.
void GameEventInfoCore::FinishInt(bool completed, bool forced)
{
    SetState(EventState::Inactive);
    SetIsCompletedLastTime(completed);
    if (completed)
    {
        SetCompletionNumber(CompletionNumber() + 1);
        SetFinishTime(Clock::UtcNow());
    }
    else if (forced)
    {
        SetFinishTime(Clock::UtcNow());
    }
    // Saved before the listeners are called, so they find the event Inactive in memory with its
    // save already attempted, and one of them may activate it again.
    Serialize();
    StopTimer();
    RaiseFinish(completed);
    // The metric tells the endings apart: 1 for completed, 2 for forced, 0 for time run out.
    SendAnalytics("game_event_finish", completed ? 1.0 : (forced ? 2.0 : 0.0));
}

// With a runtime object, ending the run is left to its OnTimeFinished; otherwise the run finishes
// here as neither completed nor forced. Listeners of timerFinishEvent are called after either
// path.
void GameEventInfoCore::OnTimerFinish()
{
    if (IGameEvent* event = GameEvent())
    {
        event->OnTimeFinished();
    }
    else
    {
        FinishInt(false, false);
    }
    timerFinishEvent.Invoke();
}

void GameEventInfoCore::StopTimer()
{
    if (eventTimer)
    {
        eventTimer->Stop();
        eventTimer->OnFinish().RemoveListener(this, &GameEventInfoCore::OnTimerFinish, true);
    }
}

void GameEventInfoCore::OnMainButtonClickAction()
{
    if (State() != EventState::Started)
    {
        StateError("OnMainButtonClickAction");
    }
    if (IGameEvent* event = GameEvent())
    {
        event->OnMainButtonClickAction();
    }
}

// Gives nothing both when no custom data exists and when the key is unknown, so a stored empty
// text can be told from a missing one.
std::optional<std::string> GameEventInfoCore::GetCustomContent(const std::string& key) const
{
    if (!customData)
    {
        return std::nullopt;
    }
    const auto found = customData->find(key);
    return found == customData->end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Replaces any earlier content of the key. Each call saves the whole record, so setting many keys
// in a row costs as many saves.
void GameEventInfoCore::SetCustomContent(const std::string& key, const std::string& content)
{
    if (!customData)
    {
        customData.emplace();
    }
    (*customData)[key] = content;
    Serialize();
}

// Resets to null rather than to an empty map, since MapJson leaves out the member when it is null.
void GameEventInfoCore::ClearCustomData()
{
    customData.reset();
}

void GameEventInfoCore::Serialize()
{
    WriteSavedText(savedText);
    if (serialized)
    {
        GameEventDbAccess::SetData(*this, savedText);
    }
    else
    {
        GameEventDbAccess::AddEvent(*this, savedText);
        // Set whatever AddEvent returned. If the row was not added, the next save goes to SetData,
        // which adds a missing row.
        serialized = true;
    }
}

// The flag pairs each subscription with one removal, so repeated calls do not reach the subclass's
// implementation twice.
void GameEventInfoCore::SubscribeExternalEvents()
{
    if (!subscribed)
    {
        SubscribeExternalEventsImpl();
        subscribed = true;
    }
}

void GameEventInfoCore::UnsubscribeExternalEvents()
{
    if (subscribed)
    {
        UnsubscribeExternalEventsImpl();
        subscribed = false;
    }
}

void GameEventInfoCore::StateError(std::string_view operation) const
{
    ConsoleLogger().ErrorFormat("{0}.{1}(): Game event '{2}' has '{3}' state!", ClassName(), operation, Name(),
                                EventStateName(State()));
}

void GameEventInfoCore::SendAnalytics(std::string_view eventName, std::optional<double> value) const
{
    // Analytics are optional: without a manager the event is dropped silently, whereas a missing
    // timers scheduler makes Initialize fail.
    auto* analytics = Container::TryGet<Analytics::IAnalyticsManager>();
    if (!analytics)
    {
        return;
    }
    Analytics::AnalyticsEvent event{std::string(eventName)};
    event.AddAttribute("entity_name", Name());
    if (value)
    {
        event.AddMetric("entity_value", *value);
    }
    analytics->Send(event);
}

// The members are bound through the interface, so a call by name reaches the concrete info's
// override. GameEvent, Initialize and the two timer events are not exposed here.
void IGameEventInfoBase::Describe(Type<IGameEventInfoBase>& type)
{
    type.Property("Name", &IGameEventInfoBase::Name)
        .Property("State", &IGameEventInfoBase::State)
        .Property("IsNew", &IGameEventInfoBase::IsNew)
        .Property("Disabled", &IGameEventInfoBase::Disabled)
        .Property("IsAvailable", &IGameEventInfoBase::IsAvailable)
        .Property("Single", &IGameEventInfoBase::Single)
        .Property("StartsNumber", &IGameEventInfoBase::StartsNumber)
        .Property("CompletionNumber", &IGameEventInfoBase::CompletionNumber)
        .Property("IsCompletedLastTime", &IGameEventInfoBase::IsCompletedLastTime)
        .Property("Duration", &IGameEventInfoBase::Duration)
        .Property("CoolDown", &IGameEventInfoBase::CoolDown)
        .Property("FinishTime", &IGameEventInfoBase::FinishTime)
        .Property("CurTime", &IGameEventInfoBase::CurTime)
        .Method("MarkAsViewed", &IGameEventInfoBase::MarkAsViewed)
        .Method("Activate", &IGameEventInfoBase::Activate)
        .Method("Start", &IGameEventInfoBase::Start)
        .Method("Stop", &IGameEventInfoBase::Stop)
        .Method("Complete", &IGameEventInfoBase::Complete)
        .Method("OnMainButtonClickAction", &IGameEventInfoBase::OnMainButtonClickAction)
        .Method("GetCustomContent", &IGameEventInfoBase::GetCustomContent)
        .Method("SetCustomContent", &IGameEventInfoBase::SetCustomContent);
}

} // namespace OrvelEngine::GameEvents
