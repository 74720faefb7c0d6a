/*
 * Stands in for the events and their manager, so that widgets can be tested without real timers or
 * stored progress. A test sets an event's public fields, lists it in the manager and raises its
 * signals by hand; widgets see the same values through the interfaces. Tick and the manager's
 * Activate store the new state before they notify, so a listener that asks back gets the current
 * answer. The manager keeps plain pointers, and the test owns the events.
 */
#pragma once

#include "engine/events/game_event_interfaces.h"
#include "game/events/game_events_manager.h"

#include <string>
#include <vector>

namespace Testing
{

/// An event whose state, time and newness a test sets; it writes down what it is asked to do.
struct FakeEventInfo : virtual Game::GameEvents::IStandaloneGameEventInfo
{
    using EventState = OrvelEngine::GameEvents::EventState;
    using GameEventType = Game::GameEvents::GameEventType;

    // An event is Active unless told otherwise, which makes Started the special case a test has to
    // ask for.
    explicit FakeEventInfo(std::string name, EventState state = EventState::Active)
        : name(std::move(name)), state(state)
    {
    }

    const std::string& Name() const override { return name; }
    EventState State() const override { return state; }
    bool IsNew() const override { return isNew; }
    bool Disabled() const override { return false; }
    bool IsAvailable() const override { return true; }
    bool Single() const override { return false; }
    int StartsNumber() const override { return 0; }
    int CompletionNumber() const override { return 0; }
    bool IsCompletedLastTime() const override { return false; }
    Platform::TimeSpan Duration() const override { return duration; }
    Platform::TimeSpan CoolDown() const override { return {}; }
    Platform::DateTime FinishTime() const override { return {}; }
    // Only a Started event counts down; in any other state the full duration is reported and the
    // time left is ignored.
    Platform::TimeSpan CurTime() const override { return state == EventState::Started ? left : duration; }
    OrvelEngine::GameEvents::IGameEvent* GameEvent() const override { return nullptr; }
    // Hands out the very signal that Tick raises, so subscribers follow the test's clock.
    OrvelEngine::IOrvelEvent<Platform::TimeSpan>& TimerUpdateEvent() override { return ticks; }
    // Nothing in the fake raises this on its own, not even a tick of zero; a test invokes the
    // field to end the timer.
    OrvelEngine::IOrvelEvent<>& TimerFinishEvent() override { return finish; }
    bool Initialize(const std::string&, const OrvelEngine::LuaTable&) override { return true; }
    // Clearing the flag lets a test tell whether a widget has consumed the event's newness.
    void MarkAsViewed() override { isNew = false; }
    void Activate() override {}
    bool Start() override { return true; }
    void Stop() override {}
    void Complete() override {}
    // Opens nothing; the count is how a test knows that a click arrived.
    void OnMainButtonClickAction() override { ++clicks; }
    std::optional<std::string> GetCustomContent(const std::string&) const override { return std::nullopt; }
    void SetCustomContent(const std::string&, const std::string&) override {}
    GameEventType Type() const override { return GameEventType::EventMerge; }
    OrvelEngine::IOrvelEvent<IGameEventInfo*>& OnBecameAvailable() override { return available; }
    OrvelEngine::IOrvelEvent<IGameEventInfo*, bool>& OnFinish() override { return finished; }
    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnOpenEvent() override { return opened; }
    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnCloseEvent() override { return closed; }
    void Close() override { ++closes; }

    /// A tick of the running timer.
    void Tick(double secondsLeft)
    {
        // Stored before the signal goes out, so for a Started event CurTime agrees with the value
        // a listener receives. Negative seconds pass through unchanged.
        left = Platform::TimeSpan::FromSeconds(secondsLeft);
        ticks.Invoke(left);
    }

    std::string name;
    EventState state;
    bool isNew = false;
    // 3 * 86400 seconds is three days, far from the one hour left below, so the two cannot be
    // confused in a timer's text.
    Platform::TimeSpan duration = Platform::TimeSpan::FromSeconds(3 * 86400);
    Platform::TimeSpan left = Platform::TimeSpan::FromSeconds(3600);
    int clicks = 0;
    int closes = 0;
    OrvelEngine::OrvelEvent<Platform::TimeSpan> ticks;
    // The timer's own end, without arguments; the separate finished signal below carries the event
    // and a flag.
    OrvelEngine::OrvelEvent<> finish;
    OrvelEngine::OrvelEvent<IGameEventInfo*> available;
    OrvelEngine::OrvelEvent<IGameEventInfo*, bool> finished;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> opened;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> closed;
};

/// Events that the test lists as active, and the one open.
struct FakeEventsManager : Game::GameEvents::IGameEventsManager
{
    using Info = Game::GameEvents::IGameEventInfo;

    OrvelEngine::IOrvelEvent<Info*>& OnEventActivate() override { return activate; }
    Game::GameEvents::IStandaloneGameEventInfo* CurrentEventInfo() const override { return current; }
    // Registered and active events are the same list here, so an event cannot be registered yet
    // inactive.
    std::vector<Info*> RegisteredGameEvents() const override { return active; }
    void Initialize(std::function<bool(Game::GameEvents::GameEventId, Game::GameEvents::GameEventId)>) override {}
    std::vector<Info*> GetActiveEvents() const override { return active; }
    std::vector<Info*> GetAvailableEvents() const override { return {}; }
    // Compares whole names in list order, so the first of two equal names wins, and an unknown
    // name gives null.
    Info* GetActiveEvent(const std::string& eventName) const override
    {
        for (auto* info : active)
        {
            if (info->Name() == eventName)
            {
                return info;
            }
        }
        return nullptr;
    }

    /// Lists the event as active and announces it.
    void Activate(Info& info)
    {
        // Listed first, then announced, so that a listener which queries the manager already finds
        // the event. Activating the same event twice lists it twice.
        active.push_back(&info);
        activate.Invoke(&info);
    }

    // Not owned: each event has to outlive its use through this list. Changing the list directly
    // notifies nobody.
    std::vector<Info*> active;
    Game::GameEvents::IStandaloneGameEventInfo* current = nullptr;
    OrvelEngine::OrvelEvent<Info*> activate;
};

} // namespace Testing
