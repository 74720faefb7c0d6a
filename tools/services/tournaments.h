// What the files of the tournament service under /v1 share: its limits and error codes, a tournament, a match, a
// prize and a leaderboard's row as it keeps them, and what each of its topics offers the others.
#pragma once

#include "tools/services/server.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Services::Tournaments
{

constexpr std::int64_t hourMs = 60 * 60 * 1000;
constexpr std::int64_t dayMs = 24 * hourMs;
constexpr std::int64_t sessionLifetimeMs = dayMs;
constexpr std::int64_t highestScore = 1000000000;
constexpr std::int64_t prizeLifetimeMs = 7 * dayMs;
constexpr int attemptsPerMatch = 1000000;
constexpr std::int32_t highestRank = 2147483647;

constexpr std::string_view mergeEvent = "event_tournament";
constexpr std::string_view boardEvent = "event_boardgame";

// The service's error codes.
constexpr int badInput = 1;
constexpr int noSession = 2;
constexpr int wrongKey = 3;
constexpr int notFound = 4;
constexpr int notStarted = 221;
constexpr int matchEnded = 222;

/// An answer of the service's own error form, {"errorCode", "message"}.
struct TournamentError
{
    int status;
    int code;
    std::string message;
};

[[noreturn]] void Fail(int status, int code, std::string message);

bool IsEventType(std::string_view type);
std::int64_t RegularLength(std::string_view type);

/// The prizes of a tournament of the type, as the game's links. `variant` is "normal", or a broken form for tests:
/// "broken" leaves a gap in the ranks, "badlink" has a link that does not parse and a bundle without one, "wide"
/// reaches the highest rank there is.
nlohmann::json Prizes(std::string_view type, std::string_view variant);

/// The merge tournament's waypoints: four steps of activities, each with a loot table's name.
std::string Metadata(std::string_view type, std::string_view variant);

/// What a tournament is: how it scores and ranks, how many play a match, how fast the bots climb, its prizes.
struct TournamentSettings
{
    std::string title;
    std::string scoreType = "CUMULATIVE";
    std::string winType = "HIGHEST";
    std::string stat;
    int players = 30;
    double pace = 1;
    nlohmann::json prizes = nlohmann::json::array();
    std::string metadata;

    nlohmann::json ToJson() const
    {
        return {{"title", title},   {"score_type", scoreType}, {"win_type", winType},
                {"stat", stat},     {"players", players},      {"pace", pace},
                {"prizes", prizes}, {"metadata", metadata}};
    }

    static TournamentSettings FromJson(const nlohmann::json& json)
    {
        TournamentSettings settings;
        settings.title = json.value("title", "");
        settings.scoreType = json.value("score_type", "CUMULATIVE");
        settings.winType = json.value("win_type", "HIGHEST");
        settings.stat = json.value("stat", "");
        settings.players = json.value("players", 30);
        settings.pace = json.value("pace", 1.0);
        settings.prizes = json.value("prizes", nlohmann::json::array());
        settings.metadata = json.value("metadata", "");
        return settings;
    }

    static TournamentSettings Regular(std::string_view type)
    {
        TournamentSettings settings;
        settings.title = type == mergeEvent ? "Merge tournament" : "Board game";
        settings.stat = type == boardEvent ? "points" : "";
        settings.prizes = Prizes(type, "normal");
        settings.metadata = Metadata(type, "normal");
        return settings;
    }
};

struct Tournament
{
    std::string id;
    std::string type;
    std::int64_t start = 0;
    std::int64_t end = 0;
    TournamentSettings settings;

    bool IsLive(std::int64_t now) const { return start <= now && now < end; }
    bool Lowest() const { return settings.winType == "LOWEST"; }
    bool Cumulative() const { return settings.scoreType == "CUMULATIVE"; }
};

struct Match
{
    std::string id;
    std::string tournament;
    std::int64_t player = 0;
    std::int64_t seed = 0;
    std::optional<std::int64_t> score;
    std::int64_t scoreMs = 0;
    std::int64_t createdMs = 0;
    bool awarded = false;
};

/// The player that a request's session belongs to.
struct Caller
{
    std::int64_t id = 0;
    std::string externalId;
    std::optional<std::string> name;
};

struct Prize
{
    std::string id;
    std::string match;
    std::optional<std::string> link;
    std::string title;
    std::string status;
    std::int64_t createdMs = 0;
};

/// One row of a match's leaderboard.
struct Standing
{
    std::string externalId;
    std::optional<std::string> name;
    std::int64_t score = 0;
    std::int64_t timeMs = 0;
    bool isPlayer = false;
};

// The service's store (tournament_store.cpp).

/// Makes the service's tables where the store has none yet.
void MakeTables(Server& server);

std::optional<std::string> State(Transaction& transaction, const std::string& key);
void SetState(Transaction& transaction, const std::string& key, const std::optional<std::string>& value);
std::optional<Tournament> FindTournament(Transaction& transaction, const std::string& id);
std::optional<Tournament> Live(Transaction& transaction, std::string_view type, std::int64_t now);
std::optional<Tournament> Upcoming(Transaction& transaction, std::string_view type, std::int64_t now);
void Insert(Transaction& transaction, std::string_view type, std::int64_t start, std::int64_t end,
            const TournamentSettings& settings);
/// Keeps the schedule of one event type: a live tournament and the next one, back to back from a UTC midnight.
/// A tournament is made when it is first needed; while the type is stopped, none is.
void KeepSchedule(Transaction& transaction, std::string_view type, std::int64_t now);
/// Ends the live tournament of the type now, and drops the one that was to follow, so that the schedule makes the
/// next from now on.
void EndLive(Transaction& transaction, std::string_view type, std::int64_t now);

constexpr const char* matchColumns =
    "SELECT id, tournament, player, seed, score, score_ms, created_ms, awarded FROM gameon_matches ";
Match ReadMatch(const Statement& row);
/// The caller's match with its tournament; another player's match is as unknown as a missing one.
std::pair<Match, Tournament> OwnMatch(Transaction& transaction, const Caller& caller, const std::string& id);
std::vector<Prize> PrizesOf(Transaction& transaction, const Caller& caller, const std::string& match = {});

// The requests' parts and the routes (tournaments.cpp).

std::string Header(const httplib::Request& request, const char* name);
/// The player of the request's session: the key must be the one the session was opened with, and the session live.
Caller Session(const Server& server, const httplib::Request& request, Transaction& transaction);
nlohmann::json Body(const httplib::Request& request);
/// The event type that "playerAttributes" names; empty when it names none.
std::string EventTypeOf(const nlohmann::json& attributes);
std::optional<int> Count(const httplib::Request& request, const char* key, int lowest, int highest);
/// Adds a route whose refused requests answer in the service's error form and leave no trace in the store.
void Route(Server& server, const std::string& method, const std::string& pattern, Server::Handler handler);

// The bots of a match (tournament_bots.cpp).

/// A bot of a match at `now`. Bots begin at their own moment in the tournament's first quarter, play in steps of a
/// few minutes at their own rate, and sit out about a third of their hours.
Standing Bot(const Server& server, const Tournament& tournament, const Match& match, int index, std::int64_t now);

// Scores and places (tournament_scores.cpp).

/// The match's rows at `now`, ranked: by score, then by who got there first, then by id.
std::vector<Standing> Standings(const Server& server, const Tournament& tournament, const Match& match,
                                const Caller& player, std::int64_t now);
void AddScoreRoutes(Server& server);

// Prizes (tournament_rewards.cpp).

/// Awards the prize of the player's final place once the tournament has ended; later calls find it done.
void AwardWhenEnded(const Server& server, Transaction& transaction, Match& match, const Tournament& tournament,
                    const Caller& caller, std::int64_t now);
nlohmann::json AwardedJson(const Prize& prize);
void AddRewardRoutes(Server& server);

// Tournaments and matches (tournament_matches.cpp).

void AddMatchRoutes(Server& server);

} // namespace Services::Tournaments
