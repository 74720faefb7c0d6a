/*
 * Drives the tournament and board game events through whole runs, from availability and activation
 * through scoring and joining to finish and restart, against hand-written services whose answers a
 * test changes by setting plain fields. The fixture registers these fakes in the container and
 * makes infos through Make, which keeps them so that they are disposed at the end. Calls that ask
 * a service answer through routines, so a test sets the fake, makes the call, steps frames and
 * then checks. Reload disposes the infos and starts again over the same save while the fakes live
 * on, so a restart meets the service as it was left. What the event scripts were told is read back
 * from a Lua string, and errors that a test provokes are announced beforehand.
 */
#include "engine/core/time/time_service.h"
#include "engine/events/game_event_db_access.h"
#include "engine/online/network_reachability_service.h"
#include "engine/updater/security/cipher.h"
#include "game/data/game_remote_config.h"
#include "game/events/tournaments/game_event_board_game.h"
#include "game/events/tournaments/game_event_tournament.h"
#include "game/events/tournaments/types.h"
#include "game/events/types.h"
#include "platform/json/json.h"
#include "platform/services/remote_config_source.h"
#include "platform/time/clock.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_windows.h"

#include <gmock/gmock.h>

#include <limits>

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using OrvelEngine::GameOn::Tournaments::IMatch;
using OrvelEngine::GameOn::Tournaments::ITournament;
using OrvelEngine::GameOn::Tournaments::Match;
using OrvelEngine::GameOn::Tournaments::Result;
using OrvelEngine::Services::RequestResult;
using Testing::ExpectError;
namespace Models = OrvelEngine::GameOn::Models;

// In milliseconds, 60 * 60 * 1000, because it is added to Unix times in milliseconds such as
// `dateEnd`.
constexpr std::int64_t Hour = 3'600'000;

/// The service's clock: a test sets its time, or 0 when it does not answer.
struct ServerClock final : OrvelEngine::ITimeService
{
    // The two questions show a silent service differently: with `now` at 0 this one completes with
    // no value, while GetUnixTimestamp completes with the number 0. Both are already complete when
    // they return, except for a timestamp that is held back.
    Completion<std::optional<DateTime>> GetDateTime() override
    {
        Completion<std::optional<DateTime>> done;
        done.Complete(now ? std::optional(DateTime::FromUnixMilliseconds(now)) : std::nullopt);
        return done;
    }
    Completion<std::int64_t> GetUnixTimestamp() override
    {
        // While holding, `now` is not looked at. The caller waits until the test completes `held`
        // with a number of its own choosing, which lets something happen between the question and
        // the answer.
        if (holding)
        {
            return held;
        }
        Completion<std::int64_t> done;
        done.Complete(now);
        return done;
    }

    // Unix time in milliseconds. It does not run with the device's clock: it stands still until a
    // test moves it, also over a Reload, so the time left by the service can be set to the
    // millisecond.
    std::int64_t now = 0;
    /// Keeps the answer back until the test completes `held`.
    bool holding = false;
    Completion<std::int64_t> held;
};

// A network that is up throughout these tests. Being away is played by `FakeTournaments::offline`
// instead, so a failed request comes from the service's answer and not from a reachability check.
struct Reachability final : OrvelEngine::Services::INetworkReachabilityService
{
    NetworkReachability NetworkStatus() const override
    {
        return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    OrvelEngine::Events::OrvelEvent<NetworkReachability>& NetworkReachabilityChanged() override { return changed; }
    bool IsNetworkReachable() const override { return reachable; }
    OrvelEngine::Events::OrvelEvent<>& NetworkConnected() override { return connected; }
    OrvelEngine::Events::OrvelEvent<>& NetworkDisconnected() override { return disconnected; }
    void Dispose() override {}

    // NetworkStatus and IsNetworkReachable both read this flag, so they cannot disagree. Changing
    // it would not raise the events below; a test would have to invoke those itself.
    bool reachable = true;
    OrvelEngine::Events::OrvelEvent<NetworkReachability> changed;
    OrvelEngine::Events::OrvelEvent<> connected;
    OrvelEngine::Events::OrvelEvent<> disconnected;
};

/// The tournament service as the manager answers it: one live tournament, one match, and what was sent.
struct FakeTournaments final : OrvelEngine::GameOn::Tournaments::ITournamentManager
{
    template <class T>
    using R = Result<T>;

    std::string PlayerName() const override { return "Player"; }
    // The type is ignored here and in GetMatch, so a match entered for one event is also the match
    // of any other. Tests that make a tournament and a board game side by side share it between
    // them.
    bool HasMatch(const std::string& type) override { return GetMatch(type) != nullptr; }
    IMatch* GetMatch(const std::string&) override { return match.get(); }

    // Three answers are possible: NetworkError when offline, Success with a null tournament when
    // `dateEnd` is 0, and Success with tournament "t1" otherwise. The caller must therefore look
    // at the pointer as well as the result. The count goes up first, so failed searches are
    // counted too.
    Routine<R<std::shared_ptr<ITournament>>> FindTournamentToParticipateIn(std::string) override
    {
        ++finds;
        if (offline)
        {
            co_return R<std::shared_ptr<ITournament>>(RequestResult::NetworkError);
        }
        if (dateEnd == 0)
        {
            co_return R<std::shared_ptr<ITournament>>(RequestResult::Success);
        }
        Models::Tournament listed;
        listed.tournamentId = "t1";
        listed.dateEnd = dateEnd;
        co_return R<std::shared_ptr<ITournament>>(
            RequestResult::Success, std::make_shared<OrvelEngine::GameOn::Tournaments::Tournament>("any", listed));
    }
    Routine<R<std::shared_ptr<IMatch>>> EnterToTournament(std::shared_ptr<ITournament>) override
    {
        ++enters;
        if (offline)
        {
            co_return R<std::shared_ptr<IMatch>>(RequestResult::NetworkError);
        }
        // A new match replaces whatever was held, and it is stored before the answer is given, so
        // GetMatch finds it by the time the caller hears of the entry. End, metadata and prizes
        // are taken from the fields at this moment: a test must set them before the join, and
        // later changes reach only the next match.
        match = std::make_shared<Match>("m1", "t1", 0, dateEnd, "CUMULATIVE", "HIGHEST", "", true,
                                        Models::PlayerAttributes{}, std::vector<std::int64_t>{}, std::nullopt, metadata,
                                        prizes);
        co_return R<std::shared_ptr<IMatch>>(RequestResult::Success, match);
    }
    Routine<R<std::shared_ptr<IMatch>>> UpdateMatch(std::shared_ptr<IMatch> updated) override
    {
        // Counted before the failure check, because the tests on retries count attempts and those
        // attempts fail.
        ++updates;
        if (offline || !updated)
        {
            co_return R<std::shared_ptr<IMatch>>(RequestResult::NetworkError);
        }
        // The same object goes back, not a refreshed copy. A match that Close has ended is
        // therefore reported as a successful update whose CanEnter is false, which is how a caller
        // learns that the tournament is over.
        co_return R<std::shared_ptr<IMatch>>(RequestResult::Success, updated);
    }
    Routine<R<std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboard>>> GetLeaderboard(std::shared_ptr<IMatch>,
                                                                                               int) override
    {
        ++leaderboards;
        using Board = std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboard>;
        if (offline)
        {
            co_return R<Board>(RequestResult::NetworkError);
        }
        Models::GetMatchLeaderboardResponse answer;
        // The list is set even when it is empty, so rank 0 gives a readable leaderboard without
        // the player, not an answer without a leaderboard.
        answer.leaderboard = std::vector<Models::MatchLeaderboardItem>{};
        // Ranks start at 1. For rank 40 the board holds one row, the player's, which is given both
        // as the current player and in the list.
        if (playerRank > 0)
        {
            Models::MatchLeaderboardItem player;
            player.isCurrentPlayer = true;
            player.rank = playerRank;
            player.playerName = "Player";
            answer.currentPlayer = player;
            answer.leaderboard->push_back(player);
        }
        co_return R<Board>(RequestResult::Success, std::make_shared<OrvelEngine::GameOn::Tournaments::Leaderboard>(
                                                       answer, [] { return std::string("Player"); }));
    }
    Routine<R<std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboardItem>>> GetPlayerLeadberboardPosition(
        std::shared_ptr<IMatch>) override
    {
        co_return R<std::shared_ptr<OrvelEngine::GameOn::Tournaments::ILeaderboardItem>>(RequestResult::ApiError);
    }
    /// As the manager does, a closed or missing match takes no score.
    Routine<R<bool>> SubmitScore(std::shared_ptr<IMatch> scored, std::int64_t score) override
    {
        if (!scored || !scored->CanEnter())
        {
            co_return R<bool>::ApiError();
        }
        // Recorded before the answer is known, so `sent` holds the scores that an open match
        // received, including ones refused afterwards. Scores for a closed match have left above
        // and are not in it.
        sent.push_back(score);
        // Parks the request one frame at a time while the test holds it. Whether the match is open
        // was checked before this loop, so a score that set out in time and was overtaken by Close
        // gets the answer of `refuse`, not the ApiError above.
        while (hold)
        {
            co_await Platform::NextFrame();
        }
        if (refuse)
        {
            // The refusal is a response with an error code, not a failed connection. A held post
            // that ends here is told -1 and its points are not counted.
            OrvelEngine::Services::Models::Response ended;
            ended.ErrorCode = 222;
            co_return R<bool>(ended);
        }
        co_return R<bool>(RequestResult::Success, true);
    }
    // Accepts the score without storing it, and HasScoreForSubmit accordingly finds nothing
    // waiting. What was on its way at a restart is decided by the answer of SubmitAllScores alone.
    bool AddScoreToSubmit(IMatch*, std::int64_t) override { return true; }
    bool HasScoreForSubmit(const IMatch*) const override { return false; }
    /// As the manager does, a closed match sends nothing.
    Routine<R<bool>> SubmitAllScores(std::shared_ptr<IMatch> held) override
    {
        // No match at all also counts as Success, since only a match that is present and closed
        // gives ApiError. An open match thus confirms at the next start the points that were on
        // their way, and a closed one turns them down.
        co_return R<bool>(held && !held->CanEnter() ? RequestResult::ApiError : RequestResult::Success);
    }
    void UpdatePlayerRank(IMatch*, int) override {}
    void FinishMatch(IMatch*) override
    {
        // Counts each call, whichever match is passed, and drops the held one. GetMatch answers
        // null from then on until the next entry, so a test can tell a finish that ran once from
        // one that ran twice.
        ++finished;
        match = nullptr;
    }
    Routine<R<std::shared_ptr<ITournament>>> FindUpcomingTournamentToParticipateIn(std::string) override
    {
        co_return R<std::shared_ptr<ITournament>>(RequestResult::ApiError);
    }
    void AddAttributesHandlerToTournamentType(const std::string&,
                                              std::function<void(Models::PlayerAttributes&)>) override
    {
    }
    void RemoveAttributesHandlerToTournamentType(const std::string&) override {}
    Routine<bool> UpdatePlayerName(std::string) override { co_return true; }
    Routine<bool> TryShowPlayerNameWindow(std::function<bool()>, std::function<bool()>) override { co_return false; }

