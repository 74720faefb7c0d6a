#pragma once

#include "game/events/game_events_manager.h"
#include "game/events/widgets/game_event_button.h"
#include "game/ui/vocabulary.h"

#include <functional>
#include <string>

namespace Platform
{
class Text;
}

namespace Game::GameEvents::UI
{

/// The countdown of a tournament event, which tells its owner once the time has run out.
class TournamentTimer : public Component
{
public:
    static void Describe(Type<TournamentTimer>& type);

    /// An event whose time is already up runs `onFinish` at once and is not followed.
    void Init(IGameEventInfo* info, std::function<void()> onFinish);
    virtual bool IsFinished() const { return isFinished; }
    virtual void SetIsFinished(bool value) { isFinished = value; }
    virtual void UpdateTimer(TimeSpan remaining);
    virtual void OnFinish();
    /// Each tick of the event's timer: the time left that the event gives.
    void OnTimerTick(TimeSpan remaining);
    /// While the time runs, a hidden timer stops following the event and a shown one follows it again.
    void SetVisible(bool visible);
    /// A text in place of the time.
    void SetText(const std::string& text);

    bool Visible() const;
    IGameEventInfo* EventInfo() const { return info.Get(); }

protected:
    virtual void SubscribeEvents();
    virtual void UnSubscribeEvents();
    void OnDestroy() override;

private:
    Ref<Node> panel;
    Ref<Text> outputText;
    std::function<void()> finishAction;
    Ref<IGameEventInfo> info;
    bool subscribed = false;
    bool isFinished = false;
};

/// The main screen's button of a tournament event. It shows while the event can be played and hides for good when
/// the event finishes, or when its time runs out before the player joined; a new run of the event finds it again.
class TournamentGameEventButton final : public SpecifiedGameEventButton
{
public:
    static void Describe(Type<TournamentGameEventButton>& type);

    /// Visible exactly when an event is bound, unless the screen decides that itself.
    void UpdateUi();
    void Hide();

protected:
    void AssignEvent(IGameEventInfo* info) override;
    void TimerFinished() override;
    /// Shows the time left that the event gives, which a tick of a timer whose clock was moved may not carry.
    void OnTimerTick(TimeSpan remaining) override;
    void OnDestroy() override;

private:
    void OnEventFinished(IGameEventInfo* info, bool completed);
    void SubscribeFinish();
    void UnsubscribeFinish();

    bool mainScreenOnly = false;
    bool subscribed = false;
    Ref<IGameEventInfo> finishInfo;
};

} // namespace Game::GameEvents::UI
