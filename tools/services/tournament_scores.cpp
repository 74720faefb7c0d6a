// Scores and places in the tournament service: the scores sent to a match, and its leaderboard of the player among
// the bots.
#include "tools/services/tournaments.h"

#include <algorithm>

namespace Services::Tournaments
{

namespace
{

// The position counts from 0 in the sorted rows, so the first row answers rank 1. A row without a
// name omits "playerName" instead of answering null.
nlohmann::json StandingJson(const Standing& row, std::size_t position)
{
    nlohmann::json json = {{"externalPlayerId", row.externalId},
                           {"isCurrentPlayer", row.isPlayer},
                           {"rank", position + 1},
                           {"score", row.score}};
    if (row.name)
    {
        json["playerName"] = *row.name;
    }
    return json;
}

/// One score sent to a match: the plain "score", or the value of the tournament's stat (0 without "value").
std::int64_t SentScore(const Tournament& tournament, const nlohmann::json& body)
{
    std::optional<nlohmann::json> value;
    if (tournament.settings.stat.empty())
    {
        if (!body.contains("score"))
        {
            Fail(400, badInput, "\"score\" is needed");
        }
        value = body["score"];
    }
    else
    {
        if (body.contains("stats") && body["stats"].is_array())
        {
            for (const nlohmann::json& stat : body["stats"])
            {
                if (stat.is_object() && stat.value("name", "") == tournament.settings.stat)
                {
                    // The loop does not stop here, so of several entries with this name the last
                    // counts: 5 and then 9 give 9.
                    value = stat.contains("value") ? stat["value"] : nlohmann::json(0);
                }
            }
        }
        if (!value)
        {
            Fail(400, badInput, "The stat \"" + tournament.settings.stat + "\" is needed");
        }
    }
    // The type is tested first, because get would cut 12.5 to 12; a float such as 12.0 is refused
    // too. An unsigned number too big for int64 turns negative in get and fails the lower limit.
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > highestScore)
    {
        Fail(400, badInput, "A score must be a whole number from 0 to 1e9");
    }
    return value->get<std::int64_t>();
}

/// A score or a stat for the player's match.
void SubmitScore(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    nlohmann::json body = Body(request);
    auto [match, tournament] = OwnMatch(transaction, caller, request.matches[1]);
    const std::int64_t now = server.NowMs();
    if (now >= tournament.end)
    {
        Fail(400, matchEnded, "The match has ended");
    }
    const std::int64_t sent = SentScore(tournament, body);
    std::int64_t score = sent;
    // With 40 stored and 25 sent, a cumulative match goes to 65. Otherwise the better score stays:
    // 25 when the lowest wins, 40 when the highest does. A first score stands as sent.
    if (match.score && tournament.Cumulative())
    {
        score = *match.score + sent;
    }
    else if (match.score)
    {
        score = tournament.Lowest() ? std::min(*match.score, sent) : std::max(*match.score, sent);
    }
    // An unchanged score keeps its old time, which Standings uses to break ties, so sending a
    // worse or equal score does not cost a place. A first score is written even when it is 0.
    if (!match.score || score != *match.score)
    {
        transaction.Prepare("UPDATE gameon_matches SET score = ?, score_ms = ? WHERE id = ?")
            .Bind(1, score)
            .Bind(2, now)
            .Bind(3, match.id)
            .Run();
    }
    Answer(response, {{"score", score}});
}

/// A match's leaderboard, with the player and their neighbours.
void ShowMatchLeaderboard(Server& server, const httplib::Request& request, httplib::Response& response,
                          Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    auto [match, tournament] = OwnMatch(transaction, caller, request.matches[1]);
    const std::size_t limit = static_cast<std::size_t>(Count(request, "limit", 1, 100).value_or(10));
    std::optional<int> neighbours = Count(request, "currentPlayerNeighbors", 0, 100);
    std::vector<Standing> rows = Standings(server, tournament, match, caller, server.NowMs());
    nlohmann::json top = nlohmann::json::array();
    for (std::size_t i = 0; i < std::min(limit, rows.size()); ++i)
    {
        top.push_back(StandingJson(rows[i], i));
    }
    // Standings always puts in a player row, so rows[own] exists even when the place lies beyond
    // the limit.
    const std::size_t own = static_cast<std::size_t>(
        std::find_if(rows.begin(), rows.end(), [](const Standing& row) { return row.isPlayer; }) - rows.begin());
    nlohmann::json answer = {{"leaderboard", top}, {"currentPlayer", StandingJson(rows[own], own)}};
    if (neighbours)
    {
        nlohmann::json near = nlohmann::json::array();
        // The indexes are unsigned, so a plain subtraction would wrap around near the top. With
        // own 2 and 5 neighbours the list starts at 0 and runs to index 7, or to the last row if
        // that comes first.
        const std::size_t first = own > static_cast<std::size_t>(*neighbours) ? own - *neighbours : 0;
        for (std::size_t i = first; i < rows.size() && i <= own + *neighbours; ++i)
        {
            near.push_back(StandingJson(rows[i], i));
        }
        answer["neighbors"] = near;
    }
    if (!tournament.settings.stat.empty())
    {
        answer["leaderboardStat"] = tournament.settings.stat;
    }
    Answer(response, answer);
}

} // namespace

// Builds the board anew at each call from the match and the bots; nothing of it is stored. The
// time is handed on to Bot: ShowMatchLeaderboard gives the present, AwardWhenEnded the
// tournament's end to get the final board.
std::vector<Standing> Standings(const Server& server, const Tournament& tournament, const Match& match,
                                const Caller& player, std::int64_t now)
{
    std::vector<Standing> rows;
    rows.reserve(static_cast<std::size_t>(tournament.settings.players));
    rows.push_back(Standing{player.externalId, player.name, match.score.value_or(0),
                            match.score ? match.scoreMs : match.createdMs, true});
    // Starts at 1 because the player takes one of the places: 20 players mean 19 bots, and 1 means
    // none.
    for (int i = 1; i < tournament.settings.players; ++i)
    {
        rows.push_back(Bot(server, tournament, match, i, now));
    }
    const bool lowest = tournament.Lowest();
    // The earlier time wins a tie and the id decides what is left, so equal rows come out in the
    // same order at every call and places do not jump.
    std::sort(rows.begin(), rows.end(), [lowest](const Standing& a, const Standing& b) {
        if (a.score != b.score)
        {
            return lowest ? a.score < b.score : a.score > b.score;
        }
        if (a.timeMs != b.timeMs)
        {
            return a.timeMs < b.timeMs;
        }
        return a.externalId < b.externalId;
    });
    return rows;
}

void AddScoreRoutes(Server& server)
{
    Route(server, "PUT", R"(/v1/matches/([^/]+)/score)", Bound(server, &SubmitScore));
    Route(server, "GET", R"(/v1/matches/([^/]+)/leaderboard)", Bound(server, &ShowMatchLeaderboard));
}

} // namespace Services::Tournaments
