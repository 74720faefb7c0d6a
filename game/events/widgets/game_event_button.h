#pragma once

#include "engine/ui/widgets/orvel_button.h"
#include "game/events/game_events_manager.h"
#include "game/ui/vocabulary.h"

#include <string>

namespace Platform
{
class Text;
}

namespace Game::GameEvents
{

/// The main screen's button of a running event: it binds itself to one, counts its time down and opens it. Without an
/// event it hides and waits for the next activation, also after the bound event's time has run out.
class GameEventButton : public Component
{
public:
    static void Describe(Type<GameEventButton>& type);

    void OnClick();
    void SetVisibility(bool value);
    void SetTimerActive(bool value);
    /// Binds the event that `FindEvent` gives, or waits for one; whether one was found.
    bool UpdateEvent();

    IGameEventInfo* EventInfo() const { return eventInfo.Get(); }
    bool Visibility() const { return _visibility; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The first Started active event, else the first active one.
    virtual IGameEventInfo* FindEvent();
    virtual void AssignEvent(IGameEventInfo* info);
    /// Announces a new event to the main screen.
    virtual void SendMessage();
    virtual void OnEventActivate(IGameEventInfo* info);
    virtual void TimerFinished();

    void SetActive(bool value);
    void SubscribeWaitingEvent();
    void UnsubscribeWaitingEvent();
    void UpdateTimer(TimeSpan remaining);
    /// Each tick of the event's timer; shows the time that the tick carries.
    virtual void OnTimerTick(TimeSpan remaining) { UpdateTimer(remaining); }
    IGameEventsManager* Manager() const { return geManager.Get(); }

    Ref<UI::OrvelButton> button;
    Ref<Node> timerGo;
    Ref<Text> timerText;

private:
    void SubscribeTimer();
    void UnsubscribeTimer();

    Ref<IGameEventsManager> geManager;
    Ref<IGameEventInfo> eventInfo;
    /// The info that the timer listeners were added to.
    Ref<IGameEventInfo> timerInfo;
    bool _subscribed = false;
    bool _visibility = true;
    bool _timerSubrscribed = false;
    bool assigning = false;
};

/// The same for one event, named in the template.
class SpecifiedGameEventButton : public GameEventButton
{
public:
    static void Describe(Type<SpecifiedGameEventButton>& type);

    const std::string& EventName() const { return eventName; }

protected:
    IGameEventInfo* FindEvent() override;
    void SendMessage() override;
    void OnEventActivate(IGameEventInfo* info) override;

    std::string eventName;
    bool sendMessage = true;
};

} // namespace Game::GameEvents
