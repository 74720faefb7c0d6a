#pragma once

#include "engine/online/network_reachability_service.h"
#include "engine/tournaments/match.h"
#include "engine/tournaments/tournament_manager.h"
#include "engine/tournaments/tournament_reward_provider.h"
#include "game/economy/loot_box.h"
#include "game/events/tournament_event_interfaces.h"
#include "platform/objects/waits.h"
#include "tests/game/events/fake_events.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing
{

namespace Tournaments = OrvelEngine::GameOn::Tournaments;
using Platform::NetworkReachability;
using Platform::Routine;

/// A match whose state the test sets.
struct FakeMatch final : Tournaments::Match
{
    bool CanEnter() const override { return canEnter; }
    std::int32_t PlayerRank() const override { return rank; }
    std::optional<std::int64_t> LastScore() const override { return lastScore; }
    // Stores the rank and tells whether it changed: from 0, setting 5 gives true, and setting 5
    // again gives false.
    bool SetRank(std::int32_t value) override { return std::exchange(rank, value) != value; }

    bool canEnter = true;
    std::int32_t rank = 0;
    std::optional<std::int64_t> lastScore;
};

// One row of a leaderboard. The id is derived from the rank, so rank 3 has "id3", and rows of one
// board don't share an id.
struct FakeLeaderboardItem final : Tournaments::ILeaderboardItem
{
    FakeLeaderboardItem(int rank, std::string name, std::int64_t score)
        : id("id" + std::to_string(rank)), name(std::move(name)), rank(rank), score(score)
    {
    }
    const std::optional<std::string>& PlayerId() const override { return id; }
    const std::optional<std::string>& PlayerName() const override { return name; }
    std::int32_t Rank() const override { return rank; }
    std::int64_t Score() const override { return score; }

    // Optional because the interface returns references to optionals; the constructor fills both,
    // so a row made here has an id and a name.
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::int32_t rank;
    std::int64_t score;
};

/// `count` players from rank 1, the player at `playerRank` (0: not on it).
struct FakeLeaderboard final : Tournaments::ILeaderboard
{
    // `playerRank` must not exceed `count`, since it is used as an index into the rows just built.
    // Zero leaves the board without a current player.
    FakeLeaderboard(int count, int playerRank)
    {
        for (int rank = 1; rank <= count; ++rank)
        {
            // Scores fall by 10 a rank, which keeps them in the order of the ranks: rank 1 has
            // 9990 and rank 3 has 9970. They stay above zero up to rank 999.
            items.push_back(std::make_shared<FakeLeaderboardItem>(
                rank, rank == playerRank ? "Ann" : "Bot " + std::to_string(rank), 10000 - rank * 10));
        }
        if (playerRank > 0)
        {
            // Ranks start at 1 and indexes at 0, so rank 1 is the first row.
            player = items[static_cast<std::size_t>(playerRank - 1)].get();
        }
    }
    Tournaments::ILeaderboardItem* CurrentPlayer() const override { return player; }
    // The list is built anew for each call, but its pointers belong to this board and are valid
    // only as long as it keeps the rows.
    std::vector<Tournaments::ILeaderboardItem*> Items() const override
    {
        std::vector<Tournaments::ILeaderboardItem*> list;
        for (const auto& item : items)
        {
            list.push_back(item.get());
        }
        return list;
    }
    void PostScore(std::int64_t, bool) override {}

    std::vector<std::shared_ptr<FakeLeaderboardItem>> items;
    // Points into `items` without owning. The row is held by a shared pointer, so it stays where
    // it is even if the vector grows.
    Tournaments::ILeaderboardItem* player = nullptr;
};

/// Answers from what the test sets, at once, and writes down what it was asked.
struct FakeTournamentManager final : Tournaments::ITournamentManager
{
    template <class T>
    using R = Routine<Tournaments::Result<T>>;
    using Outcome = OrvelEngine::Services::RequestResult;

    std::string PlayerName() const override { return "Ann"; }
    bool HasMatch(const std::string&) override { return match != nullptr; }
    // A plain pointer to the test's match. If the test replaces `match` and holds no other
    // reference, pointers given out before are left dangling.
    Tournaments::IMatch* GetMatch(const std::string&) override { return match.get(); }
    R<std::shared_ptr<Tournaments::ITournament>> FindTournamentToParticipateIn(std::string) override
    {
        asked.push_back("find");
        // Finding a tournament fails with an API error, so a test that needs a match uses the one
        // already in `match`.
        co_return Tournaments::Result<std::shared_ptr<Tournaments::ITournament>>(Outcome::ApiError);
    }
    R<std::shared_ptr<Tournaments::IMatch>> EnterToTournament(std::shared_ptr<Tournaments::ITournament>) override
    {
        co_return Tournaments::Result<std::shared_ptr<Tournaments::IMatch>>(Outcome::ApiError);
    }
    R<std::shared_ptr<Tournaments::IMatch>> UpdateMatch(std::shared_ptr<Tournaments::IMatch> updated) override
    {
        asked.push_back("update");
        // Counts down once per refresh, failed ones included. With 2, the first refresh leaves 1
        // and the second reaches 0 and closes the match. The check for a positive value then keeps
        // later refreshes from closing it again, and makes an initial 0 mean never. `match` must
        // not be null when the count runs out.
        if (closeAfterUpdates > 0 && --closeAfterUpdates == 0)
        {
            match->canEnter = false;
        }
        // Each failing refresh uses up one of `failures`: with 2, two refreshes give a network
        // error and the third succeeds. The match is passed back in either case, so callers have
        // to look at the outcome and not at the value.
        co_return Tournaments::Result<std::shared_ptr<Tournaments::IMatch>>(
            failures > 0 ? (--failures, Outcome::NetworkError) : Outcome::Success, updated);
    }
    R<std::shared_ptr<Tournaments::ILeaderboard>> GetLeaderboard(std::shared_ptr<Tournaments::IMatch>, int top) override
    {
        // The requested size is part of the entry, so a test can check how many rows were asked
        // for, as in "leaderboard 10".
        asked.push_back("leaderboard " + std::to_string(top));
        // Succeeds even when the test has set no leaderboard; the value is then null.
        co_return Tournaments::Result<std::shared_ptr<Tournaments::ILeaderboard>>(Outcome::Success, leaderboard);
    }
    R<std::shared_ptr<Tournaments::ILeaderboardItem>> GetPlayerLeadberboardPosition(
        std::shared_ptr<Tournaments::IMatch>) override
    {
        asked.push_back("position");
        // Success with a null item: the request worked, but there is no position for the player.
        co_return Tournaments::Result<std::shared_ptr<Tournaments::ILeaderboardItem>>(Outcome::Success, nullptr);
    }
    R<bool> SubmitScore(std::shared_ptr<Tournaments::IMatch>, std::int64_t) override
    {
        co_return Tournaments::Result<bool>(Outcome::Success, true);
    }
    bool AddScoreToSubmit(Tournaments::IMatch*, std::int64_t) override { return true; }
    bool HasScoreForSubmit(const Tournaments::IMatch*) const override { return false; }
    R<bool> SubmitAllScores(std::shared_ptr<Tournaments::IMatch>) override
    {
        asked.push_back("submit");
        co_return Tournaments::Result<bool>(Outcome::Success, true);
    }
    void UpdatePlayerRank(Tournaments::IMatch* updated, int rank) override
    {
        // Written down before it is applied, and also when the rank is the same as before, so
        // `ranks` shows every call and not just the changes.
        ranks.push_back(rank);
        updated->SetRank(rank);
    }
    void FinishMatch(Tournaments::IMatch*) override {}
    R<std::shared_ptr<Tournaments::ITournament>> FindUpcomingTournamentToParticipateIn(std::string) override
    {
        co_return Tournaments::Result<std::shared_ptr<Tournaments::ITournament>>(Outcome::ApiError);
    }
    void AddAttributesHandlerToTournamentType(
        const std::string&, std::function<void(OrvelEngine::GameOn::Models::PlayerAttributes&)>) override
    {
    }
    void RemoveAttributesHandlerToTournamentType(const std::string&) override {}
    Routine<bool> UpdatePlayerName(std::string) override { co_return true; }
    Routine<bool> TryShowPlayerNameWindow(std::function<bool()>, std::function<bool()>) override
    {
        // The window is reported as not shown, and neither callback is run.
        asked.push_back("name");
        co_return false;
    }

    // There is a match from the start; a test that wants none resets this, and `HasMatch` then
    // gives false.
    std::shared_ptr<FakeMatch> match = std::make_shared<FakeMatch>();
    std::shared_ptr<Tournaments::ILeaderboard> leaderboard;
    int failures = 0;
    /// After that many refreshes the service closes the match; 0 never.
    int closeAfterUpdates = 0;
    // The requests in the order they came. Not every method adds an entry: entering a tournament
    // and submitting a single score, for example, leave no trace here.
    std::vector<std::string> asked;
    std::vector<int> ranks;
};

/// The merge tournament's info over a fake event, without a runtime.
struct FakeTournamentInfo final : FakeEventInfo, Game::GameEvents::IGameEventTournamentInfo
{
    // Keeps a reference to the manager, which must therefore outlive this info.
    explicit FakeTournamentInfo(FakeTournamentManager& manager)
        : FakeEventInfo("event_tournament", EventState::Started), manager(manager)
    {
    }

    Game::GameEvents::IGameEventTournament* GameEventTournament() const override { return runtime; }
    const std::string& TournamentType() const override { return type; }
    // Read from the manager on each call, so a match that the test swaps or removes later is seen
    // here too.
    Tournaments::IMatch* GetMatch() const override { return manager.match.get(); }
    void FinishTournament(std::shared_ptr<Game::Types::LootBoxes::ILootBox>, std::function<void()>) override {}
    void StopEventTimer() override { ++stops; }
    void CheckTournamentAvailability() override {}
    bool IsTimerActive() const override { return true; }
    // Reports success before it returns, so the caller must be ready for the callback inside its
    // own call. The first callback is dropped, and `done` must not be empty, because calling an
    // empty std::function throws.
    void SyncTimer(std::function<void()>, std::function<void(bool)> done) override { done(true); }

    FakeTournamentManager& manager;
    // Not owned; null until a test connects a runtime, which must then live as long as it is used
    // through this info.
    Game::GameEvents::IGameEventTournament* runtime = nullptr;
    std::string type = "event_tournament";
    // How often the timer was told to stop, for tests that check that it happens, or happens just
    // once.
    int stops = 0;
};

// One step of the reward track. Its count is what this step takes by itself, not a running total:
// steps of 5 and 10 end at 5 and 15 activities.
struct FakeWaypoint final : Game::GameEvents::ITournamentWaypoint
{
    FakeWaypoint(int count, std::shared_ptr<Game::Types::LootBoxes::ILootBox> box) : count(count), box(std::move(box))
    {
    }
    int ActivitiesCount() const override { return count; }
    const std::shared_ptr<Game::Types::LootBoxes::ILootBox>& Reward() const override { return box; }

    int count;
    std::shared_ptr<Game::Types::LootBoxes::ILootBox> box;
};

/// One loot box for each of the first `places` ranks.
struct FakeRewardProvider final
    : Tournaments::ITournamentRewardProvider<Game::GameEvents::GameEventType, Game::Types::LootBoxes::ILootBox>
{
    void Initialize(const Info&) override {}
    std::shared_ptr<Game::Types::LootBoxes::ILootBox> GetReward(std::int64_t rank) const override
    {
        // Ranks start at 1. With `places` at 3, ranks 1 to 3 share the same box object, while 0
        // and 4 get null.
        return rank >= 1 && rank <= places ? box : nullptr;
    }

    std::int64_t places = 0;
    std::shared_ptr<Game::Types::LootBoxes::ILootBox> box;
};

/// The merge tournament's runtime as far as its activities and waypoints go; each granted waypoint is written down.
struct FakeTournament final : Game::GameEvents::IGameEventTournament
{
    using Box = Game::Types::LootBoxes::ILootBox;

    // Makes one waypoint per entry, in the order given, each with a box of its own that holds 10
    // gold.
    explicit FakeTournament(std::vector<int> counts)
    {
        auto list = std::make_shared<Game::GameEvents::TournamentWaypoints>();
        for (const int count : counts)
        {
            Game::Types::Reward reward;
            reward.AddCurrency(Game::CurrencyType::Gold, 10);
            list->push_back(std::make_shared<FakeWaypoint>(
                count, std::make_shared<Box>(Game::Types::LootBoxes::LootBoxType::Cards2, reward, "test")));
        }
        waypoints = list;
    }

    // The whole part is the number of waypoints passed and the fraction is the way to the next
    // one. With steps of 5 and 10, 8 activities pass the first, leave 3 of 10 and give 1.3;
    // exactly 5 give 1. From 15 on the result stays at 2, the number of waypoints.
    float GetWaypointProgress(std::int64_t activities) override
    {
        float position = 0;
        for (const auto& waypoint : *waypoints)
        {
            // Strictly less, so a full step counts as passed. For a count of activities that isn't
            // negative, this also keeps a step of 0 away from the division below.
            if (activities < waypoint->ActivitiesCount())
            {
                return position + static_cast<float>(activities) / static_cast<float>(waypoint->ActivitiesCount());
            }
            activities -= waypoint->ActivitiesCount();
            position += 1;
        }
        return position;
    }
    std::int64_t GetComplededActivitiesCount() const override { return completed; }
    std::int64_t GetHandledActivitiesCount() const override { return handled; }
    void SetHandledActivitiesCount(std::int64_t count) override { handled = count; }
    std::shared_ptr<const Game::GameEvents::TournamentWaypoints> WaypointsData() override { return waypoints; }
    void WaypointRewardHandler(int index) override
    {
        granted.push_back(index);
        // Summed afresh from the first waypoint instead of added to, so granting the same one
        // twice leaves the same total. With steps of 5 and 10, index 1 gives 15. The index must be
        // below the number of waypoints.
        handled = 0;
        for (int passed = 0; passed <= index; ++passed)
        {
            handled += (*waypoints)[static_cast<std::size_t>(passed)]->ActivitiesCount();
        }
    }

    int MinItemLevelToScore() const override { return 3; }
    void Activate() override {}
    void PostScore(std::int64_t, Platform::Callback<void(int)>) override {}
    void CancelPostScoreAction() override {}
    const std::string& Name() const override { return name; }
    const std::string& ScriptsPath() const override { return name; }
    bool Initialize(const std::string&, OrvelEngine::GameEvents::IGameEventInfoBase&) override { return true; }
    bool Start() override { return true; }
    void Stop() override {}
    void Complete() override {}
    void OnMainButtonClickAction() override {}
    void OnTimeFinished() override {}
    OrvelEngine::LuaScriptHelper* LuaHelper() const override { return nullptr; }
    void Dispose() override {}
    bool IsTournamentWindowAvailable() const override { return false; }
    bool ShowTournamentWindow() override { return false; }
    OrvelEngine::GameOn::Tournaments::ITournamentRewardProvider<Game::GameEvents::GameEventType, Box>* RewardProvider()
        const override
    {
        return provider.get();
    }
    Game::GameEvents::IGameEventTournamentInfo* GameEventInfo() const override { return nullptr; }
    const std::string& CurrencyIconName() const override { return icon; }
    std::int64_t MinScoreToJoin() const override { return 100; }
    void SetIsTournamentWindowAvailable(bool) override {}
    int WinRank() const override { return 0; }
    const std::shared_ptr<Box>& WinReward() const override { return none; }
    void OpenJoinWindow() override {}
    void HandleFinishWindow(Platform::Callback<void(bool)>) override {}

    std::shared_ptr<const Game::GameEvents::TournamentWaypoints> waypoints;
    std::int64_t completed = 0;
    std::int64_t handled = 0;
    std::vector<int> granted;
    std::string name = "event_tournament";
    std::string icon = "tournament_crown_icon";
    // Stays null: there is no reward for winning. It is a member because `WinReward` returns a
    // reference.
    std::shared_ptr<Box> none;
    // Starts with no places, so no rank has a reward until the test sets `places` and `box`.
    std::shared_ptr<FakeRewardProvider> provider = std::make_shared<FakeRewardProvider>();
};

/// Reachability that the test switches.
struct FakeReachability final : OrvelEngine::Services::INetworkReachabilityService
{
    NetworkReachability NetworkStatus() const override { return status; }
    OrvelEngine::Events::OrvelEvent<NetworkReachability>& NetworkReachabilityChanged() override { return changed; }
    bool IsNetworkReachable() const override { return status != NetworkReachability::NotReachable; }
    OrvelEngine::Events::OrvelEvent<>& NetworkConnected() override { return connected; }
    OrvelEngine::Events::OrvelEvent<>& NetworkDisconnected() override { return disconnected; }
    void Dispose() override {}

    // The status is stored first, so a handler that asks for it sees the new value. The general
    // event comes before the one for connected or disconnected. Both are raised even when the
    // value is the same as before.
    void Set(NetworkReachability value)
    {
        status = value;
        changed.Invoke(value);
        (IsNetworkReachable() ? connected : disconnected).Invoke();
    }

    // Reachable from the start, without an event; a test that needs one calls `Set`.
    NetworkReachability status = NetworkReachability::ReachableViaLocalAreaNetwork;
    OrvelEngine::Events::OrvelEvent<NetworkReachability> changed;
    OrvelEngine::Events::OrvelEvent<> connected;
    OrvelEngine::Events::OrvelEvent<> disconnected;
};

} // namespace Testing
