/*
 * Keeps the player's side of a match and its leaderboard. Scores wait in a queue, MergeScores
 * folds them into one, ScoreSending moves that one into a single unsure slot, and ScoreSent,
 * ScoreRefused or SettleUnsureScore empties the slot again. Beside this, the match tracks what the
 * service is believed to hold, so that after a lost answer the part the service lacks can be
 * worked out and queued again. MapJson carries the queue, the slot and the held score, so an open
 * send survives storing and loading. The leaderboard is a local copy of the service's rows,
 * reordered in place when the player scores.
 */
#include "engine/tournaments/match.h"

#include "engine/core/logger.h"
#include "platform/json/json_mapper.h"
#include "platform/math/scalar.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace OrvelEngine::GameOn::Tournaments
{

namespace
{

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The size test must come first: the three-iterator std::equal would read past the end of a
    // shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because std::toupper is undefined for a negative char.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

/// A text member that an empty text leaves out, as a null one would be. Anything but a text reads as empty.
void TextMember(JsonMapper& json, std::string_view name, std::string& value)
{
    if (!json.IsReading())
    {
        if (!value.empty())
        {
            json.Member(name, value, JsonWrite::Always);
        }
        return;
    }
    json.Custom(name,
                [&value](const Json& read) {
                    if (read.is_string())
                    {
                        value = read.get_ref<const std::string&>();
                    }
                    else
                    {
                        value.clear();
                    }
                },
                {});
}

} // namespace

Match::Match(std::string id, std::string tid, std::int32_t rank, std::int64_t dateEnd, std::string scoreType,
             std::string winType, std::string stat, bool canEnter, Models::PlayerAttributes attributes,
             std::optional<std::vector<std::int64_t>> scoresToSubmit, std::optional<std::int64_t> lastScore,
             std::string metadata, std::optional<std::vector<Models::PrizeBundle>> prizes)
    : id(std::move(id)), tournamentId(std::move(tid)), playerRank(rank), dateEnd(dateEnd),
      scoreType(std::move(scoreType)), winType(std::move(winType)), stat(std::move(stat)), canEnter(canEnter),
      attributes(std::move(attributes)), scoresToSubmit(std::move(scoresToSubmit)), lastScore(lastScore),
      metadata(std::move(metadata)), prizes(std::move(prizes))
{
}

// One body serves reading and writing, so the keys are the stored format: after a rename, values
// written under the old key are no longer found.
void Match::MapJson(JsonMapper& json)
{
    TextMember(json, "id", id);
    TextMember(json, "tid", tournamentId);
    json.Member("rank", playerRank, JsonWrite::UnlessDefault).Member("dateEnd", dateEnd, JsonWrite::UnlessDefault);
    TextMember(json, "scoreType", scoreType);
    TextMember(json, "winType", winType);
    TextMember(json, "stat", stat);
    json.Member("canEnter", canEnter, JsonWrite::UnlessDefault);
    if (!json.IsReading())
    {
        // No attributes are left out, as null would be.
        if (!attributes.empty())
        {
            json.Computed("attributes", static_cast<const std::map<std::string, std::string>&>(attributes),
                          JsonWrite::Always);
        }
    }
    else
    {
        json.Custom("attributes",
                    [this](const Json& read) {
                        std::map<std::string, std::string> map;
                        // Read as a plain map and then rebuilt, so the stored attributes replace
                        // the old ones instead of merging with them.
                        ReadJson(read, map);
                        attributes = Models::PlayerAttributes(map.begin(), map.end());
                    },
                    {});
    }
    json.Member("scoresToSubmit", scoresToSubmit, JsonWrite::UnlessNull)
        .Member("lastScore", lastScore, JsonWrite::UnlessNull);
    TextMember(json, "metadata", metadata);
    json.Member("prizes", prizes, JsonWrite::UnlessNull)
        .Member("unsure", unsureScore, JsonWrite::UnlessNull)
        .Member("held", heldScore, JsonWrite::UnlessNull);
}

// Copies the tournament's values, so later changes to the tournament don't reach the match. The
// rank and the queued, unsure, held and last scores keep what they had.
void Match::Initialize(const std::string& matchId, const std::string& matchMetadata, const ITournament& tournament,
                       const Models::PlayerAttributes& matchAttributes)
{
    id = matchId;
    tournamentId = tournament.Id();
    attributes = matchAttributes;
    metadata = matchMetadata;
    dateEnd = tournament.DateEnd();
    scoreType = tournament.ScoreType();
    winType = tournament.WinType();
    stat = tournament.Stat();
    prizes = tournament.Prizes();
    canEnter = true;
}

// Takes just the entry flag; the attempts and last score in the answer don't touch the score
// bookkeeping.
void Match::Update(const Models::GetMatchDetailsResponse& matchDetails)
{
    canEnter = matchDetails.canEnter;
}

// Equal scores are kept as separate entries, since each counts in a cumulative sum.
void Match::AddScoreToSubmit(std::int64_t score)
{
    if (!scoresToSubmit)
    {
        scoresToSubmit.emplace();
    }
    scoresToSubmit->push_back(score);
}

void Match::ScoreSent(std::int64_t score)
{
    lastScore = score;
    // ScoreSending already took this score off the queue. Going on to the search would drop a
    // separate, equal score: with 50 unsure and another 50 queued, the queued one must stay.
    if (unsureScore == score)
    {
        unsureScore.reset();
        return;
    }
    if (!scoresToSubmit)
    {
        return;
    }
    if (auto found = std::find(scoresToSubmit->begin(), scoresToSubmit->end(), score); found != scoresToSubmit->end())
    {
        scoresToSubmit->erase(found);
    }
}

// Moves one entry with this value from the queue to the unsure slot, so it can't be merged or sent
// a second time while its answer is open. There is one slot: an earlier unsure score has to be
// resolved first, or it is overwritten.
void Match::ScoreSending(std::int64_t score)
{
    if (scoresToSubmit)
    {
        if (auto found = std::find(scoresToSubmit->begin(), scoresToSubmit->end(), score);
            found != scoresToSubmit->end())
        {
            scoresToSubmit->erase(found);
        }
    }
    unsureScore = score;
}

// Puts the unsure score back at the front of the queue, where the next MergeScores folds it in
// with scores added meanwhile. Does nothing when no score is unsure.
void Match::ScoreRefused()
{
    if (!unsureScore)
    {
        return;
    }
    if (!scoresToSubmit)
    {
        scoresToSubmit.emplace();
    }
    scoresToSubmit->insert(scoresToSubmit->begin(), *unsureScore);
    unsureScore.reset();
}

// Records what the service holds after accepting a value; a score stated by the service wins over
// any calculation. Call it before ScoreSent for a match's first score: ScoreSent sets lastScore,
// and the match would then no longer count as never scored.
void Match::SetHeldScore(std::optional<std::int64_t> score, std::int64_t accepted)
{
    if (score)
    {
        heldScore = score;
        return;
    }
    // The answer, an empty body for one, left the score out: what the service holds follows from what it held and
    // the value it took. Taken as 0, a later answer that is lost would be settled against too little, and what the
    // service lacked of it would not go again. What it held is not known for a match scored before that was kept.
    const bool neverScored = !heldScore && !lastScore;
    if (!heldScore && !neverScored)
    {
        return;
    }
    if (neverScored)
    {
        // With nothing held before, the accepted value is the whole score, whatever the score
        // type.
        heldScore = accepted;
    }
    else if (SameIgnoringCase(scoreType, "CUMULATIVE"))
    {
        // For example, 100 held and 30 accepted give 130; under the highest-wins rule below the
        // result stays 100, and under lowest-wins it becomes 30.
        heldScore = Platform::SaturatingAdd(*heldScore, accepted);
    }
    else if (SameIgnoringCase(scoreType, "INDIVIDUAL") && SameIgnoringCase(winType, "HIGHEST"))
    {
        heldScore = std::max(*heldScore, accepted);
    }
    else if (SameIgnoringCase(scoreType, "INDIVIDUAL") && SameIgnoringCase(winType, "LOWEST"))
    {
        heldScore = std::min(*heldScore, accepted);
    }
    else
    {
        // For an unknown rule the held score becomes unknown rather than stale.
        heldScore.reset();
    }
}

// Decides how much of a score with a lost answer must go again, given the score the service now
// reports. Without a reported score, the whole value returns to the queue and the held score stays
// as it was.
void Match::SettleUnsureScore(std::optional<std::int64_t> serviceScore)
{
    if (!unsureScore)
    {
        return;
    }
    const std::int64_t sent = *unsureScore;
    std::int64_t lacking = sent;
    if (serviceScore && SameIgnoringCase(scoreType, "CUMULATIVE"))
    {
        // What the service held before the value left: its last answer, or nothing for a match never scored. A match
        // scored before that answer was kept cannot tell, and sends the value again.
        const std::optional<std::int64_t> before =
            heldScore ? heldScore : (lastScore ? std::nullopt : std::optional<std::int64_t>(0));
        if (before)
        {
            // Counted without wrapping: a score too far off, as a broken service may send, is far below or above.
            const std::int64_t missing = Platform::SaturatingSub(Platform::SaturatingAdd(*before, sent), *serviceScore);
            // With 100 held, 30 sent and 110 reported, 100 + 30 - 110 leaves 20 to send again. A
            // report of 130 leaves 0, and one of 90 gives 40, cut to the 30 that was sent.
            lacking = std::clamp<std::int64_t>(missing, 0, sent);
        }
    }
    else if (serviceScore && SameIgnoringCase(scoreType, "INDIVIDUAL"))
    {
        // The service keeps the best value: a value no better than it adds nothing.
        if (SameIgnoringCase(winType, "HIGHEST") && *serviceScore >= sent)
        {
            lacking = 0;
        }
        else if (SameIgnoringCase(winType, "LOWEST") && *serviceScore <= sent)
        {
            lacking = 0;
        }
    }
    if (serviceScore)
    {
        heldScore = serviceScore;
    }
    // Less lacking than was sent means the service took some of it or had no need of it, so the
    // value counts as the last score.
    if (lacking < sent)
    {
        lastScore = sent;
    }
    // ScoreRefused requeues whatever is in the slot, so the slot is first cut down to the lacking
    // part.
    unsureScore = lacking;
    if (lacking > 0)
    {
        ScoreRefused();
    }
    // Needed when nothing is lacking; after ScoreRefused the slot is already empty.
    unsureScore.reset();
}

// Overwrites all four score members, so a value absent in `stored` is cleared here too. Rank,
// texts and prizes are left alone.
void Match::ReadBackScores(const IMatch& stored)
{
    scoresToSubmit = stored.ScoresToSubmit();
    unsureScore = stored.UnsureScore();
    heldScore = stored.HeldScore();
    lastScore = stored.LastScore();
}

// Returns whether the rank changed.
bool Match::SetRank(std::int32_t rank)
{
    if (rank == playerRank)
    {
        return false;
    }
    playerRank = rank;
    return true;
}

// Folds the queue into one entry and returns true when there is a score to send. Queued 10, 20 and
// 5 become 35 when cumulative, 20 when the highest wins and 5 when the lowest wins. An unknown
// rule empties the queue and returns false.
bool Match::MergeScores()
{
    if (!scoresToSubmit || scoresToSubmit->empty())
    {
        return false;
    }
    // A lone score needs no rule, so it goes out even when the score or win type is unknown.
    if (scoresToSubmit->size() == 1)
    {
        return true;
    }
    std::vector<std::int64_t>& scores = *scoresToSubmit;
    std::int64_t merged = scores.front();
    if (SameIgnoringCase(scoreType, "CUMULATIVE"))
    {
        // Without wrapping: a damaged save's queue may hold scores whose sum no number holds.
        merged = std::accumulate(scores.begin(), scores.end(), std::int64_t{0}, Platform::SaturatingAdd);
    }
    else if (SameIgnoringCase(scoreType, "INDIVIDUAL"))
    {
        const bool highest = SameIgnoringCase(winType, "HIGHEST");
        if (!highest && !SameIgnoringCase(winType, "LOWEST"))
        {
            EngineLog.Error(SimpleClassName(typeid(*this)) + ": Win type '" + winType + "' not implemented");
            scores.clear();
            return false;
        }
        for (std::int64_t score : scores)
        {
            merged = highest ? std::max(merged, score) : std::min(merged, score);
        }
    }
    else
    {
        EngineLog.Error(SimpleClassName(typeid(*this)) + ": Score type '" + scoreType + "' not implemented");
        scores.clear();
        return false;
    }
    scores.assign(1, merged);
    return true;
}

// `type` comes from the caller, not from the answer. Absent texts become empty ones.
Tournament::Tournament(std::string type, const Models::Tournament& tournament)
    : id(tournament.tournamentId.value_or("")), type(std::move(type)), dateStart(tournament.dateStart),
      dateEnd(tournament.dateEnd), scoreType(tournament.scoreType.value_or("")),
      winType(tournament.winType.value_or("")), stat(tournament.leaderboardStat.value_or(""))
{
    // An empty list counts as no prizes, so `prizes` is either absent or has at least one bundle.
    if (tournament.prizeBundles && !tournament.prizeBundles->empty())
    {
        prizes = tournament.prizeBundles;
    }
}

LeaderboardItem::LeaderboardItem(std::optional<std::string> playerId, std::optional<std::string> playerName,
                                 std::int32_t rank, std::int64_t score)
    : playerId(std::move(playerId)), playerName(std::move(playerName)), rank(rank), score(score)
{
}

LeaderboardItem::LeaderboardItem(const Models::MatchLeaderboardItem& item)
    : LeaderboardItem(item.externalPlayerId, item.playerName, item.rank, item.score)
{
}

std::int64_t LeaderboardItem::UpdateScore(std::int64_t value, bool absoluteValue)
{
    // The service's score may be at the end of the range already.
    score = absoluteValue ? value : Platform::SaturatingAdd(score, value);
    return score;
}

// Keeps the rows in the order and with the ranks the service gave. An answer without a leaderboard
// makes an empty board that can still take a posted score.
Leaderboard::Leaderboard(const Models::GetMatchLeaderboardResponse& response,
                         std::function<std::string()> getPlayerNameFunc)
    : getPlayerNameFunc(std::move(getPlayerNameFunc))
{
    if (!response.leaderboard)
    {
        return;
    }
    for (const Models::MatchLeaderboardItem& entry : *response.leaderboard)
    {
        items.push_back(std::make_shared<LeaderboardItem>(entry));
        if (entry.isCurrentPlayer)
        {
            // Shares the row with `items`, so a score or rank changed through either shows in
            // both.
            currentPlayer = items.back();
        }
    }
}

// The pointers are borrowed from the board's rows. A list taken before PostScore may miss a new
// row or show the old order.
std::vector<ILeaderboardItem*> Leaderboard::Items() const
{
    std::vector<ILeaderboardItem*> list;
    list.reserve(items.size());
    for (const auto& item : items)
    {
        list.push_back(item.get());
    }
    return list;
}

// Relies on rows running from highest to lowest, with rank equal to index plus one. With rows 90,
// 70, 60 and the player's 40, adding 25 gives 65: the player passes 60, stops below 70 and moves
// from rank 4 to 3.
void Leaderboard::PostScore(std::int64_t score, bool absoluteValue)
{
    if (currentPlayer)
    {
        const std::int64_t newScore = currentPlayer->UpdateScore(score, absoluteValue);
        std::int32_t rank = currentPlayer->Rank();
        // The row above sits at position rank - 2; the player passes only rows that score strictly less.
        while (rank >= 2 && static_cast<std::size_t>(rank - 2) < items.size() && items[rank - 2]->Score() < newScore)
        {
            const std::size_t above = static_cast<std::size_t>(rank - 2);
            const std::size_t own = static_cast<std::size_t>(rank - 1);
            items[above]->UpdateRank(rank);
            currentPlayer->UpdateRank(rank - 1);
            // A player ranked one past the last row has no slot to swap with, so just the ranks
            // change.
            if (own < items.size())
            {
                std::swap(items[above], items[own]);
            }
            --rank;
        }
        return;
    }
    // The player has no row yet, so one is inserted below the lowest row scoring at least as much.
    // A 70 posted to 90, 70, 60 lands at index 2 with rank 3, and 60 drops to rank 4. If no row
    // scores that much, or the board is empty, the position stays 0 and the rank is 1.
    std::size_t position = 0;
    for (std::size_t i = items.size(); i > 0; --i)
    {
        if (items[i - 1]->Score() >= score)
        {
            position = i;
            break;
        }
    }
    currentPlayer = std::make_shared<LeaderboardItem>(std::nullopt, getPlayerNameFunc ? getPlayerNameFunc() : "",
                                                      static_cast<std::int32_t>(position + 1), score);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), currentPlayer);
    for (std::size_t i = position + 1; i < items.size(); ++i)
    {
        items[i]->UpdateRank(static_cast<std::int32_t>(i + 1));
    }
}

} // namespace OrvelEngine::GameOn::Tournaments
