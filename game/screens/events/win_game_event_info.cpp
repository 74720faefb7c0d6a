/*
 * Shows an event's picture, texts and remaining time, and closes itself when the event's timer
 * ends. The base loads the sprite group, then Initialize takes the event info and, if HasTimer
 * says so, subscribes to its timer until OnClose. WinEventMerge turns that subscription off and
 * instead fills title, text, button and a still time from the view number it is given. Parts that
 * a template may lack are tested for null before each use.
 */
#include "game/screens/events/win_game_event_info.h"

#include "engine/persistence/locale/locale_manager.h"
#include "game/data/tools.h"
#include "platform/objects/waits.h"
#include "platform/types/references.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

#include <algorithm>

namespace Game::Windows
{

// Shared by all windows of this class and read twice, once to list the resources to load and once
// in Initialize. A change between the two would ask for a sprite from a group that was not loaded
// for it.
std::string WinEventMerge::StaticResName;
std::string WinEventMerge::StaticSprName = "event_image";

void WinGameEventInfoAbstract::Describe(Type<WinGameEventInfoAbstract>& type)
{
    using Self = WinGameEventInfoAbstract;
    type.Base<WindowAbstract>()
        .Field("backImage", &Self::backImage)
        .Field("timerPanel", &Self::timerPanel)
        .Field("timerText", &Self::timerText)
        .Field("btnInfo", &Self::btnInfo)
        .Field("text1", &Self::text1)
        .Field("text2", &Self::text2)
        .Method("SetOkButtonText", &Self::SetOkButtonText)
        .Method("SetTimerActive", &Self::SetTimerActive)
        .Method("BeginWaiting", &Self::BeginWaiting)
        .Method("EndWaiting", &Self::EndWaiting);
    // A window that has no such part leaves it out of its template.
    References::Optional(type, {"btnInfo", "text1", "text2", "timerPanel", "timerText"});
}

std::vector<ResourceSystem::ResourceLoadTask> WinGameEventInfoAbstract::GetResourcesForLoading()
{
    return {{ResourceSystem::ResourceType::UISprite, ResName(), this}};
}

void WinGameEventInfoAbstract::Initialize(const WindowArgs& args)
{
    if (btnInfo)
    {
        btnInfo->OnClick.AddListener(this, &WinGameEventInfoAbstract::OnInfoClick);
    }
    // Null when the argument is missing or is no event info; SetupTimer and Unsubscribe both allow
    // for that.
    eventInfo = dynamic_cast<GameEvents::IGameEventInfo*>(args[0].IfObject());
    if (backImage)
    {
        backImage->SetSprite(SprName(), ResName(), ResourceSystem::ResourceType::UISprite, false);
    }
    if (HasTimer())
    {
        SetupTimer();
    }
    else
    {
        SetTimerActive(false);
    }
}

void WinGameEventInfoAbstract::SetupTimer()
{
    if (!eventInfo)
    {
        return;
    }
    eventInfo->TimerUpdateEvent().AddListener(this, &WinGameEventInfoAbstract::UpdateTimer);
    eventInfo->TimerFinishEvent().AddListener(this, &WinGameEventInfoAbstract::OnTimerFinish);
    // Fills in the time at once, rather than leaving the template's text until the event's next
    // update.
    UpdateTimer(eventInfo->CurTime());
    // Marks that there are listeners to take back; it stays false when there was no event info.
    timerSubscribed = true;
}

void WinGameEventInfoAbstract::UpdateTimer(TimeSpan time)
{
    if (timerText)
    {
        // An event that is already past its end shows zero, not a negative time.
        timerText->SetText(Helpers::Tools::TimeToString(std::max(0.0f, static_cast<float>(time.TotalSeconds()))));
    }
}

void WinGameEventInfoAbstract::OnTimerFinish()
{
    // Closing runs Unsubscribe, which removes this very listener; the routine puts that off until
    // the event has finished calling its listeners.
    StartRoutine(this, CloseNextFrame());
}

Routine<void> WinGameEventInfoAbstract::CloseNextFrame()
{
    co_await NextFrame();
    Close();
}

void WinGameEventInfoAbstract::Unsubscribe()
{
    // The exchange clears the flag as it reads it, so a second call returns here. The event info
    // is tested as well, as it may have gone before the window.
    if (!std::exchange(timerSubscribed, false) || !eventInfo)
    {
        return;
    }
    eventInfo->TimerUpdateEvent().RemoveListener(this, &WinGameEventInfoAbstract::UpdateTimer, true);
    eventInfo->TimerFinishEvent().RemoveListener(this, &WinGameEventInfoAbstract::OnTimerFinish, true);
}

void WinGameEventInfoAbstract::OnClose(bool forced)
{
    Unsubscribe();
    WindowAbstract::OnClose(forced);
}

void WinGameEventInfoAbstract::SetOkButtonText(const std::string& text)
{
    SetButtonText(btnOk.Get(), text);
}

void WinGameEventInfoAbstract::SetTimerActive(bool value)
{
    if (timerPanel)
    {
        timerPanel->SetActive(value);
    }
}

void WinGameEventInfoAbstract::SetInfoButtonActive(bool value)
{
    if (btnInfo)
    {
        btnInfo->GetNode().SetActive(value);
    }
}

void WinGameEventInfoAbstract::SetText1Active(bool value)
{
    if (text1)
    {
        text1->GetNode().SetActive(value);
    }
}

void WinGameEventInfoAbstract::SetText2Active(bool value)
{
    if (text2)
    {
        text2->GetNode().SetActive(value);
    }
}

void WinGameEventInfoAbstract::BeginWaiting()
{
    // Both buttons are looked at, because a window may have one without the other. EndWaiting must
    // follow on every path of the opener, or the window can't be closed with them.
    for (Button* button : {btnOk.Get(), btnClose.Get()})
    {
        if (button)
        {
            button->SetInteractable(false);
        }
    }
}

void WinGameEventInfoAbstract::EndWaiting()
{
    for (Button* button : {btnOk.Get(), btnClose.Get()})
    {
        if (button)
        {
            button->SetInteractable(true);
        }
    }
}

void WinEventMerge::Describe(Type<WinEventMerge>& type)
{
    type.Base<WinGameEventInfoAbstract>();
}

void WinEventMerge::Initialize(const WindowArgs& args)
{
    // Only the event info is passed on, as the view number is this class's own matter. Since
    // HasTimer is false here, the base hides the timer panel and subscribes to nothing; the switch
    // below may show the panel again.
    WinGameEventInfoAbstract::Initialize({args[0]});
    SetInfoButtonActive(false);
    SetText1Active(false);
    // A missing or non-integer view becomes -1, which matches no ViewType and so takes the default
    // branch: the title and texts stay as they were.
    const auto view = args[1].TryGet<int>().value_or(-1);
    const auto* info = EventInfo();
    const auto common = [](std::string_view key) { return LocaleManager::Instance()->GetString("common", key); };
    const auto show = [this](std::string_view title, std::string_view text) {
        SetTitleText(Locale()->GetString(title));
        if (text2)
        {
            text2->SetText(Locale()->GetString(text));
        }
    };
    switch (view)
    {
    case static_cast<int>(ViewType::Join):
        show("CAPTION", "DESCRIPTION");
        SetOkButtonText(common("BTN_PLAY"));
        SetTimerActive(true);
        // The event's full length, set once: it doesn't count down while the window is open.
        // Without event info it shows zero.
        UpdateTimer(info ? info->Duration() : TimeSpan());
        break;
    case static_cast<int>(ViewType::TimeOut):
        show("FINISH_CAPTION", "FINISH_TIMEOUT_TEXT");
        SetOkButtonText(common("BTN_OK"));
        SetTimerActive(true);
        // Time is up, so the panel shows a plain zero.
        UpdateTimer(TimeSpan());
        break;
    case static_cast<int>(ViewType::Complete):
        show("FINISH_CAPTION", "FINISH_SUCCESS_TEXT");
        SetOkButtonText(common("BTN_OK"));
        SetTimerActive(false);
        break;
    default:
        SetTimerActive(false);
        break;
    }
}

} // namespace Game::Windows
