// Tournaments and matches in the tournament service: the live and upcoming tournaments listed, a tournament entered
// for the player's one match in it, and the player's matches listed, shown and entered again.
#include "tools/services/crypto.h"
#include "tools/services/tournaments.h"

#include <algorithm>
#include <cstring>

namespace Services::Tournaments
{

namespace
{

// Describes a tournament for the list. "leaderboardStat" and "prizeBundles" are left out when the
// settings have none, and "canEnter" depends on the `now` passed in, which should be the one the
// tournament was chosen with.
nlohmann::json TournamentJson(const Tournament& tournament, std::int64_t now)
{
    nlohmann::json json = {{"tournamentId", tournament.id},
                           {"title", tournament.settings.title},
                           {"dateStart", tournament.start},
                           {"dateEnd", tournament.end},
                           {"matchesPerPlayer", 1},
                           {"playerAttemptsPerMatch", attemptsPerMatch},
                           {"playersPerMatch", tournament.settings.players},
                           {"canEnter", tournament.IsLive(now)},
                           {"participantType", "INDIVIDUAL"},
                           {"scoreType", tournament.settings.scoreType},
                           {"winType", tournament.settings.winType}};
    if (!tournament.settings.stat.empty())
    {
        json["leaderboardStat"] = tournament.settings.stat;
    }
    if (!tournament.settings.prizes.empty())
    {
        json["prizeBundles"] = tournament.settings.prizes;
    }
    return json;
}

// Describes one of the player's matches for the list. The prizes passed in are those awarded to
// the player for this match, while "prizeBundles" shows what the tournament offers, even when that
// is empty.
nlohmann::json MatchJson(const Match& match, const Tournament& tournament, const std::vector<Prize>& prizes,
                         std::int64_t now)
{
    nlohmann::json json = {{"attemptsRemaining", attemptsPerMatch},
                           {"canEnter", tournament.IsLive(now)},
                           {"dateEnd", tournament.end},
                           {"dateStart", tournament.start},
                           {"matchId", match.id},
                           {"matchesPerPlayer", 1},
                           {"playerAttemptsPerMatch", attemptsPerMatch},
                           {"playersPerMatch", tournament.settings.players},
                           {"prizeBundles", tournament.settings.prizes},
                           {"title", tournament.settings.title},
                           {"tournamentId", tournament.id},
                           {"tournamentState", tournament.IsLive(now) ? "LIVE" : "CLOSED"}};
    // all_of is true for an empty list, so without this test a match that won nothing would be
    // shown as claimed. With two prizes, one of them still unclaimed, the status is "UNCLAIMED".
    if (!prizes.empty())
    {
        bool claimed = std::all_of(prizes.begin(), prizes.end(), [](const Prize& p) { return p.status == "CLAIMED"; });
        json["prizeBundleClaimStatus"] = claimed ? "CLAIMED" : "UNCLAIMED";
    }
    return json;
}

/// What entering a tournament or its match again answers: the match, and the tournament's waypoints where it has any.
nlohmann::json EntryJson(const std::string& match, const Tournament& tournament)
{
    nlohmann::json answer = {
        {"attemptsRemaining", attemptsPerMatch}, {"matchId", match}, {"tournamentId", tournament.id}};
    if (!tournament.settings.metadata.empty())
    {
        answer["metadata"] = tournament.settings.metadata;
    }
    return answer;
}

/// Whether a match passes a "filterBy" of the match list.
bool Passes(const std::string& filter, const Tournament& tournament, const std::vector<Prize>& prizes, std::int64_t now)
{
    // True when at least one awarded prize has the status; always false for a match without
    // prizes.
    auto any = [&prizes](const char* status) {
        return std::any_of(prizes.begin(), prizes.end(), [status](const Prize& p) { return p.status == status; });
    };
    if (filter.empty() || filter == "all")
    {
        return true;
    }
    if (filter == "live")
    {
        return tournament.IsLive(now);
    }
    // Both names get the same answer, as no separate status for fulfilled prizes is looked at
    // here.
    if (filter == "claimed-prizes" || filter == "fulfilled-prizes")
    {
        return any("CLAIMED");
    }
    if (filter == "unclaimed-prizes")
    {
        return any("UNCLAIMED");
    }
    if (filter == "prizes-won")
    {
        return !prizes.empty();
    }
    // A live tournament has not settled its places yet, so a match without prizes counts as
    // unsuccessful only when the tournament is no longer live.
    if (filter == "no-prizes-won")
    {
        return !tournament.IsLive(now) && prizes.empty();
    }
    // Nothing ever waits: ListMatches awards the prizes of an ended tournament before it asks this
    // filter.
    if (filter == "awaiting-process")
    {
        return false;
    }
    Fail(400, badInput, "Unknown \"filterBy\"");
}

/// The live or upcoming tournaments of the event type asked for.
void ListTournaments(Server& server, const httplib::Request& request, httplib::Response& response,
                     Transaction& transaction)
{
    // The caller is not kept, because the list does not depend on who asks.
    Session(server, request, transaction);
    // A missing parameter means "live", but one that is present and empty is refused below.
    const std::string filter = request.has_param("filterBy") ? request.get_param_value("filterBy") : "live";
    if (filter != "live" && filter != "upcoming")
    {
        Fail(400, badInput, "\"filterBy\" must be live or upcoming");
    }
    std::optional<int> limit = Count(request, "limit", 1, 100);
    // Both event types are listed unless the attributes name one. The order counts when the limit
    // is 1: the merge event then comes first and the board event is dropped.
    std::vector<std::string> types = {std::string(mergeEvent), std::string(boardEvent)};
    if (request.has_param("playerAttributes"))
    {
        // With exceptions turned off, text that is not JSON gives a discarded value, which is not
        // an object and so gets the same 400 as an array or a number.
        nlohmann::json attributes = nlohmann::json::parse(request.get_param_value("playerAttributes"), nullptr, false);
        if (!attributes.is_object())
        {
            Fail(400, badInput, "\"playerAttributes\" must be a JSON object");
        }
        // Attributes that name no type leave both types in place.
        if (std::string type = EventTypeOf(attributes); !type.empty())
        {
            types = {type};
        }
    }
    const std::int64_t now = server.NowMs();
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& type : types)
    {
        // A type from the attributes that is not an event type is passed over rather than refused,
        // so the request ends in the empty answer below.
        if (!IsEventType(type))
        {
            continue;
        }
        // Called before the lookups, with the same `now`, so that they see whatever it writes.
        KeepSchedule(transaction, type, now);
        std::optional<Tournament> found =
            filter == "live" ? Live(transaction, type, now) : Upcoming(transaction, type, now);
        // Each type adds at most one tournament, so the list has no more than two entries.
        if (found && (!limit || list.size() < static_cast<std::size_t>(*limit)))
        {
            list.push_back(TournamentJson(*found, now));
        }
    }
    // Having nothing to list is a success without a body, not an empty array.
    if (list.empty())
    {
        response.status = 204;
        return;
    }
    Answer(response, {{"tournaments", list}});
}

/// The player's match in the live tournament, the same one each time.
void EnterTournament(Server& server, const httplib::Request& request, httplib::Response& response,
                     Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    Body(request);
    // The id is the path segment captured by the route's pattern.
    std::optional<Tournament> tournament = FindTournament(transaction, request.matches[1]);
    if (!tournament)
    {
        Fail(404, notFound, "No such tournament");
    }
    const std::int64_t now = server.NowMs();
    // The start belongs to the tournament and the end does not: with a start of 1000 and an end of
    // 2000, entering works from 1000 to 1999.
    if (now < tournament->start)
    {
        Fail(400, notStarted, "The tournament has not begun");
    }
    if (now >= tournament->end)
    {
        Fail(400, matchEnded, "The tournament has ended");
    }
    // Entering again gives the same match.
    Statement find = transaction.Prepare("SELECT id FROM gameon_matches WHERE tournament = ? AND player = ?");
    find.Bind(1, tournament->id).Bind(2, caller.id);
    std::string match;
    // A row found here keeps its id and its seed. The bots are drawn from that seed, so a new one
    // on each entry would change the player's opponents.
    if (find.Step())
    {
        match = find.Text(0);
    }
    else
    {
        match = RandomId();
        // The random bytes are copied into the number, since a string's buffer should not be read
        // through an integer pointer. The insert clears the top bit, so the stored seed is never
        // negative: if all bits were set, -1 would become 9223372036854775807.
        std::int64_t seed = 0;
        const std::string bytes = RandomBytes(sizeof(seed));
        std::memcpy(&seed, bytes.data(), sizeof(seed));
        // The time of entry goes in as score_ms as well as created_ms, while no score is set.
        // ShowMatch gives the score's date only together with a score, so this first value is not
        // shown there as one.
        transaction
            .Prepare("INSERT INTO gameon_matches (id, tournament, player, seed, score_ms, created_ms) VALUES "
                     "(?, ?, ?, ?, ?, ?)")
            .Bind(1, match)
            .Bind(2, tournament->id)
            .Bind(3, caller.id)
            .Bind(4, static_cast<std::int64_t>(seed & 0x7fffffffffffffffLL))
            .Bind(5, now)
            .Bind(6, now)
            .Run();
    }
    Answer(response, EntryJson(match, *tournament));
}

/// The player's matches, filtered by the client's match states.
void ListMatches(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    const std::string filter = request.get_param_value("filterBy");
    std::optional<int> limit = Count(request, "limit", 1, 100);
    // Stays empty when the attributes are missing or name no type, and then matches of every type
    // are listed.
    std::string type;
    if (request.has_param("playerAttributes"))
    {
        type = EventTypeOf(nlohmann::json::parse(request.get_param_value("playerAttributes"), nullptr, false));
    }
    const std::int64_t now = server.NowMs();
    std::vector<Match> matches;
    {
        // The rows are read into memory first, and the block ends the statement before the loop
        // below runs its own queries and awards prizes through the same transaction. Newest
        // matches come first, so a limit keeps the latest.
        Statement find = transaction.Prepare(std::string(matchColumns) + "WHERE player = ? ORDER BY created_ms DESC");
        find.Bind(1, caller.id);
        while (find.Step())
        {
            matches.push_back(ReadMatch(find));
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (Match& match : matches)
    {
        std::optional<Tournament> tournament = FindTournament(transaction, match.tournament);
        // A match whose tournament is not found is left out, since its dates, title and state all
        // come from the tournament.
        if (!tournament || (!type.empty() && tournament->type != type))
        {
            continue;
        }
        // Must come before PrizesOf: a prize awarded by this very request then counts in the
        // filter and shows in the answer.
        AwardWhenEnded(server, transaction, match, *tournament, caller, now);
        std::vector<Prize> prizes = PrizesOf(transaction, caller, match.id);
        // The limit counts matches that pass the filter, not matches read. With a limit of 2 and
        // five matches, the loop still visits all five, so prizes of older matches are awarded
        // even when those matches are not listed.
        if (Passes(filter, *tournament, prizes, now) && (!limit || list.size() < static_cast<std::size_t>(*limit)))
        {
            list.push_back(MatchJson(match, *tournament, prizes, now));
        }
    }
    // "playerMatches" is always sent as an empty array.
    Answer(response, {{"matches", list}, {"playerMatches", nlohmann::json::array()}});
}

/// One match; once its tournament has ended, the prize of the final place is awarded here, once.
void ShowMatch(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    // The match is looked up with the caller as well as the id from the path. Both parts of the
    // result are used below: the match for its id and score, the tournament for its dates and
    // settings.
    auto [match, tournament] = OwnMatch(transaction, caller, request.matches[1]);
    const std::int64_t now = server.NowMs();
    // As in the list, awarding comes before reading the prizes, so the first look after the end
    // already shows them.
    AwardWhenEnded(server, transaction, match, tournament, caller, now);
    nlohmann::json awarded = nlohmann::json::array();
    for (const Prize& prize : PrizesOf(transaction, caller, match.id))
    {
        awarded.push_back(AwardedJson(prize));
    }
    nlohmann::json details = {{"dateEnd", tournament.end},
                              {"dateStart", tournament.start},
                              {"playerAttemptsPerMatch", attemptsPerMatch},
                              {"playersPerMatch", tournament.settings.players},
                              {"title", tournament.settings.title},
                              {"tournamentId", tournament.id},
                              {"tournamentState", tournament.IsLive(now) ? "LIVE" : "CLOSED"}};
    // Left out when the tournament offers no prizes, as in the tournament list but unlike the
    // match list.
    if (!tournament.settings.prizes.empty())
    {
        details["prizeBundles"] = tournament.settings.prizes;
    }
    nlohmann::json answer = {{"canEnter", tournament.IsLive(now)},
                             {"attemptsRemaining", attemptsPerMatch},
                             {"awardedPrizes", awarded},
                             {"matchId", match.id},
                             {"tournamentDetails", details}};
    // A player who has entered but not scored has no score, and then both members are missing
    // rather than zero.
    if (match.score)
    {
        answer["lastScore"] = *match.score;
        answer["lastScoreDate"] = match.scoreMs;
    }
    Answer(response, answer);
}

/// Enters a match again, until it ends.
void EnterMatch(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    Body(request);
    auto [match, tournament] = OwnMatch(transaction, caller, request.matches[1]);
    // The start needs no check, because EnterTournament makes no match before it. The end is
    // exclusive, as it is there.
    if (server.NowMs() >= tournament.end)
    {
        Fail(400, matchEnded, "The match has ended");
    }
    // Nothing is stored for entering again; the answer has the same form as the first entry's.
    Answer(response, EntryJson(match.id, tournament));
}

} // namespace

// Ties the handlers above to their paths. Each "([^/]+)" takes exactly one non-empty path segment
// and reaches the handler as request.matches[1], so a new pattern must keep the id as its first
// group.
void AddMatchRoutes(Server& server)
{
    Route(server, "GET", "/v1/tournaments", Bound(server, &ListTournaments));
    Route(server, "POST", R"(/v1/tournaments/([^/]+)/enter)", Bound(server, &EnterTournament));
    Route(server, "GET", "/v1/matches", Bound(server, &ListMatches));
    Route(server, "GET", R"(/v1/matches/([^/]+))", Bound(server, &ShowMatch));
    Route(server, "POST", R"(/v1/matches/([^/]+)/enter)", Bound(server, &EnterMatch));
}

} // namespace Services::Tournaments
