#pragma once

#include "engine/core/i_app_main.h"
#include "game/economy/reward.h"
#include "game/events/tournaments/tournament_event_info.h"
#include "game/events/tournaments/tournament_event_runtime.h"
#include "game/tournaments/tournament_reward_providers.h"

#include <map>
#include <memory>
#include <string>

namespace Game::GameEvents
{

class GameEventBoardGameInfo;

/// The dice board game's runtime: its script, the points gathered on the merge board before joining, the tickets
/// they turn into afterwards, and the dice board's points sent to the match.
class GameEventBoardGame final
    : public GameEventTournamentRuntimeAbstract<IGameEventBoardGame, GameEventBoardGameInfo, Types::Reward,
                                                GameOn::Tournaments::TournamentRewardProviderReward>
{
public:
    static void Describe(Platform::Type<GameEventBoardGame>& type);

    const std::string& CurrencyIconName() const override;
    void PostScore(std::int64_t score, Callback<void(int)> onFinish) override;
    void PostRealScore(std::int64_t score, Callback<void(int)> onFinish) override;
    void CancelPostScoreAction() override {}
    void OnMainButtonClickAction() override;
    void OnTimeFinished() override;
    void Close() override;

protected:
    std::string JoinWindowName() const override { return "WinBoardGameJoin"; }
    void Connect(std::function<void(SearchTournamentState)> done) override;
    void OnJoined(OrvelEngine::Windows::WindowAbstract& window) override;

private:
    Routine<> SubmitRealScore(std::int64_t score, Callback<void(int)> onFinish);
    /// Switches to the dice board; true when the script did.
    void SwitchToEventMainScreen();
};

/// The dice board game run as a tournament: the merge board's points become tickets, tickets pay the throws, and the
/// board's points are ranked on the service. Tickets and the tournament's end survive restarts with the info.
class GameEventBoardGameInfo final
    : public GameEventTournamentInfoAbstract<IGameEventBoardGameInfo, GameEventBoardGame, Types::Reward>
{
public:
    /// A background id to its sprite's "group:name".
    static const std::map<std::string, std::string>& Backgrounds();

    static void Describe(Platform::Type<GameEventBoardGameInfo>& type);

    GameEventType Type() const override
    {
        return static_cast<GameEventType>(static_cast<int>(GameEventType::Standalone) |
                                          static_cast<int>(GameEventType::Tournament));
    }
    using GameEventInfoAbstract::Dispose;

    int RollPrice() const override { return rollPrice; }
    int Tickets() const override { return _tickets; }
    const std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboard>& Leaderboard() const override
    {
        return leaderboard;
    }
    void ConnectToTournament(Callback<void(SearchTournamentState)> done) override;
    void AddTickets(int value) override;
    bool Pay() override;
    bool TakeRollPrice() override;

    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnOpenEvent() override { return onOpenEvent; }
    OrvelEngine::IOrvelEvent<IStandaloneGameEventInfo*>& OnCloseEvent() override { return onCloseEvent; }
    void RaiseOpenEvent() { onOpenEvent.Invoke(this); }
    void RaiseCloseEvent() { onCloseEvent.Invoke(this); }
    void Close() override;
    std::optional<std::string> TryGetBackResourceKey(const std::string& backId) const override;

    bool Initialize(const std::string& eventName, const LuaTable& data) override;
    void Activate() override;
    bool Start() override;
    void Stop() override;

    /// The settings under "event_boardgame": off, from level 0, smallest score 120 while the key is unset or
    /// unreadable.
    static std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateRemoteSettings();

protected:
    bool MatchInEveryState() const override { return true; }
    int SyncAttempts() const override { return 4; }
    std::unique_ptr<RemoteConfigJson<TournamentSettings>> CreateSettings() const override
    {
        return CreateRemoteSettings();
    }
    void GrantPrize(std::shared_ptr<Types::Reward> reward) override;
    void MapJson(JsonMapper& json) override;
    void InitializeValues(const LuaTable& data) override;
    void Dispose(bool disposing) override;
    std::string_view ClassName() const override { return "GameEventBoardGameInfo"; }

private:
    Routine<> ConnectAsync(Callback<void(SearchTournamentState)> done);
    void SubscribeFocus();
    void UnsubscribeFocus();
    void OnFocus(bool focused);

    int _tickets = 0;
    int rollPrice = 0;
    int _startTickets = 0;
    std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboard> leaderboard;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> onOpenEvent;
    OrvelEngine::OrvelEvent<IStandaloneGameEventInfo*> onCloseEvent;
    TimeSpan _matchUpdatePeriod = TimeSpan::FromMinutes(1);
    TimeSpan _lbUpdatePeriod = TimeSpan::FromMinutes(5);
    DateTime _nextMatchCheckTime;
    DateTime _nextLbUpdateTime;
    bool _onFocusSubscribed = false;
    Ref<OrvelEngine::IAppMain> appMain;
};

} // namespace Game::GameEvents
