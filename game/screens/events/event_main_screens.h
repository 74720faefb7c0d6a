#pragma once

#include "engine/scenes/location/location_scene.h"
#include "engine/ui/widgets/orvel_button.h"
#include "game/events/merge_event_interfaces.h"
#include "game/ui/vocabulary.h"
#include "platform/tweens/tween.h"

#include <string>
#include <vector>

namespace Platform
{
class Text;
}

namespace Game::Types::LootBoxes
{
class ILootBoxManager;
}

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace Game::GameEvents
{
class EventMergeDecorStage;
class EventMergeMsStage;
} // namespace Game::GameEvents

namespace Game::Windows::Common
{
class DecorStarView;
}

namespace Game::UI
{

/// The parts that every merge event's main screen shares: the timer, play and back, and the paying of stages.
class EventMergeMainScreenBase : public LocationScene
{
public:
    bool IsSceneDragEnabled() override { return false; }

protected:
    /// The event's stages, reached or not, are paid with its boxes of this source.
    void SendWaypointEvent(int stagesCompleted) const;
    void BindButtons(GameEvents::IGameEventMergeInfo* info);
    void SubscribeTimer(GameEvents::IGameEventMergeInfo* info);
    void UnsubscribeTimer();
    void UpdateTimer(TimeSpan time);
    void UpdateView();
    void ShowPlay(bool value);

    Ref<UI::OrvelButton> btnPlay;
    Ref<UI::OrvelButton> btnBack;
    Ref<Node> timerPanel;
    Ref<Text> timerText;

    Ref<Types::LootBoxes::ILootBoxManager> _lootBoxManager;
    Ref<Analytics::IGameAnalyticsManager> _gameAnalyticsManager;
    bool _eventSubscribeFlag = false;

private:
    Ref<GameEvents::IGameEventMergeInfo> timerInfo;
};

/// Merge event 1's screen: a row of stage markers that fill with the event's XP. Each reached stage is paid with its
/// chest at the next drawing, and the current marker pulses.
class EventMerge1MainScreen final : public EventMergeMainScreenBase
{
public:
    static constexpr const char* LootboxSource = "event_merge1_waypoint";

    static void Describe(Type<EventMerge1MainScreen>& type);

    void OnInit() override;
    std::string GetLuaScriptPath() const override;
    GameEvents::IGameEventMerge1Info* EventInfo() const { return _eventMerge1Info.Get(); }
    int SelectionIndex() const { return _selectionIndex; }
    /// Draws the markers for `xp` and pays the stages reached but not yet paid, stopping at a refused chest.
    void UpdateProgress(int xp, bool openLootBoxes);

protected:
    void _onActivate() override;
    void _onDeactivate() override;

private:
    void StartSelectionPulse();

    std::vector<Ref<GameEvents::EventMergeMsStage>> stages;
    Ref<GameEvents::IGameEventMerge1Info> _eventMerge1Info;
    int _selectionIndex = -1;
    Tween pulse;
};

/// A decor event's screen: a picture whose fragments the player reveals, one per reached stage, each chosen while the
/// star waits over them and paid with the stage's chest.
template <class TIEvent, class TIEventInfo>
class EventMergeDecorMainScreen : public EventMergeMainScreenBase
{
public:
    void OnInit() override;
    virtual std::string LootboxSource() const = 0;

    TIEventInfo* EventInfo() const { return _eventMergeInfo.Get(); }
    /// A reached stage waits for its fragment to be chosen.
    bool IsChoicePending() const { return choicePending; }
    bool IsAnimating() const { return _animFlag; }
    int MaxChooseLevels() const { return maxChooseLevels; }
    void SetMaxChooseLevels(int value) { maxChooseLevels = value; }
    void UpdateProgress(int xp);
    void OnClickFragment(int index);
    void SetupBackground();

protected:
    template <class T>
    static void DescribeDecor(Type<T>& type);

    void _onActivate() override;
    void _onDeactivate() override;

private:
    struct StarAnimation
    {
        Ref<GameEvents::EventMergeDecorStage> currentStage;
        Ref<RectTransform> trgRt;
        Vector3 trgScale;
        Ref<Node> starRt;
        Vector3 pos0;
        Vector3 scale0;
        Vector3 scale1;
        Vector3 deltaPos;
        Vector3 deltaScale;
        Callback<void(bool)> onComplete;
    };

    bool IsCompleted(int index) const;
    void CreateStarAnimation(int index, Callback<void(bool)> onComplete);
    void ApplyStar(bool cancelled);
    void AnimateSelectAnyPanel(bool show);
    void OpenProgressWindow();
    void OpenPendingBoxes();

    Ref<RectTransform> rootCanvas;
    Ref<RectTransform> backArea;
    Ref<UI::OrvelButton> btnInfo;
    std::vector<Ref<GameEvents::EventMergeDecorStage>> stages;
    Ref<Node> selectAnyText;
    Ref<Windows::Common::DecorStarView> star;
    Vector2 starOffset;
    float starApplyScale = 1;
    int maxChooseLevels = 2;

    Ref<TIEventInfo> _eventMergeInfo;
    bool _animFlag = false;
    bool choicePending = false;
    StarAnimation animation;
};

class EventMerge2MainScreen final
    : public EventMergeDecorMainScreen<GameEvents::IGameEventMerge2, GameEvents::IGameEventMerge2Info>
{
public:
    static void Describe(Type<EventMerge2MainScreen>& type);
    std::string GetLuaScriptPath() const override;
    std::string LootboxSource() const override { return "event_merge2_waypoint"; }
};

class EventMerge3MainScreen final
    : public EventMergeDecorMainScreen<GameEvents::IGameEventMerge3, GameEvents::IGameEventMerge3Info>
{
public:
    static void Describe(Type<EventMerge3MainScreen>& type);
    std::string GetLuaScriptPath() const override;
    std::string LootboxSource() const override { return "event_merge3_waypoint"; }
};

} // namespace Game::UI
