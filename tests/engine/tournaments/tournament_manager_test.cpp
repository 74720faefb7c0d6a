/*
 * Runs the tournament manager against a scripted service session and a test database, from finding
 * a tournament through entering and scoring to finishing. Tests set the session's fields to choose
 * the next answers, start a routine and step frames until it is done. What went out is read from
 * the session's lists, and what was kept from the text stored for the event. Many cases turn on
 * answers that come late, get lost or name another match, where a score must be neither dropped
 * nor counted twice.
 */
#include "engine/core/container.h"
#include "engine/economy/player.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/tournaments/tournament_manager.h"
#include "platform/routines/completion.h"
#include "tests/support/platform_test.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

namespace OrvelEngine::GameOn::Tournaments
{
namespace
{
using namespace Models;
using Services::RequestResult;

// Gives an answer with an otherwise untouched body: the status is 200 for success and 400 for
// every other result, a lost connection included. A test that needs a server failure sets
// submitStatus instead.
template <class T>
T Answered(RequestResult result = RequestResult::Success)
{
    T response;
    response.RequestResult = result;
    response.HttpResponseCode = result == RequestResult::Success ? 200 : 400;
    return response;
}

/// A match's details as the service gives them, naming the match.
GetMatchDetailsResponse Details(std::optional<std::string> matchId)
{
    auto details = Answered<GetMatchDetailsResponse>();
    details.matchId = std::move(matchId);
    return details;
}

/// A leaderboard as the service gives it, with its list.
GetMatchLeaderboardResponse Board()
{
    auto board = Answered<GetMatchLeaderboardResponse>();
    board.leaderboard.emplace();
    return board;
}

/// The service session as a test scripts it: what it answers, and what was sent.
class FakeSession final : public IGameOnManager
{
public:
    bool IsRegistered() const override { return true; }
    bool IsAuthenticated() const override { return true; }
    Routine<Services::Models::Response> UpdatePlayerAsync(std::optional<std::string> name) override
    {
        names.push_back(name.value_or(""));
        co_return Answered<Services::Models::Response>();
    }
    Routine<GetTournamentListResponse> GetTournamentsAsync(Enums::TournamentStatus, Enums::TournamentPeriod,
                                                           Enums::TournamentParticipantType,
                                                           std::optional<std::int32_t>,
                                                           std::optional<PlayerAttributes> attributes) override
    {
        // Kept so that a test can see what the attribute handlers added; the filters have no
        // influence on the list returned.
        sentAttributes = attributes.value_or(PlayerAttributes{});
        co_return tournaments;
    }
    Routine<EnterTournamentResponse> EnterTournamentAsync(std::string, std::optional<PlayerAttributes>) override
    {
        // The answer doesn't depend on the tournament asked for, which lets a test name another
        // tournament or a match that is already finished.
        auto answer = Answered<EnterTournamentResponse>();
        answer.matchId = joinedMatch;
        answer.metadata = "meta";
        answer.tournamentId = enteredTournament;
        co_return answer;
    }
    Routine<GetMatchListResponse> GetMatchListAsync(Enums::MatchStatus, std::optional<std::int32_t>,
                                                    std::optional<PlayerAttributes>) override
    {
        co_return Answered<GetMatchListResponse>();
    }
    Routine<GetMatchDetailsResponse> GetMatchDetailsAsync(std::string, std::optional<PlayerAttributes>) override
    {
        co_return details;
    }
    Routine<GetPrizeDetailsResponse> GetPrizeDetailsAsync(std::string) override
    {
        co_return Answered<GetPrizeDetailsResponse>();
    }
    // A gate, when set, holds a submission after its score was queued and before it is sent. The
    // scripted error and match are read after the wait, so changes made meanwhile count. The match
    // id is a reference that is also read after the wait, so the caller has to keep the string
    // alive until then.
    Routine<EnterMatchResponse> EnterMatchAsync(const std::string& matchId, const PlayerAttributes*) override
    {
        if (gate)
        {
            co_await *gate;
        }
        auto answer =
            enterError ? Answered<EnterMatchResponse>(RequestResult::ApiError) : Answered<EnterMatchResponse>();
        answer.ErrorCode = enterError;
        answer.matchId = enteredMatch.value_or(matchId);
        co_return answer;
    }
    Routine<SubmitScoreResponse> SubmitScoreAsync(EnterMatchResponse entered,
                                                  const std::vector<SubmitScoreRequestStat>& stats,
                                                  std::optional<std::int64_t> score) override
    {
        // The score comes either by itself or as the first stat, and both kinds land in one list.
        // It is noted before the result is looked at, so a submission that fails appears here too,
        // and a resend shows as a second entry.
        sent.push_back(score ? *score : stats.at(0).value);
        scoredMatches.push_back(entered.matchId.value_or(""));
        auto answer = Answered<SubmitScoreResponse>(submitResult);
        if (submitStatus)
        {
            answer.HttpResponseCode = submitStatus;
        }
        co_return answer;
    }
    Routine<GetMatchLeaderboardResponse> GetLeaderboardAsync(std::string, std::optional<std::int32_t> limit,
                                                             std::optional<std::int32_t> neighbours) override
    {
        // Notes how the board was asked for, since the answer is the same whatever the limits are.
        boards.emplace_back(limit, neighbours);
        co_return board;
    }
    Routine<ClaimPrizeListResponse> ClaimPrizesAsync(std::vector<std::string>) override
    {
        co_return Answered<ClaimPrizeListResponse>();
    }