    /// Ends the match on the service.
    void Close()
    {
        // Needs a match, so a test calls it only after an entry. The object is changed in place,
        // so everyone who holds the match sees it closed at once, without an UpdateMatch.
        Models::GetMatchDetailsResponse closed;
        closed.canEnter = false;
        match->Update(closed);
    }

    // Unix time in milliseconds at which the tournament ends; 0 means that no tournament is live.
    std::int64_t dateEnd = 0;
    // Where a test wants waypoints, this is Base64 over a JSON array of steps with `p` and `r`.
    std::string metadata;
    std::optional<std::vector<Models::PrizeBundle>> prizes;
    std::shared_ptr<Match> match;
    // Fails finding, entering, updating and the leaderboard. SubmitScore does not look at it;
    // scores are turned down through `refuse` or Close.
    bool offline = false;
    bool refuse = false;
    /// Scores stay on their way, unanswered.
    bool hold = false;
    // 0 leaves the player out of the leaderboard.
    int playerRank = 0;
    // The counters run for the whole test and are not reset by Reload, so later checks compare
    // with a number taken beforehand.
    int finds = 0;
    int enters = 0;
    int updates = 0;
    int leaderboards = 0;
    int finished = 0;
    std::vector<std::int64_t> sent;
};

/// Answers the tournaments' keys with what the test sets.
struct TournamentConfig final : IGameRemoteConfig
{
    const Parameters& Defaults() const override { return defaults; }
    // Defaults are stored apart from `values`, and Read does not consult them. A default
    // registered by the game therefore does not hide that a key has no value here.
    void AddParameter(const std::string& key, const DbValue& value) override { defaults[key] = value; }
    Routine<> FetchDataAsync() override { co_return; }
    std::vector<std::string> GetKeysByPrefix(std::string_view) const override { return {}; }
    OrvelEngine::IOrvelEvent<>& OnActivateNewConfig() override { return onActivate; }
    // The kind asked for is ignored: a known key comes back as its JSON text and an unknown one as
    // an empty DbValue. A test changes the settings by replacing the text.
    DbValue Read(std::string_view key, DbValue::Kind) const override
    {
        const auto found = values.find(std::string(key));
        return found != values.end() ? DbValue(found->second) : DbValue();
    }

    // Both events are switched on with start levels of 4 and 6, so the fixture's player at level 6
    // qualifies for the tournament with room to spare and for the board game exactly.
    std::map<std::string, std::string> values{
        {"mg_tournament", R"({"active":1,"start_level":4,"score_limit":12})"},
        {"event_boardgame", R"({"active":1,"start_level":6,"score_limit":20})"},
    };
    Parameters defaults;
    OrvelEngine::OrvelEvent<> onActivate;
};

using Testing::RecordingWindows;

/// Only the open event: the board game's screen, when a test opens it.
struct OpenEvent final : IGameEventsManager
{
    OrvelEngine::IOrvelEvent<Info*>& OnEventActivate() override { return activated; }
    // Null means that no event is on screen. The board game's time-out depends on this, since it
    // must leave its screen first when it is the open one.
    IStandaloneGameEventInfo* CurrentEventInfo() const override { return current; }
    std::vector<Info*> RegisteredGameEvents() const override { return {}; }
    void Initialize(std::function<bool(GameEventId, GameEventId)>) override {}
    std::vector<Info*> GetActiveEvents() const override { return {}; }
    std::vector<Info*> GetAvailableEvents() const override { return {}; }
    Info* GetActiveEvent(const std::string&) const override { return nullptr; }

