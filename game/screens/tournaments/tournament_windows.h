#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/economy/loot_box.h"
#include "game/economy/reward.h"
#include "game/events/tournament_event_interfaces.h"
#include "game/screens/events/win_game_event_info.h"
#include "game/ui/vocabulary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine
{
class AnimationHandler;
}

namespace Platform
{
class Slider;
class Text;
} // namespace Platform

namespace Game::UI
{
class RewardsPanel;
}

namespace Game::GameEvents::UI
{
class MergeTournamentView;
}

namespace Game::Windows
{

/// Tells the score needed to join a tournament and the score reached. Arguments: the event's info, the icon of the
/// score in texts, the lowest scoring merge level, the score needed, the player's score, whether the player may join.
/// The event sets what OK does.
class WinTournamentJoinAbstract : public WinGameEventInfoAbstract
{
public:
    static void Describe(Type<WinTournamentJoinAbstract>& type);

    void OnInfoClick() override;

    const std::string& CurrencyIconName() const { return _currencyIconName; }
    int MinItemsLevel() const { return _minItemsLevel; }

protected:
    void Initialize(const WindowArgs& args) override;

private:
    std::string _currencyIconName;
    int _minItemsLevel = 0;
};

/// The merge tournament's join window.
class WinTournamentJoin final : public WinTournamentJoinAbstract
{
public:
    static void Describe(Type<WinTournamentJoin>& type);

    std::string ResName() const override { return "event_tournament_join_win"; }
    std::string SprName() const override { return "tournament_intro_image"; }
};

/// The dice board game's join window.
class WinBoardGameJoin final : public WinTournamentJoinAbstract
{
public:
    static void Describe(Type<WinBoardGameJoin>& type);

    std::string ResName() const override { return "event_boardgame_join_win"; }
};

/// The board game's end: the final place and the prize, which the opener grants. Arguments: the place (below 1 for
/// none) and the prize, both optional.
class WinBoardGameFinished final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    static void Describe(Type<WinBoardGameFinished>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<Node> placePanel;
    Ref<Text> placeText;
    Ref<Game::UI::RewardsPanel> rewardPanel;
};

/// The merge tournament's leaderboard with the player's way along the waypoints, or in finish mode the final place
/// and prize. Arguments: the event's info, the icon of the score in texts, the lowest scoring merge level, and in
/// finish mode the place and the prize's loot box.
class WinTournamentScore final : public WindowAbstract, public ResourceSystem::ILoadingQueueBuilder
{
public:
    /// One stretch of the bar of one waypoint.
    struct ProgressAnimData
    {
        float From = 0;
        float To = 0;
        int WpIndex = 0;
        /// The stretch ends on its waypoint.
        bool IsReward = false;

        bool operator==(const ProgressAnimData&) const = default;
    };

    static void Describe(Type<WinTournamentScore>& type);

    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    void OnClose(bool forced) override;

    /// The stretches from the progress last shown, `handled`, to the real one, `completed`: cut at every whole
    /// waypoint. Empty unless `completed` is further.
    static std::vector<ProgressAnimData> SplitProgress(float handled, float completed);

    bool FinishMode() const { return _finishMode; }
    const std::vector<ProgressAnimData>& AnimData() const { return _animData; }
    GameEvents::UI::MergeTournamentView* TournamentView() const { return tournamentView; }

protected:
    void Initialize(const WindowArgs& args) override;

private:
    void OnInfoButton();
    void OnWaypointReward();
    void OnTimerFinished();
    void ShowWaypointProgress();
    void SetCounter(int reached);
    void PlayStep();
    void OnStepEnd(bool forced);
    void FinishSteps();
    int WaypointsCount();

    Ref<Button> btnInfo;
    Ref<GameEvents::UI::MergeTournamentView> tournamentView;
    Ref<Button> waypointReward;
    Ref<Slider> progressSlider;
    Ref<Text> progressText;

    Ref<GameEvents::IGameEventTournamentInfo> info;
    Ref<GameEvents::IGameEventTournament> _tournament;
    std::shared_ptr<OrvelEngine::AnimationHandler> animationHandler;
    std::vector<ProgressAnimData> _animData;
    /// The activities that the steps walk to: what counted when they began, not what counts when they end.
    std::int64_t _animCompleted = 0;
    int _animIndex = -1;
    bool _finishMode = false;
    bool _flagWaypointReward = false;
    bool timerSubscribed = false;
    std::string _pCounterTemplate;
    std::string _currencyIconName;
    std::int64_t _minItemsLevel = 0;
};

void RegisterTournamentWindowTypes();

} // namespace Game::Windows
