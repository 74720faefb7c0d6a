/*
 * Two widgets follow a tournament event through listeners that they add to it and take off again.
 * The timer writes the time left as text and runs its owner's action at the end; the button
 * listens for the event's finish and then lets go of it. Both keep a `subscribed` flag so that a
 * repeated subscribe or unsubscribe does nothing, and both prefer the event's own time to the one
 * a tick carries. Listeners come off through the stored event, so unsubscribing has to happen
 * before that pointer is cleared or replaced.
 */
#include "game/events/widgets/tournament_widgets.h"

#include "game/data/tools.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

#include <utility>

namespace Game::GameEvents::UI
{

using OrvelEngine::GameEvents::EventState;

void TournamentTimer::Describe(Type<TournamentTimer>& type)
{
    type.Base<Component>()
        .Field("panel", &TournamentTimer::panel)
        .Field("outputText", &TournamentTimer::outputText)
        .Property("IsFinished", &TournamentTimer::IsFinished)
        .Property("Visible", &TournamentTimer::Visible)
        .Method("SetVisible", &TournamentTimer::SetVisible)
        .Method("SetText", &TournamentTimer::SetText);
}

void TournamentTimer::Init(IGameEventInfo* eventInfo, std::function<void()> onFinish)
{
    // UnSubscribeEvents() reaches the old event through `info`, so with the pointer cleared first
    // the listeners would stay on that event.
    UnSubscribeEvents();
    info = nullptr;
    finishAction = nullptr;
    // An overdue timer has nothing left to count either.
    SetIsFinished(!eventInfo || eventInfo->CurTime().TotalSeconds() <= 0);
    if (IsFinished())
    {
        // A null event counts as finished too, so the owner's action runs for it as well. `info`
        // and `finishAction` stay empty on this path.
        if (onFinish)
        {
            onFinish();
        }
        return;
    }
    info = eventInfo;
    finishAction = std::move(onFinish);
    SubscribeEvents();
    UpdateTimer(info->CurTime());
}

void TournamentTimer::UpdateTimer(TimeSpan remaining)
{
    // A time already past zero is shown as zero: -0.4 seconds gives the text for 0.
    SetText(Helpers::Tools::TimeToString(static_cast<float>(std::max(0.0, remaining.TotalSeconds()))));
}

void TournamentTimer::OnTimerTick(TimeSpan remaining)
{
    UpdateTimer(info ? info->CurTime() : remaining);
}

void TournamentTimer::OnFinish()
{
    // Set before the action runs, because an Init() inside the action may set it back to false,
    // and that value has to last.
    SetIsFinished(true);
    UnSubscribeEvents();
    if (finishAction)
    {
        // The action may start a new countdown on this timer.
        const auto action = finishAction;
        // Init() empties `finishAction`, which would destroy the callable while it still runs; the
        // copy outlives the call.
        action();
    }
}

void TournamentTimer::SetVisible(bool visible)
{
    if (panel)
    {
        panel->SetActive(visible);
    }
    if (IsFinished())
    {
        return;
    }
    if (visible)
    {
        SubscribeEvents();
        if (info)
        {
            // The text stood still while no ticks arrived, so it is brought up to date without
            // waiting for the next one.
            UpdateTimer(info->CurTime());
        }
    }
    else
    {
        UnSubscribeEvents();
    }
}

bool TournamentTimer::Visible() const
{
    return panel && panel->ActiveSelf();
}

void TournamentTimer::SetText(const std::string& text)
{
    if (outputText)
    {
        outputText->SetText(text);
    }
}

void TournamentTimer::SubscribeEvents()
{
    // Showing a timer that is already shown comes here again, and without the flag each tick would
    // then be handled twice.
    if (subscribed || !info)
    {
        return;
    }
    subscribed = true;
    info->TimerUpdateEvent().AddListener(this, &TournamentTimer::OnTimerTick);
    info->TimerFinishEvent().AddListener(this, &TournamentTimer::OnFinish);
}

void TournamentTimer::UnSubscribeEvents()
{
    if (!std::exchange(subscribed, false) || !info)
    {
        return;
    }
    info->TimerUpdateEvent().RemoveListener(this, &TournamentTimer::OnTimerTick, true);
    info->TimerFinishEvent().RemoveListener(this, &TournamentTimer::OnFinish, true);
}

void TournamentTimer::OnDestroy()
{
    UnSubscribeEvents();
    info = nullptr;
    finishAction = nullptr;
}

void TournamentGameEventButton::Describe(Type<TournamentGameEventButton>& type)
{
    type.Base<SpecifiedGameEventButton>()
        .Field("mainScreenOnly", &TournamentGameEventButton::mainScreenOnly)
        .Method("UpdateUi", &TournamentGameEventButton::UpdateUi)
        .Method("Hide", &TournamentGameEventButton::Hide);
}

void TournamentGameEventButton::AssignEvent(IGameEventInfo* info)
{
    SpecifiedGameEventButton::AssignEvent(info);
    if (EventInfo())
    {
        SubscribeFinish();
    }
    UpdateUi();
}

void TournamentGameEventButton::UpdateUi()
{
    if (!mainScreenOnly)
    {
        SetActive(EventInfo() != nullptr);
    }
}

void TournamentGameEventButton::OnTimerTick(TimeSpan remaining)
{
    IGameEventInfo* info = EventInfo();
    UpdateTimer(info ? info->CurTime() : remaining);
}

void TournamentGameEventButton::TimerFinished()
{
    IGameEventInfo* info = EventInfo();
    if (!info)
    {
        return;
    }
    // Running out of time takes the button away only in the Active state; a Started event keeps it
    // until the event itself finishes.
    if (info->State() == EventState::Started)
    {
        UpdateUi();
    }
    else if (info->State() == EventState::Active)
    {
        Hide();
    }
}

void TournamentGameEventButton::Hide()
{
    // The disable step runs while the event is still bound, before the finish listener and the
    // event are dropped.
    if (IsActiveAndEnabled())
    {
        OnDisable();
    }
    UnsubscribeFinish();
    SpecifiedGameEventButton::AssignEvent(nullptr);
    SubscribeWaitingEvent();
}

void TournamentGameEventButton::OnEventFinished(IGameEventInfo*, bool)
{
    Hide();
}

void TournamentGameEventButton::SubscribeFinish()
{
    // The flag alone is not enough: when the button moves from one event to another it is still
    // set, but the listener sits on the old event and has to move.
    if (subscribed && finishInfo.Get() == EventInfo())
    {
        return;
    }
    UnsubscribeFinish();
    subscribed = true;
    finishInfo = EventInfo();
    finishInfo->OnFinish().AddListener(this, &TournamentGameEventButton::OnEventFinished);
}

// Uses `finishInfo` and not EventInfo(), which may already give another event by the time the
// listener is removed.
void TournamentGameEventButton::UnsubscribeFinish()
{
    if (!std::exchange(subscribed, false))
    {
        return;
    }
    if (finishInfo)
    {
        finishInfo->OnFinish().RemoveListener(this, &TournamentGameEventButton::OnEventFinished, true);
    }
    finishInfo = nullptr;
}

void TournamentGameEventButton::OnDestroy()
{
    UnsubscribeFinish();
    SpecifiedGameEventButton::OnDestroy();
}

} // namespace Game::GameEvents::UI
