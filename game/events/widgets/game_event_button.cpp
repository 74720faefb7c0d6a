/*
 * Drives the button through two separate subscriptions: the manager's activation signal while it
 * waits, and the timer of the bound event while it is enabled. `FindEvent` chooses an event and
 * `AssignEvent` binds it, sets the node's visibility and starts the timer. A flag for each
 * subscription makes repeated subscribe and unsubscribe calls harmless. `SpecifiedGameEventButton`
 * reuses this flow and narrows the choice to one event name.
 */
#include "game/events/widgets/game_event_button.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "game/data/tools.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::GameEvents
{

using OrvelEngine::GameEvents::EventState;

void GameEventButton::Describe(Type<GameEventButton>& type)
{
    type.Base<Component>()
        .Field("button", &GameEventButton::button)
        .Field("timerGo", &GameEventButton::timerGo)
        .Field("timerText", &GameEventButton::timerText)
        .Property("Visibility", &GameEventButton::Visibility)
        .Method("SetVisibility", &GameEventButton::SetVisibility)
        .Method("SetTimerActive", &GameEventButton::SetTimerActive)
        .Method("UpdateEvent", &GameEventButton::UpdateEvent)
        .Method("OnClick", &GameEventButton::OnClick);
}

void GameEventButton::OnCreate()
{
    button->OnClick.AddListener(this, &GameEventButton::OnClick);
    // The manager may be absent. `FindEvent` then gives null and `SubscribeWaitingEvent` does
    // nothing, so the button simply stays hidden.
    geManager = Container::TryGet<IGameEventsManager>();
    if (auto* info = FindEvent())
    {
        AssignEvent(info);
        return;
    }
    SetActive(false);
    SubscribeWaitingEvent();
}

void GameEventButton::OnEnable()
{
    if (assigning)
    {
        // AssignEvent follows the event it is binding.
        return;
    }
    // The bound event may have ended while the button was disabled, so an inactive one is replaced
    // before the timer is followed.
    if (!eventInfo || eventInfo->State() == EventState::Inactive)
    {
        if (!UpdateEvent())
        {
            return;
        }
    }
    // Does nothing if `UpdateEvent` has already led to a subscription through `AssignEvent`.
    SubscribeTimer();
}

void GameEventButton::OnDisable()
{
    // The waiting subscription is kept on purpose: a button without an event is itself inactive,
    // and must still hear the activation that brings it back.
    UnsubscribeTimer();
}

void GameEventButton::OnDestroy()
{
    UnsubscribeWaitingEvent();
    UnsubscribeTimer();
}

bool GameEventButton::UpdateEvent()
{
    auto* info = FindEvent();
    AssignEvent(info);
    if (!info)
    {
        SubscribeWaitingEvent();
    }
    return info != nullptr;
}

IGameEventInfo* GameEventButton::FindEvent()
{
    if (!geManager)
    {
        return nullptr;
    }
    const auto events = geManager->GetActiveEvents();
    const auto started = std::ranges::find_if(events, [](auto* info) { return info->State() == EventState::Started; });
    if (started != events.end())
    {
        return *started;
    }
    return events.empty() ? nullptr : events.front();
}

void GameEventButton::AssignEvent(IGameEventInfo* info)
{
    // Rebinding the same info keeps its listeners. A different info, or null, drops them first, so
    // that ticks of the old event cannot overwrite the new event's time.
    if (timerInfo.Get() != info)
    {
        UnsubscribeTimer();
    }
    // Must come before `SetActive`, which reads `eventInfo` to decide whether the node may show.
    eventInfo = info;
    // Activating the node can run `OnEnable` before `SetActive` returns. The flag stops that
    // nested call from searching again and binding another event halfway through this one.
    assigning = true;
    SetActive(info != nullptr);
    assigning = false;
    if (!info)
    {
        return;
    }
    // Fills in the time at once, without waiting for the first tick.
    UpdateTimer(info->CurTime());
    if (info->IsNew())
    {
        SendMessage();
        info->MarkAsViewed();
    }
    // While the node is inactive the timer is left alone; `OnEnable` subscribes later.
    if (IsActiveAndEnabled())
    {
        SubscribeTimer();
    }
}

void GameEventButton::SendMessage()
{
    if (auto* dispatcher = Container::TryGet<ILocationMessageDispatcher>(); dispatcher && eventInfo)
    {
        dispatcher->SendMessage("main_screen", "new_game_event", eventInfo->Name());
    }
}

void GameEventButton::OnEventActivate(IGameEventInfo* info)
{
    AssignEvent(info);
    UnsubscribeWaitingEvent();
}

void GameEventButton::TimerFinished()
{
    AssignEvent(nullptr);
    // The screen outlives the event, so the next event must find this button waiting.
    SubscribeWaitingEvent();
}

void GameEventButton::SetActive(bool value)
{
    // All three conditions must hold, so `SetVisibility(true)` cannot show a button that has no
    // event, and binding an event cannot show one that was hidden by `SetVisibility(false)`.
    GetNode().SetActive(value && _visibility && eventInfo);
}

void GameEventButton::SetVisibility(bool value)
{
    if (value != _visibility)
    {
        _visibility = value;
        SetActive(value);
    }
}

void GameEventButton::SetTimerActive(bool value)
{
    if (timerGo)
    {
        timerGo->SetActive(value);
    }
    if (value && eventInfo)
    {
        UpdateTimer(eventInfo->CurTime());
    }
}

void GameEventButton::UpdateTimer(TimeSpan remaining)
{
    if (timerText)
    {
        // Negative time is cut to zero: -2.5 seconds left is shown as 0.
        timerText->SetText(Helpers::Tools::TimeToString(std::max(0.0f, static_cast<float>(remaining.TotalSeconds()))));
    }
}

void GameEventButton::OnClick()
{
    if (!eventInfo)
    {
        ConsoleLogger(typeid(*this)).Error("Event not assigned!");
        return;
    }
    eventInfo->OnMainButtonClickAction();
}

void GameEventButton::SubscribeWaitingEvent()
{
    if (_subscribed || !geManager)
    {
        return;
    }
    _subscribed = true;
    geManager->OnEventActivate().AddListener(this, &GameEventButton::OnEventActivate);
}

void GameEventButton::UnsubscribeWaitingEvent()
{
    // `exchange` clears the flag and tells whether it was set, so a second call ends here.
    if (!std::exchange(_subscribed, false) || !geManager)
    {
        return;
    }
    geManager->OnEventActivate().RemoveListener(this, &GameEventButton::OnEventActivate, true);
}

void GameEventButton::SubscribeTimer()
{
    if (_timerSubrscribed || !eventInfo)
    {
        return;
    }
    _timerSubrscribed = true;
    // Remembered apart from `eventInfo`, since the listeners must be removed from the very info
    // they were added to.
    timerInfo = eventInfo;
    timerInfo->TimerUpdateEvent().AddListener(this, &GameEventButton::OnTimerTick);
    timerInfo->TimerFinishEvent().AddListener(this, &GameEventButton::TimerFinished);
}

void GameEventButton::UnsubscribeTimer()
{
    if (!std::exchange(_timerSubrscribed, false))
    {
        return;
    }
    if (timerInfo)
    {
        timerInfo->TimerUpdateEvent().RemoveListener(this, &GameEventButton::OnTimerTick, true);
        timerInfo->TimerFinishEvent().RemoveListener(this, &GameEventButton::TimerFinished, true);
    }
    timerInfo = nullptr;
}

void SpecifiedGameEventButton::Describe(Type<SpecifiedGameEventButton>& type)
{
    type.Base<GameEventButton>()
        .Field("eventName", &SpecifiedGameEventButton::eventName)
        .Field("sendMessage", &SpecifiedGameEventButton::sendMessage)
        .Property("EventName", &SpecifiedGameEventButton::EventName);
}

IGameEventInfo* SpecifiedGameEventButton::FindEvent()
{
    // Looks up by name alone, without the base class's preference for a started event.
    return Manager() ? Manager()->GetActiveEvent(eventName) : nullptr;
}

void SpecifiedGameEventButton::SendMessage()
{
    // Silences just the announcement; `AssignEvent` still marks the event as viewed.
    if (sendMessage)
    {
        GameEventButton::SendMessage();
    }
}

void SpecifiedGameEventButton::OnEventActivate(IGameEventInfo* info)
{
    // Other events are ignored without calling the base, which would end the subscription, so the
    // button goes on waiting for its own.
    if (info && info->Name() == eventName)
    {
        GameEventButton::OnEventActivate(info);
    }
}

} // namespace Game::GameEvents
