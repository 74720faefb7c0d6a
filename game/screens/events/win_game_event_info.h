#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/widgets/orvel_button.h"
#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/events/game_events_manager.h"
#include "game/ui/vocabulary.h"
#include "platform/routines/routine.h"

#include <string>

namespace Platform
{
class Text;
}

namespace Game::Windows
{

/// The base of the timed events' small windows: the event's picture, one or two texts, a countdown and an OK button.
/// The opener attaches its own actions to OK and to the closing. Argument: the event's info, or nothing.
class WinGameEventInfoAbstract : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinGameEventInfoAbstract>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    /// The sprite group of the picture.
    virtual std::string ResName() const = 0;
    virtual std::string SprName() const { return "event_image"; }
    virtual bool HasTimer() const { return true; }
    virtual void SetupTimer();
    virtual void UpdateTimer(TimeSpan time);
    virtual void SetOkButtonText(const std::string& text);
    virtual void SetTimerActive(bool value);
    virtual void SetInfoButtonActive(bool value);
    virtual void SetText1Active(bool value);
    virtual void SetText2Active(bool value);
    virtual void OnInfoClick() {}
    /// The OK and close buttons ignore taps until EndWaiting.
    virtual void BeginWaiting();
    virtual void EndWaiting();

    GameEvents::IGameEventInfo* EventInfo() const { return eventInfo.Get(); }
    void OnClose(bool forced) override;

protected:
    void Initialize(const WindowArgs& args) override;

    Ref<OrvelEngine::UI::OrvelImage> backImage;
    Ref<Node> timerPanel;
    Ref<Text> timerText;
    Ref<UI::OrvelButton> btnInfo;
    Ref<Text> text1;
    Ref<Text> text2;

private:
    void OnTimerFinish();
    /// Closes on the next frame, never inside the event's own notification.
    Routine<void> CloseNextFrame();
    void Unsubscribe();

    Ref<GameEvents::IGameEventInfo> eventInfo;
    bool timerSubscribed = false;
};

/// A merge event's join, time-out and completion window. The event names its picture just before opening it.
/// Arguments: the event's info and the `ViewType`.
class WinEventMerge final : public WinGameEventInfoAbstract
{
public:
    enum class ViewType
    {
        Join = 0,
        TimeOut = 1,
        Complete = 2,
    };

    static void Describe(Type<WinEventMerge>& type);

    static std::string StaticResName;
    static std::string StaticSprName;

    std::string ResName() const override { return StaticResName; }
    std::string SprName() const override { return StaticSprName; }
    bool HasTimer() const override { return false; }

protected:
    void Initialize(const WindowArgs& args) override;
};

} // namespace Game::Windows