    IStandaloneGameEventInfo* current = nullptr;
    OrvelEngine::OrvelEvent<Info*> activated;
};

/// A player of level 6 with a live tournament that ends an hour after the service's time.
class TournamentEventsTest : public EconomyTest
{
protected:
    // The order matters: the clock is set before the service's time is read from it, and the end
    // is counted from that. Device and service therefore agree at the start with exactly one hour
    // left, and the fakes are registered before a test makes its first info.
    TournamentEventsTest()
    {
        RegisterGameEventsTypes();
        RegisterTournamentEventsTypes();
        Clock::SetUtcNow(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        server->now = Clock::UtcNow().ToUnixMilliseconds();
        tournaments->dateEnd = server->now + Hour;
        player->SetLevel(6);
        RegisterServices();
    }

    void RegisterServices()
    {
        // Reload calls this again with the same objects, so match, counters and switches of the
        // fakes carry over a restart, as a real service would know nothing of the game having
        // quit.
        Container::Register<OrvelEngine::ITimeService>(server);
        Container::Register<OrvelEngine::Services::INetworkReachabilityService>(network);
        Container::Register<OrvelEngine::GameOn::Tournaments::ITournamentManager>(tournaments);
        Container::Register<IGameRemoteConfig>(config);
        Container::Register<OrvelEngine::Windows::IWindowsManager>(windows);
        Container::Register<OrvelEngine::Analytics::IAnalyticsManager>(analytics);
    }

    // Runs before the fixture's members and the economy base are destroyed, so the infos let go of
    // services that still exist. A test may have disposed an info itself, so Dispose has to bear a
    // second call.
    ~TournamentEventsTest() override
    {
        for (const auto& info : made)
        {
            info->Dispose();
        }
    }

    /// Quits with the infos as they are, lets the time pass, and starts again.
    void Reload(double seconds)
    {
        // Disposing comes before the restart so that no info of the old session acts on the new
        // one. A test that still holds a pointer should null it first, or the old object outlives
        // `made.clear()`.
        for (const auto& info : made)
        {
            info->Dispose();
        }
        made.clear();
        RestartAfter(seconds);
        // Set again because the start levels are checked against the player of the new session.
        player->SetLevel(6);
        RegisterServices();
    }

    // The name is the key of the save: making an info again under the same name after Reload reads
    // back its state, while a different name gives a fresh event. Returns null when Initialize
    // refuses the data, and such an info is not kept in `made`.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const ValueTable& data = {})
    {
        auto info = std::make_shared<T>();
        if (!info->Initialize(name, data))
        {
            return nullptr;
        }
        // Attached after Initialize, so what the loading itself settles is not heard here. All
        // infos of a test add to the same counter.
        info->OnBecameAvailable().AddListener(info.get(), [this](IGameEventInfo*) { ++becameAvailable; });
        made.push_back(info);
        return info;
    }

    // With the default values a run starts with 5 tickets and a throw costs 2, so two throws can
    // be paid and 1 ticket is left over.
    static ValueTable BoardData(int tickets = 5, int price = 2)
    {
        ValueTable data;
        data.Set(Value("Tickets"), Value(static_cast<std::int64_t>(tickets)));
        data.Set(Value("RollPrice"), Value(static_cast<std::int64_t>(price)));
        return data;
    }

    /// Found, activated and joined: the player is in the match.
    std::shared_ptr<GameEventTournamentInfo> Joined()
    {
        // Each step needs the one before it: the search must be answered before activation, and
        // points count only once active. The script asks for 500 points to join, so 550 opens the
        // way in one post. Confirming the window enters the match and sends those 550, which is
        // why tests that start here find 550 activities and one score in `sent`.
        auto info = Make<GameEventTournamentInfo>("event_tournament");
        info->CheckTournamentAvailability();
        StepFrames();
        info->Activate();
        info->GameEventTournament()->PostScore(550, {});
        info->GameEventTournament()->OpenJoinWindow();
        // Presses the button of the window shown last, so OpenJoinWindow must come directly before
        // it.
        windows->last->onOkButton();
        StepFrames();
        return info;
    }

    static std::string Calls(const OrvelEngine::IHasLua& event)
    {
        // The scripts append the name of each handler they run, followed by a semicolon, so the
        // string shows order and repetition, for instance "Initialize;Activate;Start;".
        return event.LuaHelper()->GetGlobal("calls").ToString();
    }

    // Posts and waits for the answer: 0 when the points are taken and nothing is reached, 1 when a
    // threshold or waypoint is reached or the post is ignored, -1 when the tournament is over. -2
    // is the start value and means that no answer came. The callback writes to a local variable,
    // so the answer has to arrive within these frames; tests that hold scores back call PostScore
    // directly.
    template <class T>
    int Posted(T& event, std::int64_t score)
    {
        int result = -2;
        event.PostScore(score, {analytics.get(), [&result](int value) { result = value; }});
        StepFrames();
        return result;
    }

    std::shared_ptr<ServerClock> server = std::make_shared<ServerClock>();
    std::shared_ptr<Reachability> network = std::make_shared<Reachability>();
    std::shared_ptr<FakeTournaments> tournaments = std::make_shared<FakeTournaments>();
    std::shared_ptr<TournamentConfig> config = std::make_shared<TournamentConfig>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    // Keeps each info alive and is the list from which the destructor and Reload dispose.
    std::vector<std::shared_ptr<OrvelEngine::GameEvents::GameEventInfoCore>> made;
    int becameAvailable = 0;
};

TEST_F(TournamentEventsTest, AvailabilityNeedsTheSwitchTheLevelAndALiveTournament)
{
    // Off, or below the start level: the service is not even asked.
    config->values["mg_tournament"] = R"({"active":0,"start_level":4})";
    auto info = Make<GameEventTournamentInfo>("event_tournament_1");
    info->CheckTournamentAvailability();
    config->values["mg_tournament"] = "{broken";
    ExpectError("RemoteConfigJson: ");
    auto unreadable = Make<GameEventTournamentInfo>("event_tournament_2");
    unreadable->CheckTournamentAvailability();
    // The text for this key cannot be read, so the 12 does not come from it but is the limit the
    // settings fall back to. Such settings do not switch the event on either, as the count of
    // searches below shows.
    EXPECT_EQ(unreadable->RemoteSettings()->Value().SendScoreMinLimit, 12);
    StepFrames();
    EXPECT_EQ(tournaments->finds, 0);
    EXPECT_FALSE(info->IsAvailable());

    // One level above the player's 6.
    config->values["mg_tournament"] = R"({"active":1,"start_level":7})";
    auto high = Make<GameEventTournamentInfo>("event_tournament_3");
    high->CheckTournamentAvailability();
    StepFrames();
    EXPECT_EQ(tournaments->finds, 0);

    // No live tournament: nothing changes, and the next check asks again.
    config->values["mg_tournament"] = R"({"active":1,"start_level":4})";
    auto live = Make<GameEventTournamentInfo>("event_tournament");
    const std::int64_t end = tournaments->dateEnd;
    tournaments->dateEnd = 0;
    live->CheckTournamentAvailability();
    StepFrames();
    EXPECT_FALSE(live->IsAvailable());
    tournaments->dateEnd = end;
    live->CheckTournamentAvailability();
    StepFrames();
    // One search that found nothing and one that found "t1"; the three infos before added none.
    EXPECT_EQ(tournaments->finds, 2);
    EXPECT_TRUE(live->IsAvailable());
    EXPECT_EQ(becameAvailable, 1);
    EXPECT_EQ(live->Duration(), TimeSpan::FromHours(1));
    // The duration is known as soon as the tournament is found, but the timer does not run before
    // activation.
    EXPECT_EQ(live->CurTime(), TimeSpan());

    // Without the server's clock the device's is used; it runs ten minutes ahead here.
    auto device = Make<GameEventTournamentInfo>("event_tournament_5");
    // 0 stands for no answer. The end stays one hour after the original time and the device is now
    // ten minutes further, so 60 - 10 = 50 minutes are left.
    server->now = 0;
    Clock::SetUtcNow(Clock::UtcNow() + TimeSpan::FromMinutes(10));
    device->CheckTournamentAvailability();
    StepFrames();
    EXPECT_NEAR(device->Duration().TotalSeconds(), 50 * 60, 1);
    // Once the service's clock has answered, a later failure reads it from the device's and the gap between them.
    auto known = Make<GameEventTournamentInfo>("event_tournament_6");
    // The device stands at +10 minutes and the service 20 minutes ahead of it at +30, which leaves
    // 30 of the 60 minutes. When the service then falls silent, the remembered gap of 20 minutes
    // is added to the device's time and gives 30 again; the device alone would give 50.
    server->now = Clock::UtcNow().ToUnixMilliseconds() + 20 * 60'000;
    known->CheckTournamentAvailability();
    StepFrames();
    EXPECT_NEAR(known->Duration().TotalSeconds(), 30 * 60, 1);
    server->now = 0;
    known->CheckTournamentAvailability();
    StepFrames();
    EXPECT_NEAR(known->Duration().TotalSeconds(), 30 * 60, 1);
    // An end that a broken service puts at the lowest date is long past, not the far future.
    auto ended = Make<GameEventTournamentInfo>("event_tournament_7");
    // Subtracting a positive present time from the lowest 64-bit value leaves the range, and
    // wrapping would turn a long past end into a huge positive duration. The check below wants
    // zero or less.
    tournaments->dateEnd = std::numeric_limits<std::int64_t>::min();
    ended->CheckTournamentAvailability();
    StepFrames();
    EXPECT_LE(ended->Duration(), TimeSpan());
    tournaments->dateEnd = end;

    // Activated: the timer runs to the end; the match counts only once the player has joined.
    live->Activate();
    EXPECT_EQ(live->State(), EventState::Active);
    EXPECT_TRUE(live->IsTimerActive());
    EXPECT_GT(live->CurTime(), TimeSpan::FromMinutes(59));
    // The service has a match, but the event is Active and not Started. Handing this match out
    // would let an event score in a match that its player did not join.
    tournaments->match = std::make_shared<Match>();
    EXPECT_EQ(live->GetMatch(), nullptr);
}

TEST_F(TournamentEventsTest, AnAnswerThatArrivesAfterTheEventWasLetGoChangesNothing)
{
    // A restart disposes the events while the service's clock is still being asked; the save closes after that.
    server->holding = true;
    // The search is stuck at its first question, the time, when the info is disposed. The late
    // answer must neither announce the event nor write a record for it, since the save may be
    // closed by then.
    auto info = Make<GameEventTournamentInfo>("event_tournament");
    info->CheckTournamentAvailability();
    StepFrames();
    info->Dispose();
    server->held.Complete(server->now);
    StepFrames();
    EXPECT_EQ(becameAvailable, 0);
    EXPECT_FALSE(OrvelEngine::GameEvents::GameEventDbAccess::GetData("event_tournament"));
}

TEST_F(TournamentEventsTest, TimerStartsRoundUpSoUnderASecondLeftIsNotTheWholeTournamentAgain)
{
    auto info = Joined();
    ASSERT_EQ(info->State(), EventState::Started);
    EXPECT_GT(info->CurTime(), TimeSpan::FromMinutes(59));

    // 400 ms cut down to whole seconds would be 0, which must not be taken for a timer without a
    // length. Rounded up it is 1 second, hence the bounds above 0 and up to 1 second.
    server->now = tournaments->dateEnd - 400;
    bool synced = false;
    info->SyncTimer({}, [&synced](bool ok) { synced = ok; });
    StepFrames();
    EXPECT_TRUE(synced);
    EXPECT_TRUE(info->IsTimerActive());
    EXPECT_LE(info->CurTime(), TimeSpan::FromSeconds(1));
    EXPECT_GT(info->CurTime(), TimeSpan());

    // With 90 s left by the service, an ending timer starts again for them; the event stays started.
    server->now = tournaments->dateEnd - 90'000;
    // Ends the timer early, as if it had run out on the device. The event then asks the service
    // for the real time left before it believes the end.
    info->StopEventTimer();
    StepFrames();
    EXPECT_EQ(info->State(), EventState::Started);
    EXPECT_GT(info->CurTime(), TimeSpan::FromSeconds(89));
    EXPECT_LE(info->CurTime(), TimeSpan::FromSeconds(90));
    EXPECT_THAT(Calls(*info->GameEventTournament()), testing::Not(testing::HasSubstr("OnTimeFinished")));

    // Past the end by the service's clock while the match is still open: the time-out runs.
    server->now = tournaments->dateEnd + 1;
    info->StopEventTimer();
    StepFrames();
    EXPECT_THAT(Calls(*info->GameEventTournament()), testing::HasSubstr("OnTimeFinished"));
}

TEST_F(TournamentEventsTest, AnEndingIsCheckedWithTheServiceAndRetriedThreeTimesOrFourForTheBoardGame)
{
    auto info = Joined();
    tournaments->Close();
    // A closed match leaves no time, whatever its end date says; by the clock there would still be
    // almost an hour.
    EXPECT_EQ(info->CurTime(), TimeSpan());
    info->StopEventTimer();
    StepFrames();
    // The whole record is compared, so it also shows that the time-out ran once and that nothing
    // came between the join window and it.
    EXPECT_EQ(Calls(*info->GameEventTournament()), "Initialize;Activate;Start;ShowTournamentWindow;OnTimeFinished;");

    // Offline, the update fails: attempts 102, 202 and 302 ms apart, then the error.
    const int before = tournaments->updates;
    tournaments->offline = true;
    ExpectError("GameEventTournamentInfo: OnTimerFinishInternal Can't sync timer");
    info->StopEventTimer();
    // The pauses between attempts pass in real time, so frames are stepped until the third attempt
    // or for 5 seconds at most. The further frames after it would show a fourth.
    ASSERT_TRUE(StepUntilInRealTime([&] { return tournaments->updates - before == 3; }, 5));
    StepFrames(40);
    EXPECT_EQ(tournaments->updates - before, 3);

    // The service is still offline. The board game can start all the same, because the fake gives
    // it the match that the tournament entered.
    auto board = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    board->CheckTournamentAvailability();
    StepFrames();
    board->Activate();
    ASSERT_TRUE(board->Start());
    const int boardBefore = tournaments->updates;
    ExpectError("GameEventBoardGameInfo: OnTimerFinishInternal Can't sync timer");
    board->StopEventTimer();
    ASSERT_TRUE(StepUntilInRealTime([&] { return tournaments->updates - boardBefore == 4; }, 5));
    StepFrames(60);
    EXPECT_EQ(tournaments->updates - boardBefore, 4);
}

TEST_F(TournamentEventsTest, PointsWaitForTheJoinWhichSendsThemOnceThenEachPostGoesOut)
{
    // Points of one run: 200 and 300 reach the 500 needed, 50 makes 550, 10 makes 560 and the join
    // sends that sum as one score. The 20 posted after it goes out by itself, for 580 in all. The
    // 100 posted before activation are in none of these sums.
    auto info = Make<GameEventTournamentInfo>("event_tournament");
    GameEventTournament& event = *info->GameEventTournament();
    EXPECT_EQ(Posted(event, 100), 1) << "an inactive event takes nothing";
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    EXPECT_EQ(event.MinScoreToJoin(), 500);
    EXPECT_EQ(event.MinItemLevelToScore(), 3);
    EXPECT_EQ(Posted(event, 200), 0);
    EXPECT_FALSE(event.IsTournamentWindowAvailable());
    EXPECT_EQ(Posted(event, 300), 1);
    EXPECT_TRUE(event.IsTournamentWindowAvailable());
    // Reaching the threshold is answered with 1 again on each post until the player opens the join
    // window. After that, gathering goes on quietly with 0.
    EXPECT_EQ(Posted(event, 50), 1) << "the reached threshold is not acknowledged yet";
    EXPECT_TRUE(tournaments->sent.empty());

    event.OpenJoinWindow();
    EXPECT_EQ(windows->shown.back(), "WinTournamentJoin");
    EXPECT_EQ(windows->LastArgs()[1].ToString(), "tournament_crown_icon");
    // The window gets the points needed, the points gathered and whether they suffice: 500, 550
    // and true.
    EXPECT_EQ(windows->LastArgs()[3].TryGet<std::int64_t>(), 500);
    EXPECT_EQ(windows->LastArgs()[4].TryGet<std::int64_t>(), 550);
    EXPECT_EQ(windows->LastArgs()[5].TryGet<bool>(), true);
    EXPECT_EQ(Posted(event, 10), 0) << "acknowledged";

    // The join, with the service away: the window stays, and the dialog tells why.
    tournaments->offline = true;
    // The failed join leaves the event Active and its points in place: nothing was sent, and the
    // second attempt below still sends the full 560.
    ExpectError("'INTERNET_CONNECT_ERROR'");
    windows->last->onOkButton();
    StepFrames();
    EXPECT_EQ(windows->shown.back(), "Win1BtnDlg");
    EXPECT_EQ(info->State(), EventState::Active);

    tournaments->offline = false;
    event.OpenJoinWindow();
    windows->last->onOkButton();
    StepFrames();
    EXPECT_EQ(info->State(), EventState::Started);
    EXPECT_EQ(tournaments->sent, std::vector<std::int64_t>{560});
    EXPECT_EQ(Posted(event, 20), 0);
    EXPECT_EQ(tournaments->sent, (std::vector<std::int64_t>{560, 20}));
    EXPECT_EQ(event.GetComplededActivitiesCount(), 580);

    // A restart keeps the sent mark and the activities.
    const std::optional<std::string> score = info->GetCustomContent("score");
    ASSERT_TRUE(score);
    // The stored text no longer holds the 560 that the join sent, so a restart cannot send them a
    // second time.
    EXPECT_THAT(*score, testing::Not(testing::HasSubstr("560")));
}

TEST_F(TournamentEventsTest, PointsPostedInAnUndoneActionCountOnlyWhenTheActionIsMadeAgain)
{
    auto info = Make<GameEventTournamentInfo>("event_tournament");
    GameEventTournament& event = *info->GameEventTournament();
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    // A merge whose save failed is made again: what it posted is undone with its writes, here as in the save.
    const auto undone = [&](std::int64_t score) {
        // The post happens inside a transaction that is then rolled back. The gathered points must
        // return to their former value in memory as well, not only in the save, or the repeated
        // action would count twice.
        OrvelEngine::TransactionScope transaction;
        event.PostScore(score, {});
        transaction.Rollback();
    };
    // If the undone 300 still counted, the next 300 would make 600 and answer 1. Instead it makes
    // 300 and answers 0, and the 200 after it reach exactly 500.
    undone(300);
    EXPECT_EQ(Posted(event, 300), 0) << "the undone points were not gathered";
    EXPECT_EQ(Posted(event, 200), 1);
    event.OpenJoinWindow();
    windows->last->onOkButton();
    StepFrames();
    ASSERT_EQ(info->State(), EventState::Started);
    EXPECT_EQ(tournaments->sent, std::vector<std::int64_t>{500});
    EXPECT_EQ(event.GetComplededActivitiesCount(), 500);

    // Joined, the undone post's answer counts nothing: the points on their way went with the action.
    undone(25);
    StepFrames();
    EXPECT_EQ(event.GetComplededActivitiesCount(), 500);
    EXPECT_EQ(Posted(event, 25), 0);
    EXPECT_EQ(event.GetComplededActivitiesCount(), 525);
    // Reading the count from a new session shows that the save agrees with memory: 500 from the
    // join and 25 from the post that was kept.
    info = nullptr;
    Reload(0);
    info = Make<GameEventTournamentInfo>("event_tournament");
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 525);
}

TEST_F(TournamentEventsTest, APostCountsItsActivitiesOnceTakenAlsoAfterAnEndOfTheProcessAndNeverWhenRefused)
{
    // Each step is counted from the one before, so the waypoints lie at 560 and 560 + 100 = 660
    // activities. The join's 550 stay just short of the first.
    const std::string steps = R"([{"p":560,"r":"bronze"},{"p":100,"r":"silver"}])";
    // Set before Joined, because the match takes its metadata when it is entered.
    tournaments->metadata =
        OrvelEngine::Security::ToBase64(std::span(reinterpret_cast<const std::uint8_t*>(steps.data()), steps.size()));
    auto info = Joined();
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 550);
    // The process ends, the service answers what it was holding, and the game starts again.
    const auto restart = [&] {
        // The local pointer goes first, since it would otherwise keep the old info alive through
        // the restart.
        info = nullptr;
        tournaments->hold = false;
        Reload(0);
        info = Make<GameEventTournamentInfo>("event_tournament");
    };