    GetTournamentListResponse tournaments = Answered<GetTournamentListResponse>();
    // Names the match that entries join by default, as the manager turns down details of any
    // other. The entry flag is left alone, so a test that needs the match open after an update
    // sets it.
    GetMatchDetailsResponse details = Details("m1");
    GetMatchLeaderboardResponse board = Board();
    PlayerAttributes sentAttributes;
    std::optional<Completion<>> gate;
    // The error code of an entry; 0 lets it succeed.
    std::int32_t enterError = 0;
    /// The match that a tournament entry's answer names.
    std::string joinedMatch = "m1";
    /// The match that an entry's answer names; the one entered when unset.
    std::optional<std::string> enteredMatch;
    /// The tournament that a tournament entry's answer names; none when unset.
    std::optional<std::string> enteredTournament;
    RequestResult submitResult = RequestResult::Success;
    /// The status of a score's answer, when not the one its result gives.
    int submitStatus = 0;
    std::vector<std::int64_t> sent;
    std::vector<std::string> scoredMatches;
    std::vector<std::string> names;
    std::vector<std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>> boards;
};

/// A match that sends only from a smallest score.
class LimitedMatch final : public Match
{
public:
    std::optional<std::int32_t> SendScoreMinLimit() const override { return limit; }
    std::optional<std::int32_t> limit;
};

// Supplies what the abstract manager leaves open: how a match is made, read from text and written
// to it. Only event_tournament yields a match; for other types both ways of making one give null.
class Manager final : public TournamentManagerAbstract<IPlayer, IWinPlayerName, int>
{
public:
    std::optional<std::int32_t> limit;

protected:
    IWinPlayerName* OpenWinPlayerName() override { return nullptr; }
    std::shared_ptr<IMatch> CreateMatch(const std::string& eventType) override
    {
        if (eventType != "event_tournament")
        {
            return nullptr;
        }
        auto match = std::make_shared<LimitedMatch>();
        // Copied when the match is made, so a test has to set the manager's limit before it joins.
        match->limit = limit;
        return match;
    }
    std::shared_ptr<IMatch> CreateMatch(const std::string& matchId, const std::string& metadata,
                                        const ITournament& tournament, const PlayerAttributes& attributes) override
    {
        // The overload above decides whether the type has a match, so the two can't disagree; only
        // a match that was made is initialised.
        auto match = CreateMatch(tournament.Type());
        if (match)
        {
            match->Initialize(matchId, metadata, tournament, attributes);
        }
        return match;
    }
    bool Fill(IMatch& match, const std::string& json) override
    {
        // The cast holds because CreateMatch makes nothing but LimitedMatch, which derives from
        // Match.
        return static_cast<bool>(FillFromJsonText(json, static_cast<Match&>(match)));
    }
    // The reference is to the one buffer that every call writes into, so the text has to be used
    // or copied before another match is serialised.
    const std::string& Serialize(const IMatch& match) override
    {
        WriteJsonText(static_cast<const Match&>(match), serialized);
        return serialized;
    }

