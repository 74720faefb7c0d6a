#pragma once

#include "engine/core/disposable.h"
#include "engine/events/game_event_interfaces.h"
#include "engine/scripting/has_lua.h"
#include "game/events/game_events_manager.h"
#include "platform/core/callback.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::GameOn::Tournaments
{
class ILeaderboard;
}

namespace Game::Types::LootBoxes
{
class LootBox;
using ILootBox = LootBox;
} // namespace Game::Types::LootBoxes

namespace Game::GameEvents
{

/// How a try to join, or to go on in, a tournament ended.
enum class SearchTournamentState
{
    Success = 0,
    NetworkError = 1,
    TournamentNotFound = 2,
    TournamentFinished = 3,
};

/// "Success", "NetworkError", "TournamentNotFound" or "TournamentFinished".
std::string_view SearchTournamentStateName(SearchTournamentState state);

/// What the scripts and the merge board use of any tournament event's runtime.
template <class TGameEventType, class TReward>
class IGameEventTournamentBase : public virtual Object
{
public:
    /// The lowest merge-item level whose merges score.
    virtual int MinItemLevelToScore() const = 0;
    virtual void Activate() = 0;
    /// Records or sends points. `onFinish` gets 1 when something new is to be shown in the tournament window, 0 when
    /// nothing is, -1 when the tournament is over.
    virtual void PostScore(std::int64_t score, Callback<void(int)> onFinish) = 0;
    /// The sends still in flight no longer report to their callers.
    virtual void CancelPostScoreAction() = 0;
};

/// One intermediate reward of a tournament: reached after `ActivitiesCount` activities past the previous one.
class ITournamentWaypoint : public virtual Object
{
public:
    virtual int ActivitiesCount() const = 0;
    virtual const std::shared_ptr<Types::LootBoxes::ILootBox>& Reward() const = 0;
};

using TournamentWaypoints = std::vector<std::shared_ptr<ITournamentWaypoint>>;

/// The activities of one run of a tournament (every point posted) and the waypoints they reach.
class ITournamentActivitiesHandler : public virtual Object
{
public:
    /// The position of `activities` on the waypoint scale: its whole part is the waypoints passed, the rest the
    /// fraction of the next one. 0 without waypoints.
    virtual float GetWaypointProgress(std::int64_t activities) = 0;
    /// All activities of the run.
    virtual std::int64_t GetComplededActivitiesCount() const = 0;
    /// The activities up to the last waypoint whose reward has been granted.
    virtual std::int64_t GetHandledActivitiesCount() const = 0;
    /// Saves at once.
    virtual void SetHandledActivitiesCount(std::int64_t count) = 0;
    /// Made on first need from the match's metadata; null while there is no match, empty when it carries none.
    virtual std::shared_ptr<const TournamentWaypoints> WaypointsData() = 0;
    /// Grants the reward of waypoint `index` (out of range: nothing) and moves the handled activities up to it.
    virtual void WaypointRewardHandler(int index) = 0;
};

class IGameEventTournamentInfo;

/// The merge tournament's runtime: its script, its points and its waypoints.
class IGameEventTournament
    : public virtual IGameEventTournamentBase<GameEventType, Types::LootBoxes::ILootBox>,
      public virtual OrvelEngine::GameEvents::IGameEventTournament<GameEventType, Types::LootBoxes::ILootBox>,
      public virtual ITournamentActivitiesHandler
{
public:
    static void Describe(Platform::Type<IGameEventTournament>& type);

    /// The owning info; null before `Initialize`.
    virtual IGameEventTournamentInfo* GameEventInfo() const = 0;
    /// The icon of the tournament's points in texts, "tournament_crown_icon".
    virtual const std::string& CurrencyIconName() const = 0;
    /// The points needed before the player may join; the script's "TournamentStartPointsLimit".
    virtual std::int64_t MinScoreToJoin() const = 0;
    /// The scripts clear it once they have shown the tournament window.
    virtual void SetIsTournamentWindowAvailable(bool value) = 0;
    /// The player's final rank after the last successful leaderboard fetch; 0 when not on it.
    virtual int WinRank() const = 0;
    /// The prize of `WinRank`; null when none.
    virtual const std::shared_ptr<Types::LootBoxes::ILootBox>& WinReward() const = 0;
    /// Opens WinTournamentJoin and joins from its button.
    virtual void OpenJoinWindow() = 0;
    /// Fetches the final rank and prize; `done` gets whether that succeeded.
    virtual void HandleFinishWindow(Callback<void(bool)> done) = 0;
};

using TournamentInfoBase = OrvelEngine::GameEvents::IGameEventTournamentInfo<
    GameEventType, OrvelEngine::GameEvents::IGameEventTournament<GameEventType, Types::LootBoxes::ILootBox>,
    Types::LootBoxes::ILootBox>;

/// The merge tournament's info: available while a live tournament of its type exists on the service.
class IGameEventTournamentInfo : public virtual TournamentInfoBase
{
public:
    static void Describe(Platform::Type<IGameEventTournamentInfo>& type);