    // Two posts wait for their answers; only the second reaches the first waypoint.
    tournaments->hold = true;
    std::vector<int> results;
    for (const std::int64_t score : {5, 20})
    {
        info->GameEventTournament()->PostScore(score, {analytics.get(), [&results](int r) { results.push_back(r); }});
    }
    // Both scores are parked in SubmitScore now. Once released they are answered in order: 550 + 5
    // = 555 reaches nothing and gives 0, 555 + 20 = 575 passes 560 and gives 1.
    StepFrames();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 550) << "points on their way count later";
    tournaments->hold = false;
    StepFrames();
    EXPECT_EQ(results, (std::vector<int>{0, 1}));
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 575) << "each post counted once";

    // The process ends while a post is on its way: the match sends it at the next start, and it counts then.
    tournaments->hold = true;
    info->GameEventTournament()->PostScore(30, {});
    StepFrames();
    restart();
    // The first frames of the new session let the match send what was pending. It is still open,
    // so the 30 are confirmed: 575 + 30 = 605.
    StepFrames();
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 605);

    // A post that would reach the second waypoint is on its way when the final place pays the waypoints reached;
    // the tournament then refuses it: only the first waypoint is paid, and the points count for nothing.
    tournaments->hold = true;
    int refused = -2;
    // 605 + 60 = 665 would pass the second waypoint at 660. While the post is unanswered the count
    // stays at 605, so the final place pays the box of the first waypoint and no more.
    info->GameEventTournament()->PostScore(60, {analytics.get(), [&refused](int r) { refused = r; }});
    StepFrames();
    tournaments->playerRank = 40;
    const std::size_t boxes = lootBoxes->Queued().size();
    info->GameEventTournament()->HandleFinishWindow({});
    StepFrames();
    // All three are set before the next frame, so the parked score wakes to a closed match and a
    // refusal. It had passed the check for an open match long before.
    tournaments->refuse = true;
    tournaments->Close();
    tournaments->hold = false;
    StepFrames();
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(lootBoxes->Queued().size(), boxes + 1);
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 605);

    // Nor do points on their way at an end of the process that the closed match can no longer send.
    restart();
    // The match is closed by now, so at the next start SubmitAllScores answers ApiError and the 10
    // points are dropped. The count stays at 605.
    tournaments->hold = true;
    info->GameEventTournament()->PostScore(10, {});
    StepFrames();
    restart();
    StepFrames();
    EXPECT_EQ(info->GameEventTournament()->GetComplededActivitiesCount(), 605);
}