    std::string serialized;
};

// The end is 1000 after the start, so a start of 10 ends at 1010 and a later start stands for
// another run. With a stat named, the score is sent as that stat.
Models::Tournament Listed(std::string id, std::int64_t start, bool canEnter, std::string scoreType = "CUMULATIVE",
                          std::string stat = "")
{
    Models::Tournament tournament;
    tournament.tournamentId = std::move(id);
    tournament.dateStart = start;
    tournament.dateEnd = start + 1000;
    tournament.canEnter = canEnter;
    tournament.scoreType = std::move(scoreType);
    tournament.winType = "HIGHEST";
    tournament.leaderboardStat = std::move(stat);
    return tournament;
}

class TournamentManagerTest : public Testing::PlatformTest
{
protected:
    // The session is registered first, so it is in place for whatever Initialize looks up. The
    // members are made before this body runs, in the order of their declaration, so the database
    // is there before the manager.
    TournamentManagerTest()
    {
        Container::Register<IGameOnManager>(session);
        manager->Initialize(nullptr);
    }
    // The container is reached through static calls and isn't part of the fixture, so it is
    // cleared after each test; the next one registers its own session.
    ~TournamentManagerTest() override { Container::Dispose(); }

    // Takes a routine that may already be under way, so a test can start several, let them overlap
    // and collect their results afterwards.
    template <class T>
    static T Run(Routine<T> routine)
    {
        EXPECT_TRUE(StepUntil([&] { return routine.IsDone(); }));
        return routine.Result();
    }

    /// Enters the tournament that the list offers.
    std::shared_ptr<IMatch> Join(Models::Tournament listed = Listed("t1", 10, true))
    {
        // Replaces the whole list, so only the given tournament can be found. It has to be open,
        // since the result of the search is used without a check.
        session->tournaments.tournaments = std::vector<Models::Tournament>{std::move(listed)};
        auto found = Run(manager->FindTournamentToParticipateIn("event_tournament"));
        auto entered = Run(manager->EnterToTournament(*found.Content()));
        // A failed entry and one that yields no match both come back as null.
        return entered.Content().value_or(nullptr);
    }

    // The fallback text tells a key that was never written from one that a finish cleared.
    std::string Stored() const
    {
        return DataAccess::Instance()->GlobalValueGetAs<std::string>("tournament_event_tournament", "<none>");
    }

