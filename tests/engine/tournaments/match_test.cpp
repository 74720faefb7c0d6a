/*
 * Checks how a match keeps its queue of unsent scores and how a leaderboard places the player
 * again, with values built in memory and no service behind them. A score leaves the queue when it
 * is sent, and is then accepted, refused or left unsure; the tests take these ways and read the
 * queue afterwards. The stored form counts too, so some cases go on with a match written to JSON
 * and read back. Logged errors are announced with ExpectError before the call that causes them.
 */
#include "engine/tournaments/match.h"
#include "platform/json/json.h"
#include "platform/json/json_mapper.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <limits>

namespace OrvelEngine::GameOn::Tournaments
{
namespace
{
using testing::ElementsAre;

// The constants fill, in order, match id, tournament id, rank, end date, then stat, an open match
// and no attributes, and last no last score, metadata or prizes.
Match Queued(std::string scoreType, std::string winType, std::vector<std::int64_t> scores)
{
    return Match("m1", "t1", 0, 0, std::move(scoreType), std::move(winType), "", true, {}, std::move(scores),
                 std::nullopt, "", std::nullopt);
}

TEST(MatchTest, MergingTheQueueSumsOrKeepsTheBestAsTheTournamentScores)
{
    struct Case
    {
        std::string scoreType;
        std::string winType;
        std::vector<std::int64_t> merged;
    };
    // Every case merges 5, 9 and 2: the sum is 16, the highest 9, the lowest 2. A cumulative type
    // sums whatever the win type says, and letter case makes no difference.
    for (const Case& test : std::vector<Case>{{"CUMULATIVE", "", {16}},
                                              {"cumulative", "HIGHEST", {16}},
                                              {"INDIVIDUAL", "HIGHEST", {9}},
                                              {"individual", "lowest", {2}}})
    {
        SCOPED_TRACE(test.scoreType + " " + test.winType);
        Match match = Queued(test.scoreType, test.winType, {5, 9, 2});
        EXPECT_TRUE(match.MergeScores());
        EXPECT_EQ(*match.ScoresToSubmit(), test.merged);
    }

    Testing::ExpectError("Match: Score type 'BEST' not implemented");
    Testing::ExpectError("Match: Win type 'MIDDLE' not implemented");
    for (Match match : {Queued("BEST", "HIGHEST", {5, 9}), Queued("INDIVIDUAL", "MIDDLE", {5, 9})})
    {
        // A type the merge doesn't know drops both scores, so they can't go out unmerged.
        EXPECT_FALSE(match.MergeScores());
        EXPECT_TRUE(match.ScoresToSubmit()->empty()) << "what is stored next sends nothing";
    }

    // A damaged save's queue may hold scores whose sum no number holds: the sum stops at the most.
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    // The first addition, most + 5, already leaves the range, and the third value must not move
    // the result off the limit.
    Match huge = Queued("CUMULATIVE", "", {most, 5, most});
    EXPECT_TRUE(huge.MergeScores());
    EXPECT_THAT(*huge.ScoresToSubmit(), ElementsAre(most));

    // A single score needs no rule, so even the unknown type BEST passes without an error. With
    // nothing queued the answer is false.
    Match single = Queued("BEST", "", {4});
    EXPECT_TRUE(single.MergeScores());
    EXPECT_FALSE(Queued("CUMULATIVE", "", {}).MergeScores());
    EXPECT_FALSE(Match().MergeScores());

    Match sent = Queued("CUMULATIVE", "", {7, 3, 7});
    // Only the first equal entry is taken out, so the 7 queued later still waits.
    sent.ScoreSent(7);
    EXPECT_THAT(*sent.ScoresToSubmit(), ElementsAre(3, 7));
    EXPECT_EQ(sent.LastScore(), 7);
    // SetRank tells whether the rank changed: from 0 to 4 it does, from 4 to 4 it doesn't.
    EXPECT_TRUE(sent.SetRank(4));
    EXPECT_FALSE(sent.SetRank(4));
}

TEST(MatchTest, AValueWhoseAnswerWasLostGoesBackOnlyForWhatTheServiceLacks)
{
    struct Case
    {
        std::string scoreType;
        std::string winType;
        // The score the service was known to hold before 20 was sent; unset when no answer told
        // it.
        std::optional<std::int64_t> held;
        std::optional<std::int64_t> lastScore;
        std::optional<std::int64_t> service;
        // The queue expected after settling; what the service lacks goes in front of the waiting
        // 4.
        std::vector<std::int64_t> queue;
    };
    // 20 was on its way; 4 waits behind it.
    for (const Case& test : std::vector<Case>{
             {"CUMULATIVE", "HIGHEST", 50, 7, 70, {4}},                      // counted
             {"CUMULATIVE", "HIGHEST", 50, 7, 50, {20, 4}},                  // not counted
             {"CUMULATIVE", "HIGHEST", 50, 7, 60, {10, 4}},                  // counted in part
             {"CUMULATIVE", "HIGHEST", std::nullopt, std::nullopt, 20, {4}}, // the match's first score
             {"CUMULATIVE", "HIGHEST", std::nullopt, 7, 27, {20, 4}},        // no answer kept before: sent again
             {"CUMULATIVE", "HIGHEST", 50, 7, std::nullopt, {20, 4}},        // no score on the service
             {"CUMULATIVE", "HIGHEST", 50, 7, std::numeric_limits<std::int64_t>::min(), {20, 4}}, // a broken one
             {"INDIVIDUAL", "HIGHEST", 50, 7, 50, {4}},
             {"INDIVIDUAL", "HIGHEST", 10, 7, 10, {20, 4}},
             {"INDIVIDUAL", "LOWEST", 30, 7, 20, {4}},
             {"INDIVIDUAL", "LOWEST", 10, 7, std::nullopt, {20, 4}},
         })
    {
        SCOPED_TRACE(test.scoreType + " " + test.winType + " " + std::to_string(test.service.value_or(-1)));
        Match match("m1", "t1", 0, 0, test.scoreType, test.winType, "", true, {}, std::vector<std::int64_t>{20, 4},
                    test.lastScore, "", std::nullopt);
        // Unset is not the same as zero. With no last score either, the match starts from nothing
        // and a service total of 20 covers the 20; after a last score of 7 the starting total is
        // unknown, so all of 20 goes again.
        if (test.held)
        {
            match.SetHeldScore(test.held, 0);
        }
        match.ScoreSending(20);
        EXPECT_THAT(*match.ScoresToSubmit(), ElementsAre(4));
        // Stored so, and read back as after an end of the process.
        Match read;
        ASSERT_TRUE(FillFromJsonText(ToJsonText(match), read));
        // The value on its way is part of the stored text, so it isn't lost when the process ends
        // before the answer.
        EXPECT_EQ(read.UnsureScore(), 20);
        // For a cumulative match the growth of the total is what was counted: 60 - 50 = 10, so the
        // other 10 of the 20 go back. For an individual one the service's value is compared with
        // 20: under HIGHEST, 50 makes it needless and 10 doesn't.
        read.SettleUnsureScore(test.service);
        EXPECT_EQ(*read.ScoresToSubmit(), test.queue);
        EXPECT_EQ(read.UnsureScore(), std::nullopt);
        // An answer without a score leaves the held one standing.
        EXPECT_EQ(read.HeldScore(), test.service ? test.service : test.held);
    }

    // A plain refusal puts it back; an accepted one leaves the queue's equal value alone.
    Match match = Queued("CUMULATIVE", "HIGHEST", {7, 3, 7});
    match.ScoreSending(7);
    // The refused value returns to the front; at the end the queue would read 3, 7, 7.
    match.ScoreRefused();
    EXPECT_THAT(*match.ScoresToSubmit(), ElementsAre(7, 3, 7));
    match.ScoreSending(7);
    // With a value on its way, ScoreSent settles that one. Taking a 7 from the queue as well would
    // leave only 3.
    match.ScoreSent(7);
    EXPECT_THAT(*match.ScoresToSubmit(), ElementsAre(3, 7));
    EXPECT_EQ(match.LastScore(), 7);
}

TEST(MatchTest, TheStoredMatchLeavesDefaultsOutAndReadsIntoAnExistingOne)
{
    Match fresh;
    EXPECT_EQ(ToJsonText(fresh), "{}");

    Match match("m1", "t1", 3, 1700000000000, "CUMULATIVE", "HIGHEST", "", false, {{"event_type", "event_tournament"}},
                std::vector<std::int64_t>{}, 0, "bWV0YQ==", std::vector<Models::PrizeBundle>{{"n_rwrd?gold=5", 1, 1}});
    const std::string text = ToJsonText(match);
    // An entry flag of false is the default and is left out. The empty queue and the last score of
    // 0 are written, since a set value differs from none.
    EXPECT_EQ(text, R"({"id":"m1","tid":"t1","rank":3,"dateEnd":1700000000000,"scoreType":"CUMULATIVE",)"
                    R"("winType":"HIGHEST","attributes":{"event_type":"event_tournament"},"scoresToSubmit":[],)"
                    R"("lastScore":0,"metadata":"bWV0YQ==","prizes":[{"imageUrl":"n_rwrd?gold=5","rankFrom":1,)"
                    R"("rankTo":1}]})");

    // Starts with other values on purpose: keys in the text replace them, so the queued 9 is gone
    // after the read.
    Match read = Queued("INDIVIDUAL", "LOWEST", {9});
    ASSERT_TRUE(FillFromJsonText(text, read));
    EXPECT_TRUE(read.CanEnter()) << "no key leaves the value as it was";
    // Only a fresh match gives back exactly what was stored, because absent keys then mean the
    // defaults.
    Match again;
    ASSERT_TRUE(FillFromJsonText(text, again));
    EXPECT_FALSE(again.CanEnter());
    EXPECT_EQ(read.Stat(), "");
    EXPECT_EQ(read.ScoreType(), "CUMULATIVE");
    EXPECT_TRUE(read.ScoresToSubmit()->empty());
    EXPECT_EQ(read.Attributes().at("event_type"), "event_tournament");
    EXPECT_EQ(read.Prizes()->at(0).imageUrl, "n_rwrd?gold=5");

    // A tournament without prizes has none, not an empty list; a match made from it takes its values.
    Models::Tournament listed;
    listed.tournamentId = "t2";
    listed.dateEnd = 99;
    listed.scoreType = "CUMULATIVE";
    listed.leaderboardStat = "points";
    listed.prizeBundles.emplace();
    const Tournament tournament("event_boardgame", listed);
    EXPECT_EQ(tournament.Prizes(), std::nullopt);
    Match entered;
    entered.Initialize("m2", "", tournament, {{"event_type", "event_boardgame"}});
    EXPECT_TRUE(entered.CanEnter());
    EXPECT_EQ(entered.TournamentId(), "t2");
    EXPECT_EQ(entered.Stat(), "points");
    EXPECT_EQ(entered.DateEnd(), 99);
    // Details with nothing set close the match, so a caller has to make sure that an answer is
    // about this match before passing it on.
    Models::GetMatchDetailsResponse closed;
    entered.Update(closed);
    EXPECT_FALSE(entered.CanEnter());
}

// Ranks follow the order given, from 1, so scores are passed best first. The player is an index
// into them, and -1 marks no row.
Models::GetMatchLeaderboardResponse Board(const std::vector<std::int64_t>& scores, int player)
{
    Models::GetMatchLeaderboardResponse response;
    response.leaderboard.emplace();
    for (std::size_t i = 0; i < scores.size(); ++i)
    {
        response.leaderboard->push_back(Models::MatchLeaderboardItem{"p" + std::to_string(i),
                                                                     static_cast<int>(i) == player, std::nullopt,
                                                                     static_cast<std::int32_t>(i + 1), scores[i]});
    }
    return response;
}

std::vector<std::pair<std::int32_t, std::int64_t>> Rows(const Leaderboard& board)
{
    std::vector<std::pair<std::int32_t, std::int64_t>> rows;
    for (const ILeaderboardItem* item : board.Items())
    {
        rows.emplace_back(item->Rank(), item->Score());
    }
    return rows;
}

TEST(MatchTest, ALocalLeaderboardPlacesThePlayerAnewAfterAScore)
{
    using Row = std::pair<std::int32_t, std::int64_t>;
    // The player starts at 0, so the posted value is the new score: 50 only ties and stays third,
    // 51 passes one row, 101 passes both.
    for (const auto& [score, rank] : {std::pair{50, 3}, std::pair{51, 2}, std::pair{101, 1}})
    {
        Leaderboard board(Board({100, 50, 0}, 2), nullptr);
        board.PostScore(score, true);
        EXPECT_EQ(board.CurrentPlayer()->Rank(), rank) << score;
        EXPECT_EQ(board.Items()[rank - 1], board.CurrentPlayer());
    }
    Leaderboard added(Board({100, 50, 10}, 2), nullptr);
    // With false the points are added: 10 + 45 = 55, which passes 50.
    added.PostScore(45, false);
    EXPECT_THAT(Rows(added), ElementsAre(Row{1, 100}, Row{2, 55}, Row{3, 50}));
    // A score at the top of the range, as a broken service may send it, stays there rather than wrapping round.
    Leaderboard top(Board({100, std::numeric_limits<std::int64_t>::max()}, 1), nullptr);
    top.PostScore(45, false);
    EXPECT_THAT(Rows(top), ElementsAre(Row{1, std::numeric_limits<std::int64_t>::max()}, Row{2, 100}));

    // Without the player the new row goes below every equal score.
    Leaderboard board(Board({100, 50, 50, 10}, -1), [] { return std::string("Ann"); });
    EXPECT_EQ(board.CurrentPlayer(), nullptr);
    // The old 50s keep ranks 2 and 3, the new row gets 4, and 10 moves down to 5.
    board.PostScore(50, false);
    EXPECT_THAT(Rows(board), ElementsAre(Row{1, 100}, Row{2, 50}, Row{3, 50}, Row{4, 50}, Row{5, 10}));
    EXPECT_EQ(board.CurrentPlayer()->PlayerName(), "Ann");
    EXPECT_EQ(board.CurrentPlayer()->Rank(), 4);
    EXPECT_EQ(board.CurrentPlayer()->PlayerId(), std::nullopt);

    // An answer without a list gives an empty board here, and posting works without a name
    // callback.
    Leaderboard empty(Models::GetMatchLeaderboardResponse{}, nullptr);
    EXPECT_TRUE(empty.Items().empty());
    empty.PostScore(7, false);
    EXPECT_EQ(empty.CurrentPlayer()->Rank(), 1);
}

} // namespace
} // namespace OrvelEngine::GameOn::Tournaments