TEST_F(TournamentEventsTest, TheEndOfTheTournamentStopsPostingForThatRunOnly)
{
    auto info = Joined();
    GameEventTournament& event = *info->GameEventTournament();
    tournaments->refuse = true;
    tournaments->Close();
    // -1 is given once, to the post that finds the tournament over. The next one is ignored with 1
    // and sends nothing, so the script's time-out is not set off again by each merge.
    EXPECT_EQ(Posted(event, 20), -1);
    EXPECT_TRUE(event.Finished());
    const std::size_t sent = tournaments->sent.size();
    EXPECT_EQ(Posted(event, 20), 1);
    EXPECT_EQ(tournaments->sent.size(), sent);
    EXPECT_THAT(Calls(event), testing::HasSubstr("OnTimeFinished"));

    tournaments->refuse = false;
    // Completing the run clears the finished mark. If it stayed, the next tournament would ignore
    // all its points.
    event.Complete();
    EXPECT_FALSE(event.Finished()) << "the next run of the event must score again";
}

TEST_F(TournamentEventsTest, APostToAMatchFoundClosedCountsForNoWaypoint)
{
    // The only waypoint lies at 560, within reach of one more post: 550 + 20 = 570. A closed match
    // that still counted the 20 would pay a box for points the service does not have.
    const std::string steps = R"([{"p":560,"r":"bronze"}])";
    tournaments->metadata =
        OrvelEngine::Security::ToBase64(std::span(reinterpret_cast<const std::uint8_t*>(steps.data()), steps.size()));
    auto info = Joined();
    GameEventTournament& event = *info->GameEventTournament();
    // A refresh has found the tournament over, and the finish waits for the final place while the merges go on.
    tournaments->Close();
    const std::size_t sent = tournaments->sent.size();
    int told = -2;
    // Posted directly and not through Posted, to see that the answer does not come inside the
    // call. Callers may rely on hearing it after their own action is complete, even when the
    // result is known at once.
    event.PostScore(20, {analytics.get(), [&told](int result) { told = result; }});
    EXPECT_EQ(told, -2) << "told as an answer is, after the action that posted it";
    StepFrames();
    EXPECT_EQ(told, -1);
    EXPECT_EQ(tournaments->sent.size(), sent);
    EXPECT_EQ(event.GetComplededActivitiesCount(), 550);
    // 1 stands for an ignored post here, as the event now counts as finished.
    EXPECT_EQ(Posted(event, 20), 1) << "later posts are ignored";

    tournaments->playerRank = 40;
    const std::size_t boxes = lootBoxes->Queued().size();
    event.HandleFinishWindow({});
    StepFrames();
    EXPECT_EQ(lootBoxes->Queued().size(), boxes) << "no waypoint is paid for points that the match never took";
}

/// The order in which the game ends: the events go, the save closes, and a frame still passes before the services go,
/// as in a soft restart. What would have come in that frame is settled at the next start.
TEST_F(TournamentEventsTest, AnEventLetGoAsTheGameEndsLeavesItsTimersEndToTheNextStart)
{
    auto offered = Make<GameEventTournamentInfo>("event_tournament");
    offered->CheckTournamentAvailability();
    StepFrames();
    offered->Activate();
    // Two hours pass on a timer of one hour, so it has run out when the event is let go. With the
    // save closed, the frame after that must not write anything.
    Clock::SkipWallTime(TimeSpan::FromSeconds(2 * 3600));
    offered->Dispose();
    database.Close();
    StepFrames();
    EXPECT_EQ(offered->State(), EventState::Active) << "nothing changes once the event is let go";
    database.Open();
    // Dropped after the save is open again and before Reload, so that only the new info reads the
    // record.
    offered = nullptr;

    Reload(0);
    auto stopped = Make<GameEventTournamentInfo>("event_tournament");
    // Checked without stepping a frame: the run was never joined, so making the info settles it
    // from the saved times alone and the service is not asked.
    EXPECT_EQ(stopped->State(), EventState::Inactive) << "the time-out is taken at the next start";
    EXPECT_EQ(stopped->TournamentEndTime(), 0);
}