    Testing::TestDatabase database;
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<Manager> manager = std::make_shared<Manager>();
};

TEST_F(TournamentManagerTest, TheEarliestOpenTournamentIsChosenAndEnteredOnce)
{
    // The tournament that starts first can't be entered, and c starts too late. Of the two that
    // start at 5, the id decides for a, although b is listed first.
    session->tournaments.tournaments = std::vector<Models::Tournament>{Listed("b", 5, true), Listed("early", 1, false),
                                                                       Listed("a", 5, true), Listed("c", 9, true)};
    manager->AddAttributesHandlerToTournamentType("event_tournament",
                                                  [](PlayerAttributes& attributes) { attributes["level"] = "4"; });
    const auto found = Run(manager->FindTournamentToParticipateIn("event_tournament"));
    ASSERT_TRUE(found.Success());
    EXPECT_EQ((*found.Content())->Id(), "a");
    // The handler adds to attributes that already carry the event type; it doesn't replace them.
    EXPECT_EQ(session->sentAttributes, (PlayerAttributes{{"event_type", "event_tournament"}, {"level", "4"}}));

    session->tournaments.tournaments = std::vector<Models::Tournament>{Listed("x", 1, false)};
    // Finding no open tournament is a success without content. Only a missing type is an error.
    const auto none = Run(manager->FindTournamentToParticipateIn("event_tournament"));
    EXPECT_TRUE(none.Success());
    EXPECT_EQ(none.Content(), std::nullopt);
    Testing::ExpectError("FindTournamentToParticipateIn. Tournament type is null or empty");
    EXPECT_FALSE(Run(manager->FindTournamentToParticipateIn("")).Success());

    EXPECT_FALSE(manager->HasMatch("event_tournament"));
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(manager->GetMatch("event_tournament"), match.get());
    EXPECT_EQ(match->Metadata(), "meta");
    // Entering stores the match at once, before any score comes.
    EXPECT_NE(Stored().find(R"("id":"m1")"), std::string::npos);

    // Finished, it is gone, also for a manager of the next run.
    manager->FinishMatch(match.get());
    EXPECT_FALSE(manager->HasMatch("event_tournament"));
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(Manager().HasMatch("event_tournament"));
}

TEST_F(TournamentManagerTest, ScoresBelowTheLimitWaitAndAreSentMerged)
{
    manager->limit = 10;
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    // 5 is below the limit of 10, so it is queued and reported as a success without being sent.
    // With 7 more the queue comes to 12, which passes the limit and goes out as one score.
    const auto first = Run(manager->SubmitScore(match, 5));
    EXPECT_TRUE(first.Success());
    EXPECT_TRUE(session->sent.empty());
    EXPECT_TRUE(manager->HasScoreForSubmit(match.get()));
    EXPECT_TRUE(Run(manager->SubmitScore(match, 7)).Success());
    EXPECT_THAT(session->sent, testing::ElementsAre(12));
    EXPECT_TRUE(match->ScoresToSubmit()->empty());
    EXPECT_EQ(match->LastScore(), 12);

    // A stored queue of several scores is merged when the match is read back.
    match->AddScoreToSubmit(3);
    match->AddScoreToSubmit(4);
    // Written straight to the store to stand for an earlier run. The second manager reads 3 and 4,
    // merges them into 7 and writes the merged queue back.
    DataAccess::Instance()->GlobalValueSet("tournament_event_tournament", ToJsonText(static_cast<Match&>(*match)));
    Manager next;
    next.Initialize(nullptr);
    EXPECT_THAT(*next.GetMatch("event_tournament")->ScoresToSubmit(), testing::ElementsAre(7));
    EXPECT_NE(Stored().find(R"("scoresToSubmit":[7])"), std::string::npos);
    // Sending them all ignores the limit.
    EXPECT_TRUE(Run(next.SubmitAllScores(next.GetSharedMatch("event_tournament"))).Success());
    EXPECT_THAT(session->sent, testing::ElementsAre(12, 7));
}

TEST_F(TournamentManagerTest, AScoreThatAnotherSubmissionMergedIsNotSentAgain)
{
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    // Set after joining, so that the entry made for each submission stops here.
    session->gate.emplace();
    auto running = manager->SubmitScore(match, 5);
    // Both wait at the gate: the first to pass merges the queue, 7 included, and sends it.
    auto all = manager->SubmitAllScores(match);
    auto waiting = manager->SubmitScore(match, 7);
    // Gives the routines time to reach the gate. Nothing may be sent while the entry is
    // unanswered.
    StepFrames(3);
    EXPECT_TRUE(session->sent.empty());
    session->gate->Complete();
    session->gate.reset();
    EXPECT_TRUE(Run(std::move(running)).Success());
    EXPECT_TRUE(Run(std::move(all)).Success());
    EXPECT_TRUE(Run(std::move(waiting)).Success());
    // One of the two later submissions sends the 7; the other finds it gone from the queue and
    // still succeeds. A second 7 would count twice in a cumulative tournament.
    EXPECT_THAT(session->sent, testing::ElementsAre(5, 7));
    EXPECT_TRUE(match->ScoresToSubmit()->empty());
}

TEST_F(TournamentManagerTest, AScoreAnsweredAfterTheSaveClosedWritesNothing)
{
    // As a restart does: the save closes while the service still answers.
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    session->gate.emplace();
    auto running = manager->SubmitScore(match, 5);
    StepFrames(2);
    // Taken while the submission waits, so it shows the save as the close finds it.
    const std::string before = Stored();
    database.Close();
    session->gate->Complete();
    // The answer still completes the submission; only the writing is left out.
    EXPECT_TRUE(Run(std::move(running)).Success());
    EXPECT_THAT(session->sent, testing::ElementsAre(5));

    database.Open();
    // The reopened save shows nothing of an answer that came while it was closed.
    EXPECT_EQ(Stored(), before);
}

TEST_F(TournamentManagerTest, AnAnswerThatComesAfterTheFinishLeavesTheMatchRemoved)
{
    // A score and a refresh still on their way when the tournament is finished.
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    session->gate.emplace();
    auto running = manager->SubmitScore(match, 5);
    StepFrames(2);
    // The waiting routine holds its own shared pointer, so the match object outlives its removal
    // from the manager.
    manager->FinishMatch(match.get());
    session->gate->Complete();
    EXPECT_TRUE(Run(std::move(running)).Success());
    EXPECT_TRUE(Run(manager->UpdateMatch(match)).Success());
    // The late answer, the refresh and the rank change all concern a match the manager has let go.
    // None of them may write it back, or the finished match would return and stand in the way of
    // the next one.
    manager->UpdatePlayerRank(match.get(), 3);
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(manager->HasMatch("event_tournament"));

    // The next tournament's match is kept as ever.
    session->joinedMatch = "m2";
    // The finish belongs to match m1, so m2 is stored under the same event key.
    const std::shared_ptr<IMatch> next = Join(Listed("t2", 20, true));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(manager->GetMatch("event_tournament"), next.get());
    EXPECT_NE(Stored().find(R"("tid":"t2")"), std::string::npos);
}

TEST_F(TournamentManagerTest, AnEndedMatchRefusesScoresFromThenOn)
{
    const std::shared_ptr<IMatch> match = Join(Listed("t1", 10, true, "CUMULATIVE", "points"));
    ASSERT_NE(match, nullptr);
    // An entry refused with this code closes the match, which is a state of its own and not a
    // failed attempt to be repeated.
    session->enterError = 222;
    const auto refused = Run(manager->SubmitScore(match, 4));
    EXPECT_EQ(refused.ApiErrorCode(), ApiErrorCode::EnterTournamentError);
    EXPECT_FALSE(match->CanEnter());
    // False is the default and isn't written, so the key disappears from the stored text.
    EXPECT_EQ(Stored().find("canEnter"), std::string::npos);
    EXPECT_FALSE(manager->AddScoreToSubmit(match.get(), 1));
    EXPECT_FALSE(manager->HasScoreForSubmit(match.get()));
    // The closed match takes no new points and reports nothing to send, but the 4 stays queued in
    // case the match opens again.
    EXPECT_THAT(*match->ScoresToSubmit(), testing::ElementsAre(4));

    // Details that show the match open undo the closing, and the kept 4 can then go out.
    session->details.canEnter = true;
    EXPECT_TRUE(Run(manager->UpdateMatch(match)).Success());
    session->enterError = 0;
    EXPECT_TRUE(Run(manager->SubmitAllScores(match)).Success());
    EXPECT_THAT(session->sent, testing::ElementsAre(4)) << "sent as the stat";

    EXPECT_TRUE(Run(manager->GetLeaderboard(match, 30)).Success());
    Run(manager->GetPlayerLeadberboardPosition(match));
    // The board is asked for with the caller's limit and no neighbours, the player's position with
    // a limit of 3 and one neighbour.
    EXPECT_THAT(session->boards, testing::ElementsAre(std::pair{std::optional(30), std::optional<std::int32_t>()},
                                                      std::pair{std::optional(3), std::optional(1)}));
    Testing::ExpectError("UpdatePlayerRank. Match object is null");
    manager->UpdatePlayerRank(nullptr, 3);
}

TEST_F(TournamentManagerTest, AnAnswerAboutAnotherMatchNeitherEndsThisOneNorTakesItsScores)
{
    // An entry answered for another tournament holds none of this one's matches, whose prizes and end it would take.
    session->enteredTournament = "t0";
    Testing::ExpectError("EnterToTournament. The answer is of tournament 't0', not of 't1'");
    EXPECT_EQ(Join(), nullptr);
    EXPECT_FALSE(manager->HasMatch("event_tournament"));
    session->enteredTournament = "t1";

    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    // Another match's details, and an empty body's, which name no match and would read as a match closed.
    const std::vector<std::optional<std::string>> others{"m2", std::nullopt};
    for (const std::optional<std::string>& other : others)
    {
        // These details leave the entry flag unset, so applying them by mistake would close the
        // match, which the check of CanEnter would show.
        session->details = Details(other);
        Testing::ExpectError("UpdateMatch. The answer is of match '" + other.value_or("") + "', not of 'm1'");
        EXPECT_FALSE(Run(manager->UpdateMatch(match)).Success());
        EXPECT_TRUE(match->CanEnter()) << "another match's end is not this one's";
    }

    // An entry answered for another match sends nothing there; the score waits for its own match.
    session->enteredMatch = "m2";
    Testing::ExpectError("MakeSubmitScoreRequests. The entry is of match 'm2', not of 'm1'");
    EXPECT_FALSE(Run(manager->SubmitScore(match, 5)).Success());
    EXPECT_TRUE(session->sent.empty());
    // The score is queued before the entry is asked for, so a refused entry leaves it there.
    EXPECT_THAT(*match->ScoresToSubmit(), testing::ElementsAre(5));

    // A score whose answer was lost is not settled by what another match holds.
    session->enteredMatch.reset();
    // A network error leaves open whether the score was counted, so the 5 becomes unsure instead
    // of returning to the queue at once.
    session->submitResult = RequestResult::NetworkError;
    EXPECT_FALSE(Run(manager->SubmitAllScores(match)).Success());
    session->submitResult = RequestResult::Success;
    for (const std::optional<std::string>& other : others)
    {
        session->details = Details(other);
        session->details.canEnter = true;
        // The same number as the score in doubt: taken from m2, it would settle the 5 as counted,
        // and the match would lose it.
        session->details.lastScore = 5;
        session->details.lastScoreDate = other ? 1 : 0;
        Testing::ExpectError("SettleUnsureScore. The answer is of match '" + other.value_or("") + "', not of 'm1'");
        EXPECT_FALSE(Run(manager->SubmitAllScores(match)).Success());
    }
    // The match's own details report no score, so the unsure 5 goes back and is sent again.
    session->details = Details("m1");
    session->details.canEnter = true;
    EXPECT_TRUE(Run(manager->SubmitAllScores(match)).Success());
    EXPECT_THAT(session->sent, testing::ElementsAre(5, 5)) << "the service never counted the first";
    EXPECT_THAT(session->scoredMatches, testing::Each(std::string("m1")));
    EXPECT_EQ(match->LastScore(), 5);
}

TEST_F(TournamentManagerTest, AnAcceptedScoreWhoseAnswerLeftOutTheTotalStillSettlesALostOneInFull)
{
    // The fake's answers are empty bodies: accepted, without the match's score.
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(Run(manager->SubmitScore(match, 20)).Success());
    // With no total in the answer, the match keeps count itself: 20 first, then 20 + 5 = 25.
    EXPECT_EQ(match->HeldScore(), 20);
    EXPECT_TRUE(Run(manager->SubmitScore(match, 5)).Success());
    EXPECT_EQ(match->HeldScore(), 25);

    // The next one's answer is lost, and the service never counted it: all of it goes again.
    session->submitResult = RequestResult::NetworkError;
    EXPECT_FALSE(Run(manager->SubmitScore(match, 30)).Success());
    session->submitResult = RequestResult::Success;
    session->details.canEnter = true;
    // The service's 25 equals the held score, so nothing of the 30 was counted and all of it goes
    // again. Had the held score stayed at 20, 5 of the 30 would seem counted and only 25 would be
    // sent.
    session->details.lastScore = 25;
    session->details.lastScoreDate = 1;
    EXPECT_TRUE(Run(manager->SubmitAllScores(match)).Success());
    EXPECT_THAT(session->sent, testing::ElementsAre(20, 5, 30, 30));
    // The accepted resend brings the count to 25 + 30 = 55.
    EXPECT_EQ(match->HeldScore(), 55);
}

TEST_F(TournamentManagerTest, AScoreAnsweredWithAServerFailureGoesAgainOnlyWhenTheServiceLacksIt)
{
    // A server's failure may come after the score was kept, or before: what the service holds decides.
    struct Case
    {
        int status;
        bool counted;
        std::vector<std::int64_t> sent;
    };
    // Status 500 and 504 stand for a failure after the score was counted, so 20 goes out once.
    // Status 503 stands for one before it, so 20 goes out twice.
    for (const Case& failure : {Case{500, true, {20}}, Case{503, false, {20, 20}}, Case{504, true, {20}}})
    {
        SCOPED_TRACE(failure.status);
        session->sent.clear();
        // Each status gets a tournament of its own, t500, t503 and t504, so that a round starts
        // without the score held by the one before.
        const std::shared_ptr<IMatch> match = Join(Listed("t" + std::to_string(failure.status), 10, true));
        ASSERT_NE(match, nullptr);
        session->submitResult = RequestResult::ApiError;
        // Without this the status would be 400, which is not a server failure and wouldn't put the
        // score in doubt.
        session->submitStatus = failure.status;
        EXPECT_FALSE(Run(manager->SubmitScore(match, 20)).Success());

        session->submitResult = RequestResult::Success;
        session->submitStatus = 0;
        session->details.canEnter = true;
        // A score of 0 with a date of 0 is how this test says that the service holds none.
        session->details.lastScore = failure.counted ? 20 : 0;
        session->details.lastScoreDate = failure.counted ? 1 : 0;
        EXPECT_TRUE(Run(manager->SubmitAllScores(match)).Success());
        EXPECT_THAT(session->sent, testing::ElementsAreArray(failure.sent));
        EXPECT_FALSE(manager->HasScoreForSubmit(match.get())) << "nothing is left to send";
    }
}

TEST_F(TournamentManagerTest, AScoreQueuedInAnActionGoesOnlyWhenTheActionIsKept)
{
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    // Both rounds use the same match, and the one rolled back comes first: points it left behind
    // would be sent with those of the second.
    for (const bool kept : {false, true})
    {
        SCOPED_TRACE(kept);
        // Declared outside the scope so that the routine outlives the transaction. The score is
        // queued inside it, and whether it is sent depends on how the transaction ends.
        Routine<Result<bool>> submitted;
        {
            TransactionScope transaction;
            submitted = manager->SubmitScore(match, 30);
            // Leaving the scope without a rollback keeps the action.
            if (!kept)
            {
                // A move that could not be saved: it stays to be made again, and its points with it.
                transaction.Rollback();
            }
        }
        // A submission whose points were rolled back finds nothing to send and still ends in
        // success.
        EXPECT_TRUE(Run(std::move(submitted)).Success());
        EXPECT_FALSE(manager->HasScoreForSubmit(match.get()));
        EXPECT_EQ(Stored().find("\"scoresToSubmit\":[30"), std::string::npos) << Stored();
    }
    EXPECT_THAT(session->sent, testing::ElementsAre(30)) << "only the kept action's points went";
}

TEST_F(TournamentManagerTest, AnUndoneFinishLeavesTheMatchToBeScoredAndSaved)
{
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    {
        // A prize whose grant fails undoes the finish that was written with it.
        TransactionScope transaction;
        // The finish clears the stored match and marks it finished, both inside the transaction,
        // so the rollback has to undo the two together.
        manager->FinishMatch(match.get());
        transaction.Rollback();
    }
    EXPECT_NE(Stored().find(R"("id":"m1")"), std::string::npos);
    EXPECT_FALSE(DataAccess::Instance()->GlobalValueIsExists("finished_tournament_event_tournament"))
        << "nor is the match marked finished";
    // The manager's memory has to follow the store: it gives back the same match object, not a
    // copy read anew.
    EXPECT_EQ(manager->GetMatch("event_tournament"), match.get());
    // A match still taken for finished would not be written, and the 30 points would be missing
    // from the save.
    EXPECT_TRUE(manager->AddScoreToSubmit(match.get(), 30));
    EXPECT_NE(Stored().find(R"("scoresToSubmit":[30])"), std::string::npos) << Stored();
}

TEST_F(TournamentManagerTest, AFinishedMatchThatTheServiceStillOffersIsNotEnteredAgain)
{
    // The game's clock finished and paid the match while the service still lists it open, and enters it again.
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    manager->FinishMatch(match.get());
    // The session names m1 once more, and the finish just made turns the entry into no match.
    EXPECT_EQ(Join(), nullptr);
    EXPECT_FALSE(manager->HasMatch("event_tournament"));
    EXPECT_EQ(Stored(), "");

    // Nor after a restart.
    auto restarted = std::make_shared<Manager>();
    // This manager has no memory of the finish, so it has to learn of it from the store.
    restarted->Initialize(nullptr);
    session->tournaments.tournaments = std::vector<Models::Tournament>{Listed("t1", 10, true)};
    // The tournament is still found, because the finish is kept for the match and not for the
    // tournament. Which match it is becomes known only from the answer to the entry.
    const auto found = Run(restarted->FindTournamentToParticipateIn("event_tournament"));
    const auto entered = Run(restarted->EnterToTournament(*found.Content()));
    EXPECT_TRUE(entered.Success());
    // Being offered a finished match again is a success without content, not an error.
    EXPECT_EQ(entered.Content(), std::nullopt);
    EXPECT_FALSE(restarted->HasMatch("event_tournament"));

    // A new match of the same tournament, and then of its next run, is entered as ever.
    for (const std::string next : {"m2", "m3"})
    {
        session->joinedMatch = next;
        // The match m2 belongs to the run that starts at 10, as m1 did, and m3 to one that starts
        // at 2000. Either way a match id not yet finished is enough to be let in.
        const std::shared_ptr<IMatch> joined = Join(Listed("t1", next == "m2" ? 10 : 2000, true));
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(joined->Id(), next);
        manager->FinishMatch(joined.get());
        // The session still names the match just finished, so each new finish has to be remembered
        // as the first one was.
        EXPECT_EQ(Join(), nullptr) << "finished in its turn";
    }
}

TEST_F(TournamentManagerTest, ALeaderboardAnswerWithoutItsListIsNoLeaderboard)
{
    const std::shared_ptr<IMatch> match = Join();
    ASSERT_NE(match, nullptr);
    // An empty body: read with its defaults, it would leave the player on no place, and a finish with no prize.
    session->board = Answered<GetMatchLeaderboardResponse>();
    Testing::ExpectError("GetLeaderboard. The answer for match 'm1' has no leaderboard");
    // Reported as a failure, so that a caller can't take the missing list for a board on which the
    // player has no place.
    EXPECT_FALSE(Run(manager->GetLeaderboard(match, 100)).Success());

    // This answer has its list, though an empty one, and that makes it a valid leaderboard.
    session->board = Board();
    const auto empty = Run(manager->GetLeaderboard(match, 100));
    ASSERT_TRUE(empty.Success());
    EXPECT_EQ((*empty.Content())->CurrentPlayer(), nullptr) << "a list without the player places the player nowhere";
}

} // namespace
} // namespace OrvelEngine::GameOn::Tournaments
