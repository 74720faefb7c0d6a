#pragma once

#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "engine/online/network_reachability_service.h"
#include "engine/tournaments/tournament_manager.h"
#include "game/economy/loot_box.h"
#include "game/events/leaderboards/leaderboard_widgets.h"
#include "game/events/tournament_event_interfaces.h"
#include "game/events/widgets/tournament_widgets.h"
#include "game/ui/vocabulary.h"
#include "platform/routines/routine.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class AnimationHandler;
}

namespace Platform
{
class Button;
class Text;
} // namespace Platform

namespace Game::UI
{
class ImageSpinner;
class RewardsPanel;
} // namespace Game::UI

namespace Game::GameEvents::UI
{

/// The body of the tournament window: it joins when asked to, refreshes the match, sends the queued scores, lists the
/// top of the leaderboard and shows the player's climb to the new place, with the player's row pinned to the top or
/// bottom edge while it is scrolled away. In finish mode it shows the final place and prize instead.
///
/// `TScrollView` is the recycling list, an `ILeaderboardScrollView` of `TTemplateClass` rows.
template <class TScrollView, class TTemplateClass>
class TournamentView : public Component
{
public:
    using IMatch = OrvelEngine::GameOn::Tournaments::IMatch;
    using ILeaderboard = OrvelEngine::GameOn::Tournaments::ILeaderboard;
    using ILootBoxPtr = std::shared_ptr<Types::LootBoxes::ILootBox>;

    /// The rows to ask the service for.
    static constexpr int TopItemsCount = 100;
    /// Between two looks at a match that the service has not closed yet.
    static constexpr double WaitForFinishSeconds = 5;
    static constexpr float RankAnimationSeconds = 0.8f;

    static void Describe(Type<TournamentView>& type);

    /// The running tournament; the timer hides when it runs out.
    virtual void InitFinish(IGameEventTournamentInfo* eventInfo, int rank, ILootBoxPtr lootBox);
    virtual void InitProgress(IGameEventTournamentInfo* eventInfo, bool allowEnterToTournament);
    virtual void BeginRequests();
    virtual void EndRequests();
    virtual void OnRequestError();
    virtual void OnLeaderboardAnimComplete(IMatch* match);
    virtual void StartTournamentHandler(const std::shared_ptr<IMatch>& match);

    /// Raised whenever `LockUiFlag` is set.
    OrvelEngine::OrvelEvent<>& LockUiEvent() { return lockUiEvent; }
    OrvelEngine::OrvelEvent<IMatch*>& OnStartNewTournamentEvent() { return onStartNewTournamentEvent; }
    /// A request chain runs, or the window is done.
    bool LockUiFlag() const { return lockUiFlag; }
    /// Set by the host while its own animation plays: the name window and the rank animation wait.
    bool LockRankAnimation() const { return lockRankAnimation; }
    void SetLockRankAnimation(bool value) { lockRankAnimation = value; }
    bool IsDestroyed() const { return isDestroyed; }

    void LockUI(bool flag);
    /// Shows the timer while the match (given, or the manager's) can be entered and time is left.
    void UpdateTimerUi(IMatch* match);
    /// Starts the request chain unless one runs.
    void StartRequests();
    /// Pins the player's row to an edge while it is out of view.
    void UpdateHoverItem();

    TournamentTimer* Timer() const { return timer; }
    TScrollView* ScrollView() const { return scrollView; }
    TTemplateClass* HoverItem() const { return _hoverItem; }
    ILeaderboard* Leaderboard() const { return _leaderboard.get(); }
    const ILeaderboardItem* PlayerLeaderboardPos() const { return _playerLeaderboardPos; }

protected:
    void OnDestroy() override;

private:
    void Init(IGameEventTournamentInfo* eventInfo);
    TTemplateClass* CreateView(RectTransform& parent);
    void SetupView(TTemplateClass& view, int index);
    std::shared_ptr<Object> GetReward(int rank) const;
    Routine<> MakeRequests();
    /// False when the view has gone, or, after reporting the failure, when the answer failed.
    bool Answered(bool succeeded);
    /// The steps of the requests. Each answers none or false when the view has gone or the step failed, after
    /// reporting the failure.
    Routine<std::shared_ptr<IMatch>> FindOrEnterMatch();
    /// Refreshes the match and, while it can be entered, sends what waits and checks the timer with the service.
    Routine<bool> SyncMatch(std::shared_ptr<IMatch> match);
    /// The leaderboard, and the player's own row when the match has a score.
    Routine<bool> FetchLeaderboard(std::shared_ptr<IMatch> match);
    /// The player's row pinned over the list, hidden until the layout shows it.
    void PinPlayerRow();
    /// After the time-out, waits until the service has closed the match.
    Routine<bool> WaitForFinish(std::shared_ptr<IMatch> match);
    Routine<> BuildLayout(std::shared_ptr<IMatch> match);
    Routine<> CreateAnimations(std::shared_ptr<IMatch> match);
    void FinishAnimation(IMatch* match);
    TTemplateClass* FindView(int rank) const;
    TTemplateClass* FindPlayerView() const;
    void SetAllVisible(bool visible);
    void PinAt(RectTransform& anchor, TTemplateClass* playerRow);
    void ListenToScroll(bool listen);
    void OnScroll(Vector2 position);
    Rect ScreenRect(RectTransform& rect);

    Ref<Node> finishPanel;
    Ref<Node> progressPanel;
    Ref<Node> okButtonPanel;
    Ref<Text> placeText;
    Ref<Game::UI::RewardsPanel> rewardPanel;
    Ref<TournamentTimer> timer;
    Ref<Game::UI::ImageSpinner> spinner;
    Ref<Node> errorMessage;
    Ref<Node> waitMessage;
    Ref<Button> btnRetry;
    Ref<TScrollView> scrollView;
    Ref<TTemplateClass> itemTemplate;
    Ref<RectTransform> hoverTopPos;
    Ref<RectTransform> hoverBottomPos;

    Ref<OrvelEngine::GameOn::Tournaments::ITournamentManager> _tournamentManager;
    std::string _defPlayerName;
    std::shared_ptr<OrvelEngine::AnimationHandler> _animationHandler;
    std::shared_ptr<ILeaderboard> _leaderboard;
    /// The player's item: one of the leaderboard's, or the one asked for apart, which `playerItemHolder` keeps.
    const ILeaderboardItem* _playerLeaderboardPos = nullptr;
    std::shared_ptr<ILeaderboardItem> playerItemHolder;
    bool _hideOnSetupFlag = false;
    int _hideOnSetupRank = 0;
    Ref<TTemplateClass> _hoverItem;
    Ref<IGameEventTournamentInfo> info;
    Ref<IGameEventTournament> gameEvent;
    std::optional<ConsoleLogger> logger;
    bool _allowEnterToTournament = false;
    std::shared_ptr<OrvelEngine::Services::INetworkConnectController> _networkConnectController;
    std::array<Vector3, 4> _corners{};

    OrvelEngine::OrvelEvent<> lockUiEvent;
    OrvelEngine::OrvelEvent<IMatch*> onStartNewTournamentEvent;
    bool lockUiFlag = false;
    bool lockRankAnimation = false;
    bool isDestroyed = false;
    bool scrollListened = false;
};

/// The merge tournament's body.
class MergeTournamentView final : public TournamentView<LeaderboardScrollView, LeaderboardItemUIBase>
{
public:
    static void Describe(Type<MergeTournamentView>& type);
};

} // namespace Game::GameEvents::UI