TEST_F(TournamentEventsTest, AnEventLetGoAsTheGameEndsHearsNoMoreOfItsRequests)
{
    auto info = Joined();
    tournaments->hold = true;
    tournaments->refuse = true;
    tournaments->Close();
    // Held on, as a script that has the runtime in hand holds it, with a score on its way.
    const auto runtime = SharedFrom(info->GameEventTournament());
    runtime->PostScore(20, {});
    StepFrames();
    const int updates = tournaments->updates;
    info->Dispose();
    database.Close();
    tournaments->hold = false;
    StepFrames();
    EXPECT_EQ(tournaments->updates, updates) << "the refused score ends nothing";
    EXPECT_EQ(info->State(), EventState::Started);
    database.Open();
    info = nullptr;

    Reload(2 * 3600);
    auto ended = Make<GameEventTournamentInfo>("event_tournament");
    StepFrames();
    // Exactly one update more: the end is not lost with the old session but found again through
    // the saved state and confirmed by the service.
    EXPECT_EQ(tournaments->updates, updates + 1) << "the next start asks the service whether it is over";
    EXPECT_THAT(Calls(*ended->GameEventTournament()), testing::HasSubstr("OnTimeFinished"));
}

TEST_F(TournamentEventsTest, TheFinishPaysOnceAndOnlyWhileStarted)
{
    auto info = Joined();
    tournaments->playerRank = 1;
    bool fetched = false;
    // Asks for the final leaderboard; the rank is known only after its answer. The callback tells
    // whether the fetch succeeded.
    info->GameEventTournament()->HandleFinishWindow({analytics.get(), [&fetched](bool ok) { fetched = ok; }});
    StepFrames();
    EXPECT_TRUE(fetched);
    EXPECT_EQ(info->GameEventTournament()->WinRank(), 1);

    const auto box = lootBoxes->CreateLootBox("bronze", "event_tournament");
    ASSERT_NE(box, nullptr);
    int continued = 0;
    const std::size_t queued = lootBoxes->Queued().size();
    // The test has no close-up scene to show the box in; it stays queued.
    ExpectError("no registered closeup handler");
    // In one go the finish queues the box, sets the event back to Inactive, forgets the end time,
    // lets the match go and raises the number of completions.
    info->FinishTournament(box, [&continued] { ++continued; });
    EXPECT_EQ(lootBoxes->Queued().size(), queued + 1);
    EXPECT_EQ(info->State(), EventState::Inactive);
    EXPECT_EQ(info->TournamentEndTime(), 0);
    EXPECT_FALSE(info->IsAvailable());
    EXPECT_EQ(tournaments->finished, 1);
    EXPECT_EQ(info->CompletionNumber(), 1);

    ExpectError("FinishTournament: Game event 'event_tournament' has 'Inactive' state!");
    // The event is Inactive now, so the second finish logs an error and pays nothing, yet its
    // continuation runs. Callers that wait for it are not left hanging, hence 2 continuations
    // against 1 box.
    info->FinishTournament(box, [&continued] { ++continued; });
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(lootBoxes->Queued().size(), queued + 1);
    EXPECT_EQ(tournaments->finished, 1);
    EXPECT_EQ(info->CompletionNumber(), 1);
}

TEST_F(TournamentEventsTest, APrizeAskedForAfterTheFinishLeavesTheNextRunItsPrizes)
{
    Models::PrizeBundle first;
    first.imageUrl = "n_rwrd?gold=500&lootboxtype=Reward1";
    // First and last rank are equal, so the prize is for first place alone.
    first.rankFrom = 1;
    first.rankTo = 1;
    tournaments->prizes = std::vector{first};
    tournaments->playerRank = 1;
    auto info = Joined();
    GameEventTournament& event = *info->GameEventTournament();
    info->FinishTournament(nullptr, {});

    // A score window closed while it refreshed lays out its rows after the finish has removed the match.
    EXPECT_EQ(event.RewardProvider(), nullptr);

    // The same event object goes through a second full run. The entry builds a new match from the
    // prize list, which is still set.
    info->CheckTournamentAvailability();
    StepFrames();
    ASSERT_TRUE(info->IsAvailable());
    info->Activate();
    event.PostScore(550, {});
    event.OpenJoinWindow();
    windows->last->onOkButton();
    StepFrames();
    ASSERT_EQ(info->State(), EventState::Started);
    event.HandleFinishWindow({});
    StepFrames();
    EXPECT_EQ(event.WinRank(), 1);
    EXPECT_NE(event.WinReward(), nullptr) << "the next run's first place has its box";
}

TEST_F(TournamentEventsTest, WaypointsComeFromTheMetadataAndPayEachBoxOnce)
{
    // The step of 0 plays is skipped with an error, which leaves steps of 10, 20 and 30 and
    // waypoints at 10, 30 and 60 activities.
    const std::string steps = R"([{"p":10,"r":"bronze"},{"p":0,"r":"bronze"},)"
                              R"({"p":20,"r":"bronze"},{"p":30,"r":"silver"}])";
    tournaments->metadata =
        OrvelEngine::Security::ToBase64(std::span(reinterpret_cast<const std::uint8_t*>(steps.data()), steps.size()));
    ExpectError("PlaysTournamentMetadataParser: TryParse skips a step of 0 plays");
    auto info = Joined();
    GameEventTournament& event = *info->GameEventTournament();
    ASSERT_TRUE(event.WaypointsData());
    ASSERT_EQ(event.WaypointsData()->size(), 3U) << "the empty step is left out";
    // The whole part is the number of waypoints reached and the fraction the way to the next. 20
    // activities are past the first at 10 and 10 of 20 plays towards the second, so 1.5; 75 lies
    // beyond the last at 60 and stays at 3.
    for (const auto& [activities, progress] : std::vector<std::pair<std::int64_t, float>>{
             {0, 0.0f}, {5, 0.5f}, {10, 1.0f}, {20, 1.5f}, {30, 2.0f}, {60, 3.0f}, {75, 3.0f}})
    {
        EXPECT_FLOAT_EQ(event.GetWaypointProgress(activities), progress) << activities;
    }
    // Index 1 is the second waypoint, 10 + 20 = 30. An index past the end gives the last waypoint,
    // 60.
    EXPECT_EQ(event.GetProgressInPlays(1), 30);
    EXPECT_EQ(event.GetProgressInPlays(5), 60);

    // 550 came with the join; the catch-up after the final leaderboard pays every waypoint reached, once.
    EXPECT_EQ(event.GetComplededActivitiesCount(), 550);
    tournaments->playerRank = 40;
    const int boxes = static_cast<int>(lootBoxes->Queued().size());
    event.HandleFinishWindow({});
    StepFrames();
    // The handled count stops at the last waypoint, 60, although 550 activities were made. This
    // mark makes the second call below pay nothing.
    EXPECT_EQ(event.GetHandledActivitiesCount(), 60);
    EXPECT_EQ(static_cast<int>(lootBoxes->Queued().size()) - boxes, 3);
    EXPECT_EQ(event.WinReward(), nullptr);
    event.HandleFinishWindow({});
    StepFrames();
    EXPECT_EQ(static_cast<int>(lootBoxes->Queued().size()) - boxes, 3);
    // There is no waypoint 7, so the call pays nothing and reports nothing: the analytics still
    // hold one line for each of the three boxes.
    event.WaypointRewardHandler(7);
    EXPECT_EQ(std::ranges::count(analytics->lines, "game_event_waypoint event_tournament"), 3);

    // After the run the list is gone; asked for without a match, it is none and a late score walks nothing.
    info->FinishTournament(nullptr, {});
    ExpectError("GameEventTournament.WaypointsData: Match is not available!");
    EXPECT_EQ(event.WaypointsData(), nullptr);
    EXPECT_FLOAT_EQ(event.GetWaypointProgress(10), 0.0f);
}

TEST_F(TournamentEventsTest, UnreadableMetadataAndStoredValuesCountAsNone)
{
    PlaysTournamentMetadataParser parser;
    TournamentWaypoints list;
    // Only the text that is not Base64 logs an error; an empty one is turned down quietly. Neither
    // leaves an entry in the list.
    ExpectError("PlaysTournamentMetadataParser: TryParse the metadata is not Base64");
    EXPECT_FALSE(parser.TryParse("not base64!", list));
    EXPECT_FALSE(parser.TryParse("", list));
    EXPECT_TRUE(list.empty());

    auto info = Make<GameEventTournamentInfo>("event_tournament");
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    // The two values are damaged in different ways: the first is not JSON at all, the second is
    // valid JSON but an array.
    info->SetCustomContent("a_data", "{oops");
    info->SetCustomContent("score", "[1,2]");
    info->Dispose();
    made.clear();
    ExpectError("Initialize. Can't read 'a_data' of 'event_tournament'");
    ExpectError("Initialize. Can't read 'score' of 'event_tournament'");
    auto again = Make<GameEventTournamentInfo>("event_tournament");
    // Damaged contents cost their own values and no more. The info loads and is still active,
    // since 30 points are answered with 0, where an inactive event would give 1.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GameEventTournament()->GetComplededActivitiesCount(), 0);
    EXPECT_EQ(Posted(*again->GameEventTournament(), 30), 0);

    // A script without a whole lowest scoring level does not initialise its runtime.
    ExpectError("The script of 'tournament_no_level' has no integer 'TournamentMinItemLevelToScore'");
    // Initialised by hand with another script folder, using the info above as its owner. The
    // refusal must be reported through the return value, since the caller decides what becomes of
    // the info.
    GameEventTournament broken;
    EXPECT_FALSE(broken.Initialize(
        OrvelEngine::Utils::PathCombine(OrvelEngine::AppPaths::LuaScripts(), "game_events", "tournament_no_level"),
        *again));
}