    /// The runtime, made on first need.
    IGameEventTournament* GameEventTournament() const override = 0;
};

class IGameEventBoardGameInfo;

/// The dice board game's runtime.
class IGameEventBoardGame : public virtual IGameEventTournamentBase<GameEventType, Types::Reward>,
                            public virtual OrvelEngine::GameEvents::IGameEventTournament<GameEventType, Types::Reward>,
                            public virtual OrvelEngine::GameEvents::IStandaloneGameEvent
{
public:
    static void Describe(Platform::Type<IGameEventBoardGame>& type);

    /// Submits the dice board's points to the match; `onFinish` gets 0, or -1 when the tournament is over.
    virtual void PostRealScore(std::int64_t score, Callback<void(int)> onFinish) = 0;

    /// The owning info; null before `Initialize`.
    virtual IGameEventBoardGameInfo* GameEventInfo() const = 0;
    /// "ticket_icon2".
    virtual const std::string& CurrencyIconName() const = 0;
    virtual std::int64_t MinScoreToJoin() const = 0;
    virtual void SetIsTournamentWindowAvailable(bool value) = 0;
    virtual int WinRank() const = 0;
    virtual const std::shared_ptr<Types::Reward>& WinReward() const = 0;
    /// Opens WinBoardGameJoin and joins from its button.
    virtual void OpenJoinWindow() = 0;
    virtual void HandleFinishWindow(Callback<void(bool)> done) = 0;
};

using BoardGameInfoBase = OrvelEngine::GameEvents::IGameEventTournamentInfo<
    GameEventType, OrvelEngine::GameEvents::IGameEventTournament<GameEventType, Types::Reward>, Types::Reward>;

/// The dice board game's info: its tickets, the price of a throw and the last fetched leaderboard.
class IGameEventBoardGameInfo : public virtual BoardGameInfoBase,
                                public virtual IStandaloneGameEventInfo,
                                public virtual IGameEventBacksInfo
{
public:
    static void Describe(Platform::Type<IGameEventBoardGameInfo>& type);

    /// Tickets one throw costs.
    virtual int RollPrice() const = 0;
    virtual int Tickets() const = 0;
    /// Null until the first successful fetch.
    virtual const std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboard>& Leaderboard() const = 0;
    /// Enters or refreshes the match, and the leaderboard when due; `done` is called once.
    virtual void ConnectToTournament(Callback<void(SearchTournamentState)> done) = 0;
    /// Saves the info.
    virtual void AddTickets(int value) = 0;
    /// Takes `RollPrice` tickets and saves the info; false, changing nothing, when there are too few. Call it
    /// inside the transaction that saves what the throw gave.
    virtual bool Pay() = 0;
    /// As `Pay`, but leaves the saving to the caller, which saves the info later in the same transaction.
    virtual bool TakeRollPrice() = 0;

    /// The runtime, made on first need.
    IGameEventBoardGame* GameEventTournament() const override = 0;
};

/// The board game whose screen is open, or null: the events manager's current event when it is the board game.
IGameEventBoardGameInfo* CurrentBoardGameInfo();

} // namespace Game::GameEvents