TEST_F(TournamentEventsTest, BoardGameTurnsPointsIntoTicketsAndPaysThrows)
{
    ExpectError("GameEventBoardGameInfo 'event_boardgame': Unable to get 'RollPrice'!");
    ValueTable missing;
    missing.Set(Value("Tickets"), Value(std::int64_t{5}));
    // A board game without a price per throw cannot be played, so Initialize refuses it and Make
    // returns null.
    EXPECT_EQ(Make<GameEventBoardGameInfo>("event_boardgame", missing), nullptr);

    auto info = Make<GameEventBoardGameInfo>("event_boardgame", BoardData(5, 2));
    EXPECT_EQ(static_cast<int>(info->Type()), 3);
    // Tickets earned before the run do not carry into it: activation sets the count to the
    // configured 5, not to 7 or 12.
    info->AddTickets(7);
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    EXPECT_EQ(info->Tickets(), 5) << "a run starts with the configured tickets";
    EXPECT_TRUE(info->IsNew());

    GameEventBoardGame& event = *info->GameEventTournament();
    // 130 points are enough for the board game's join and answer 1. They become tickets one for
    // one when the player has joined: 5 + 130 = 135.
    EXPECT_EQ(Posted(event, 130), 1);
    event.OnMainButtonClickAction();
    EXPECT_EQ(windows->shown.back(), "WinBoardGameJoin");
    EXPECT_EQ(windows->LastArgs()[1].ToString(), "ticket_icon2");
    windows->last->onOkButton();
    StepFrames();
    EXPECT_EQ(info->State(), EventState::Started);
    EXPECT_EQ(info->Tickets(), 135);
    EXPECT_THAT(Calls(event), testing::HasSubstr("Start;SwitchToEvent;"));
    EXPECT_NE(info->Leaderboard(), nullptr);
    int heard = 0;
    // Once the run has started, points turn into tickets within the call, 135 + 10 = 145. No frame
    // is needed, and the callback is not called because nothing goes to the match.
    event.PostScore(10, {analytics.get(), [&heard](int) { ++heard; }});
    EXPECT_EQ(info->Tickets(), 145);
    EXPECT_EQ(heard, 0);

    // Throws are paid while tickets last.
    info->AddTickets(-142);
    EXPECT_TRUE(info->Pay());
    EXPECT_EQ(info->Tickets(), 1);
    EXPECT_FALSE(info->Pay());
    EXPECT_EQ(info->Tickets(), 1);

    // The board's points go to the match; the end answers -1 and stops the timer.
    int answer = -2;
    // PostScore earns tickets, whereas PostRealScore sends what was won on the board to the match
    // and answers like a tournament's post.
    event.PostRealScore(40, {analytics.get(), [&answer](int value) { answer = value; }});
    StepFrames();
    EXPECT_EQ(answer, 0);
    tournaments->refuse = true;
    tournaments->Close();
    event.PostRealScore(40, {analytics.get(), [&answer](int value) { answer = value; }});
    StepFrames();
    EXPECT_EQ(answer, -1);
    EXPECT_FALSE(info->IsTimerActive());
    EXPECT_THAT(Calls(event), testing::HasSubstr("OnTimeFinished"));

    EXPECT_EQ(info->TryGetBackResourceKey("bank"), "event_boardgame_backs:main_screen_blur");
    ExpectError("GameEventBoardGameInfo.TryGetBackResourceKey. Back 'cellar' is not found");
    EXPECT_EQ(info->TryGetBackResourceKey("cellar"), std::nullopt);
}

TEST_F(TournamentEventsTest, ANegativeCountOfTicketsInADamagedSaveIsNone)
{
    auto info = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    info->AddTickets(1);
    // The record is taken from the info itself so that one field is wrong and the rest are as
    // saved.
    Json saved = *ParseJson(info->ToJson());
    saved["_tickets"] = -300;
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*info, saved.dump());
    // The damaged record must survive the disposal inside Reload, which holds as long as Dispose
    // does not write the info's own count back.
    Reload(0);
    const auto loaded = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    ASSERT_NE(loaded, nullptr);
    // Loaded as they stand, -300 tickets would swallow the next 300 earned. Raised to 0, the 2
    // earned next are enough for one throw at the price of 2.
    EXPECT_EQ(loaded->Tickets(), 0);
    loaded->AddTickets(2);
    EXPECT_TRUE(loaded->Pay()) << "the tickets earned next are there to throw with";

    // A count at the most takes the tickets earned next without wrapping round to a debt.
    saved["_tickets"] = std::numeric_limits<int>::max();
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*loaded, saved.dump());
    Reload(0);
    const auto full = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    ASSERT_NE(full, nullptr);
    full->AddTickets(2);
    // The sum stops at the highest int. Wrapped round it would be negative, and the next load
    // would turn it into 0.
    EXPECT_EQ(full->Tickets(), std::numeric_limits<int>::max());
}

TEST_F(TournamentEventsTest, ActivitiesStoredAtTheMostTakeTheNextPostsWithoutWrapping)
{
    auto info = Joined();
    GameEventTournament& event = *info->GameEventTournament();
    // 9223372036854775807 is the highest 64-bit count. ReadBackContent takes it over in place of
    // the 550 in memory, and adding 20 must leave it as it is.
    info->SetCustomContent("a_data", R"({"registered":9223372036854775807,"handled":0})");
    event.ReadBackContent();
    EXPECT_EQ(Posted(event, 20), 0);
    EXPECT_EQ(event.GetComplededActivitiesCount(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(TournamentEventsTest, AThrowWhoseSaveIsUndoneLeavesItsTicketToTheThrowMadeAgain)
{
    auto info = Make<GameEventBoardGameInfo>("event_boardgame", BoardData(5, 2));
    ASSERT_NE(info, nullptr);
    // Before activation the configured 5 tickets are not there yet, so these are the only ones.
    info->AddTickets(5);
    {
        // A throw whose save failed: the price and the board it wrote are undone with the rest of the action.
        OrvelEngine::TransactionScope transaction;
        // Within the transaction the count is 3 and the board is stored. The rollback has to undo
        // both together: a returned price with a kept board would be a free move, and the reverse
        // a lost ticket.
        ASSERT_TRUE(info->Pay());
        info->SetCustomContent("board", R"({"pos":4})");
        transaction.Rollback();
    }
    EXPECT_EQ(info->Tickets(), 5);
    EXPECT_EQ(info->GetCustomContent("board"), std::nullopt);

    // Made again and kept, the throw takes one price.
    ASSERT_TRUE(info->Pay());
    Reload(0);
    const auto loaded = Make<GameEventBoardGameInfo>("event_boardgame", BoardData(5, 2));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Tickets(), 3);
    EXPECT_EQ(loaded->GetCustomContent("board"), std::nullopt);
}

TEST_F(TournamentEventsTest, BoardGameRefreshesTheMatchAndTheLeaderboardOnlyWhenDue)
{
    auto info = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    std::vector<SearchTournamentState> answers;
    const auto connect = [&] {
        info->ConnectToTournament(
            {analytics.get(), [&answers](SearchTournamentState state) { answers.push_back(state); }});
        StepFrames();
    };
    // The first connection enters the match and fetches the leaderboard. Nothing needs an update,
    // as the match has just been made.
    connect();
    EXPECT_EQ(tournaments->enters, 1);
    EXPECT_EQ(tournaments->leaderboards, 1);

    Clock::SetUtcNow(Clock::UtcNow() + TimeSpan::FromSeconds(30));
    connect();
    // 80 seconds after the entry but only 50 after the connection before, so the minute until the
    // next check has not passed.
    Clock::SetUtcNow(Clock::UtcNow() + TimeSpan::FromSeconds(50));
    connect();
    EXPECT_EQ(tournaments->updates, 0) << "each connection pushes the next match check a minute out";
    EXPECT_EQ(tournaments->leaderboards, 1);

    // Regaining focus makes the next connection refresh both.
    Container::Get<OrvelEngine::IAppMain>()->OnApplicationFocusEvent.Invoke(true);
    // The focus is raised once before and once after the start, and the one connection that
    // follows makes one update and one fetch, not two.
    ASSERT_TRUE(info->Start());
    Container::Get<OrvelEngine::IAppMain>()->OnApplicationFocusEvent.Invoke(true);
    connect();
    EXPECT_EQ(tournaments->updates, 1);
    EXPECT_EQ(tournaments->leaderboards, 2);
    // The event learns of the end through the update that the regained focus brings about, and the
    // search then answers TournamentFinished in place of Success.
    tournaments->Close();
    Container::Get<OrvelEngine::IAppMain>()->OnApplicationFocusEvent.Invoke(true);
    connect();
    EXPECT_EQ(answers.back(), SearchTournamentState::TournamentFinished);
    EXPECT_EQ(answers.front(), SearchTournamentState::Success);
}

TEST_F(TournamentEventsTest, ABoardGameOnScreenLeavesItBeforeItsTimeOut)
{
    const auto events = std::make_shared<OpenEvent>();
    Container::Register<IGameEventsManager>(events);
    auto info = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    GameEventBoardGame& event = *info->GameEventTournament();
    // The listeners act as the real manager would: opening makes the event current, closing leaves
    // none. The event asks this fake whether it is the one on screen.
    info->OnOpenEvent().AddListener(events.get(),
                                    [&events](IStandaloneGameEventInfo* open) { events->current = open; });
    info->OnCloseEvent().AddListener(events.get(), [&events](IStandaloneGameEventInfo*) { events->current = nullptr; });
    events->current = info.get();

    // The screen refuses to switch: the time-out waits.
    event.LuaHelper()->DoString("switch_answer = false", "test");
    event.OnTimeFinished();
    EXPECT_EQ(Calls(event), "SwitchToGame;");
    event.LuaHelper()->DoString("switch_answer = true", "test");
    event.OnTimeFinished();
    // The second attempt asks again, leaves the screen and only then runs the script's time-out.
    // Closing has cleared the current event as well.
    EXPECT_EQ(Calls(event), "SwitchToGame;SwitchToGame;OnTimeFinished;");
    EXPECT_EQ(events->current, nullptr);

    // Off its screen, the time-out runs at once; a closed event has no screen to leave.
    event.OnTimeFinished();
    EXPECT_EQ(Calls(event), "SwitchToGame;SwitchToGame;OnTimeFinished;OnTimeFinished;");
    auto other = Make<GameEventBoardGameInfo>("event_boardgame_2", BoardData());
    ExpectError("GameEventBoardGameInfo: Game event wasn't created!");
    // This event was made but not opened, so closing it logs an error and changes nothing.
    other->Close();
}

TEST_F(TournamentEventsTest, ATimerThatRanOutWhileTheGameWasClosedIsSettledAtTheNextStart)
{
    auto offered = Make<GameEventTournamentInfo>("event_tournament");
    offered->CheckTournamentAvailability();
    StepFrames();
    offered->Activate();
    offered = nullptr;
    // Two hours on a tournament that had one left. What follows depends on whether the player had
    // joined.
    Reload(2 * 3600);
    auto stopped = Make<GameEventTournamentInfo>("event_tournament");
    EXPECT_EQ(stopped->State(), EventState::Inactive) << "never joined: stopped as forced";
    EXPECT_EQ(stopped->TournamentEndTime(), 0);
    stopped = nullptr;

    // The same name runs again, this time joined. The service's clock has stood still, so by it
    // the tournament still has its hour.
    auto joined = Joined();
    const int updates = tournaments->updates;
    joined = nullptr;
    // Closed while the game is not running, so the new session can learn of it only by asking.
    tournaments->Close();
    Reload(2 * 3600);
    auto ended = Make<GameEventTournamentInfo>("event_tournament");
    StepFrames();
    // The time alone does not end a joined run, as there may be a place and prizes to collect. The
    // event stays Started until the script has shown the result.
    EXPECT_EQ(tournaments->updates, updates + 1) << "joined: the service is asked whether it is over";
    EXPECT_THAT(Calls(*ended->GameEventTournament()), testing::HasSubstr("OnTimeFinished"));
    EXPECT_EQ(ended->State(), EventState::Started) << "the script finishes it";
}

TEST_F(TournamentEventsTest, AJoinedTournamentWithAnUnknownSavedStateIsSettledWithTheServiceAtTheNextStart)
{
    auto joined = Joined();
    const int updates = tournaments->updates;
    Json saved = *ParseJson(joined->ToJson());
    // A state that the loader does not know. The save still says that a tournament was joined, so
    // the run must not be thrown away as one that was not.
    saved["_state"] = 4;
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*joined, saved.dump());
    joined = nullptr;
    tournaments->Close();

    ExpectError("GameEventTournamentInfo: Game event 'event_tournament' has the unknown saved state 4");
    Reload(2 * 3600);
    auto ended = Make<GameEventTournamentInfo>("event_tournament");
    StepFrames();
    // Despite the unreadable state there is one update and the script hears the time-out, as for a
    // run that was saved as Started.
    EXPECT_EQ(tournaments->updates, updates + 1) << "asked for the result it earned";
    EXPECT_THAT(Calls(*ended->GameEventTournament()), testing::HasSubstr("OnTimeFinished"));
}

TEST_F(TournamentEventsTest, AJoinedTournamentWhoseMatchIsGoneEndsAtItsTimeOutSoThatTheNextCanBeJoined)
{
    // The save lost the match record, for one: nothing can be sent or paid for it, and nothing else ends the run.
    auto joined = Joined();
    // The fake drops the match without FinishMatch, so the saved state says joined while the
    // service has nothing to show for it.
    joined = nullptr;
    tournaments->match = nullptr;
    Reload(2 * 3600);
    ExpectError("GameEventTournamentInfo: OnTimerFinishInternal The joined match is gone");
    auto info = Make<GameEventTournamentInfo>("event_tournament");
    StepFrames();
    // Without a match there is nothing to update and no final place, so waiting for the service
    // would keep the event Started for good and block each later tournament.
    EXPECT_EQ(info->State(), EventState::Inactive);
    EXPECT_EQ(info->TournamentEndTime(), 0);
    EXPECT_EQ(info->CompletionNumber(), 0) << "no place, no prize: stopped, not completed";
    EXPECT_THAT(Calls(*info->GameEventTournament()), testing::HasSubstr("Stop"));

    // A new end counted from the service's clock, which gives the next tournament two hours. The
    // search finds it only because the stopped run has released the event.
    tournaments->dateEnd = server->now + 2 * Hour;
    info->CheckTournamentAvailability();
    StepFrames();
    EXPECT_TRUE(info->IsAvailable());
    info->Activate();
    EXPECT_EQ(info->State(), EventState::Active) << "the next tournament is offered";
}

TEST_F(TournamentEventsTest, ABoardGameMatchLeftByARunThatNeverStartedDoesNotEndTheNextRunsJoin)
{
    auto info = Make<GameEventBoardGameInfo>("event_boardgame", BoardData());
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    // The entry stored its match, but the run never started, as when the connection failed after the entry or the
    // game ended there; the run then ran out, and the service closed that match.
    auto entered = tournaments->EnterToTournament(nullptr);
    StepFrames();
    // A run that was not started is stopped at its time-out without asking the service, so the
    // match it entered stays behind there.
    info->StopEventTimer();
    ASSERT_EQ(info->State(), EventState::Inactive);
    tournaments->Close();

    tournaments->dateEnd = server->now + 2 * Hour;
    info->CheckTournamentAvailability();
    StepFrames();
    info->Activate();
    GameEventBoardGame& event = *info->GameEventTournament();
    // The stale match is closed. If the join took it for the current one, it would report the
    // tournament as finished and the new run would end before it began.
    EXPECT_EQ(Posted(event, 130), 1);
    event.OnMainButtonClickAction();
    windows->last->onOkButton();
    StepFrames();
    EXPECT_EQ(info->State(), EventState::Started) << "the live tournament is joined";
    ASSERT_NE(tournaments->match, nullptr);
    EXPECT_TRUE(tournaments->match->CanEnter());
    // The old match was let go once, and the one held now comes from the second entry and is open.
    EXPECT_EQ(tournaments->finished, 1) << "the earlier run's match is let go";
}

} // namespace
} // namespace Game::GameEvents
