// The tournament service under /v1: players and sessions, tournaments back to back per event type, matches of one
// player among bots, scores, leaderboards and prizes.
#include "tools/services/crypto.h"
#include "tools/services/server.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Services
{

namespace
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

constexpr std::string_view schema = R"(
CREATE TABLE IF NOT EXISTS gameon_players (
    id INTEGER PRIMARY KEY, external_id TEXT NOT NULL UNIQUE, token_hash BLOB NOT NULL UNIQUE, name TEXT,
    created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gameon_sessions (
    hash BLOB PRIMARY KEY, player INTEGER NOT NULL REFERENCES gameon_players(id), api_key TEXT NOT NULL,
    expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gameon_tournaments (
    id TEXT PRIMARY KEY, event_type TEXT NOT NULL, date_start INTEGER NOT NULL, date_end INTEGER NOT NULL,
    settings TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS gameon_tournaments_by_type ON gameon_tournaments(event_type, date_start);
CREATE TABLE IF NOT EXISTS gameon_matches (
    id TEXT PRIMARY KEY, tournament TEXT NOT NULL REFERENCES gameon_tournaments(id),
    player INTEGER NOT NULL REFERENCES gameon_players(id), seed INTEGER NOT NULL, score INTEGER,
    score_ms INTEGER NOT NULL, created_ms INTEGER NOT NULL, awarded INTEGER NOT NULL DEFAULT 0,
    UNIQUE (tournament, player));
CREATE TABLE IF NOT EXISTS gameon_prizes (
    id TEXT PRIMARY KEY, match TEXT NOT NULL REFERENCES gameon_matches(id),
    player INTEGER NOT NULL REFERENCES gameon_players(id), image_url TEXT, title TEXT NOT NULL,
    status TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS gameon_state (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

/// An answer of the service's own error form, {"errorCode", "message"}.
struct TournamentError
{
    int status;
    int code;
    std::string message;
};

[[noreturn]] void Fail(int status, int code, std::string message)
{
    throw TournamentError{status, code, std::move(message)};
}

std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

/// A number from 0 to 1 drawn from a hash.
double Unit(std::uint64_t hash)
{
    return static_cast<double>(hash >> 11) / static_cast<double>(1ULL << 53);
}

bool IsEventType(std::string_view type)
{
    return type == mergeEvent || type == boardEvent;
}

std::int64_t RegularLength(std::string_view type)
{
    return type == boardEvent ? 2 * dayMs : dayMs;
}

std::string Base64Json(const nlohmann::json& json)
{
    return Base64(json.dump());
}

nlohmann::json Bundle(std::int64_t from, std::int64_t to, std::string link)
{
    return {{"rankFrom", from}, {"rankTo", to}, {"imageUrl", std::move(link)}};
}

/// The prizes of a tournament of the type, as the game's links. `variant` is "normal", or a broken form for tests:
/// "broken" leaves a gap in the ranks, "badlink" has a link that does not parse and a bundle without one, "wide"
/// reaches the highest rank there is.
nlohmann::json Prizes(std::string_view type, std::string_view variant)
{
    nlohmann::json prizes = nlohmann::json::array();
    if (type == mergeEvent)
    {
        prizes = {Bundle(1, 1, "n_rwrd?gold=500&diamonds=20&lootboxtype=Reward1"),
                  Bundle(2, 2, "n_rwrd?gold=300&diamonds=10&lootboxtype=Reward2"),
                  Bundle(3, 3, "n_rwrd?gold=200&diamonds=5&lootboxtype=Reward3"),
                  Bundle(4, 10, "n_rwrd?gold=100&lootboxtype=Reward4"),
                  Bundle(11, 30, "n_rwrd?energy=20&lootboxtype=GiftReward")};
    }
    else
    {
        prizes = {Bundle(1, 1, "n_rwrd?diamonds=25&gold=500"), Bundle(2, 3, "n_rwrd?diamonds=10&gold=250"),
                  Bundle(4, 10, "n_rwrd?gold=100")};
    }
    if (variant == "broken")
    {
        prizes[1]["rankFrom"] = 3;
    }
    else if (variant == "badlink")
    {
        prizes[0]["imageUrl"] = "n_hello";
        prizes[1].erase("imageUrl");
    }
    else if (variant == "wide")
    {
        prizes.back()["rankTo"] = highestRank;
    }
    return prizes;
}

/// The merge tournament's waypoints: four steps of activities, each with a loot table's name.
std::string Metadata(std::string_view type, std::string_view variant)
{
    if (variant == "none" || (type != mergeEvent && variant == "normal"))
    {
        return {};
    }
    if (variant == "bad")
    {
        return "not*base64!";
    }
    return Base64Json(nlohmann::json::array({{{"p", 20}, {"r", "bronze"}},
                                             {{"p", 40}, {"r", "silver"}},
                                             {{"p", 60}, {"r", "gold"}},
                                             {{"p", 100}, {"r", "crystal"}}}));
}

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

std::optional<std::string> State(Transaction& transaction, const std::string& key)
{
    Statement read = transaction.Prepare("SELECT value FROM gameon_state WHERE key = ?");
    read.Bind(1, key);
    return read.Step() ? std::optional(read.Text(0)) : std::nullopt;
}

void SetState(Transaction& transaction, const std::string& key, const std::optional<std::string>& value)
{
    if (!value)
    {
        transaction.Prepare("DELETE FROM gameon_state WHERE key = ?").Bind(1, key).Run();
        return;
    }
    transaction.Prepare("INSERT OR REPLACE INTO gameon_state (key, value) VALUES (?, ?)")
        .Bind(1, key)
        .Bind(2, *value)
        .Run();
}

Tournament ReadTournament(const Statement& row)
{
    return Tournament{row.Text(0), row.Text(1), row.Int(2), row.Int(3),
                      TournamentSettings::FromJson(nlohmann::json::parse(row.Text(4), nullptr, false))};
}

constexpr const char* tournamentColumns =
    "SELECT id, event_type, date_start, date_end, settings FROM gameon_tournaments ";

std::optional<Tournament> FindTournament(Transaction& transaction, const std::string& id)
{
    Statement find = transaction.Prepare(std::string(tournamentColumns) + "WHERE id = ?");
    find.Bind(1, id);
    return find.Step() ? std::optional(ReadTournament(find)) : std::nullopt;
}

std::optional<Tournament> Latest(Transaction& transaction, std::string_view type)
{
    Statement find =
        transaction.Prepare(std::string(tournamentColumns) + "WHERE event_type = ? ORDER BY date_start DESC LIMIT 1");
    find.Bind(1, type);
    return find.Step() ? std::optional(ReadTournament(find)) : std::nullopt;
}

std::optional<Tournament> Live(Transaction& transaction, std::string_view type, std::int64_t now)
{
    Statement find = transaction.Prepare(std::string(tournamentColumns) +
                                         "WHERE event_type = ? AND date_start <= ? AND date_end > ? "
                                         "ORDER BY date_start DESC LIMIT 1");
    find.Bind(1, type).Bind(2, now).Bind(3, now);
    return find.Step() ? std::optional(ReadTournament(find)) : std::nullopt;
}

std::optional<Tournament> Upcoming(Transaction& transaction, std::string_view type, std::int64_t now)
{
    Statement find = transaction.Prepare(std::string(tournamentColumns) +
                                         "WHERE event_type = ? AND date_start > ? ORDER BY date_start LIMIT 1");
    find.Bind(1, type).Bind(2, now);
    return find.Step() ? std::optional(ReadTournament(find)) : std::nullopt;
}

void Insert(Transaction& transaction, std::string_view type, std::int64_t start, std::int64_t end,
            const TournamentSettings& settings)
{
    transaction
        .Prepare(
            "INSERT INTO gameon_tournaments (id, event_type, date_start, date_end, settings) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, RandomId())
        .Bind(2, type)
        .Bind(3, start)
        .Bind(4, end)
        .Bind(5, settings.ToJson().dump())
        .Run();
}

/// Keeps the schedule of one event type: a live tournament and the next one, back to back from a UTC midnight.
/// A tournament is made when it is first needed; while the type is stopped, none is.
void KeepSchedule(Transaction& transaction, std::string_view type, std::int64_t now)
{
    if (State(transaction, "stopped:" + std::string(type)))
    {
        return;
    }
    const std::int64_t length = RegularLength(type);
    std::optional<Tournament> latest = Latest(transaction, type);
    if (!latest || latest->end <= now)
    {
        // After a pause of the game the chain goes on from the last end, skipping the tournaments nobody saw.
        std::int64_t start = latest ? latest->end + (now - latest->end) / length * length : now / dayMs * dayMs;
        Insert(transaction, type, start, start + length, TournamentSettings::Regular(type));
        latest = Latest(transaction, type);
    }
    if (latest->start <= now)
    {
        Insert(transaction, type, latest->end, latest->end + length, TournamentSettings::Regular(type));
    }
}

/// Ends the live tournament of the type now, and drops the one that was to follow, so that the schedule makes the
/// next from now on.
void EndLive(Transaction& transaction, std::string_view type, std::int64_t now)
{
    transaction
        .Prepare("UPDATE gameon_tournaments SET date_end = ? WHERE event_type = ? AND date_start <= ? AND "
                 "date_end > ?")
        .Bind(1, now)
        .Bind(2, type)
        .Bind(3, now)
        .Bind(4, now)
        .Run();
    transaction
        .Prepare("DELETE FROM gameon_tournaments WHERE event_type = ? AND date_start > ? AND id NOT IN (SELECT "
                 "tournament FROM gameon_matches)")
        .Bind(1, type)
        .Bind(2, now)
        .Run();
}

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

std::string Header(const httplib::Request& request, const char* name)
{
    return request.get_header_value(name);
}

bool IsGameKey(const Server& server, const std::string& key)
{
    return !key.empty() &&
           (SameSecret(key, server.shared.tournamentSandbox) || SameSecret(key, server.shared.tournamentRelease));
}

void RequireGameKey(const Server& server, const httplib::Request& request)
{
    if (!IsGameKey(server, Header(request, "X-Api-Key")))
    {
        Fail(403, wrongKey, "X-Api-Key is not a key of this game");
    }
}

/// The player of the request's session: the key must be the one the session was opened with, and the session live.
Caller Session(const Server& server, const httplib::Request& request, Transaction& transaction)
{
    const std::string key = Header(request, "X-Api-Key");
    const std::string session = Header(request, "Session-Id");
    if (!IsGameKey(server, key) || session.empty())
    {
        Fail(401, noSession, "A session is needed");
    }
    Statement find = transaction.Prepare(
        "SELECT gameon_players.id, gameon_players.external_id, gameon_players.name, gameon_sessions.api_key, "
        "gameon_sessions.expires_ms FROM gameon_sessions JOIN gameon_players ON gameon_players.id = "
        "gameon_sessions.player WHERE gameon_sessions.hash = ?");
    find.BindBlob(1, Sha256(session));
    if (!find.Step() || !SameSecret(find.Text(3), key) || find.Int(4) <= server.NowMs())
    {
        Fail(401, noSession, "The session is unknown or has expired");
    }
    return Caller{find.Int(0), find.Text(1), find.OptionalText(2)};
}

nlohmann::json Body(const httplib::Request& request)
{
    if (request.body.empty())
    {
        return nlohmann::json::object();
    }
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object())
    {
        Fail(400, badInput, "The body must be a JSON object");
    }
    return body;
}

std::optional<std::string> Name(const nlohmann::json& body)
{
    if (!body.contains("playerName") || body["playerName"].is_null())
    {
        return std::nullopt;
    }
    if (!body["playerName"].is_string() || !IsDisplayName(body["playerName"].get<std::string>()))
    {
        Fail(400, badInput, "\"playerName\" must have 1-32 characters and no control characters");
    }
    return body["playerName"].get<std::string>();
}

/// The event type that "playerAttributes" names; empty when it names none.
std::string EventTypeOf(const nlohmann::json& attributes)
{
    if (attributes.is_object() && attributes.contains("event_type") && attributes["event_type"].is_string())
    {
        return attributes["event_type"];
    }
    return {};
}

std::optional<int> Count(const httplib::Request& request, const char* key, int lowest, int highest)
{
    if (!request.has_param(key))
    {
        return std::nullopt;
    }
    const std::string text = request.get_param_value(key);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    {
        Fail(400, badInput,
             std::string("\"") + key + "\" must be from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value;
}

Match ReadMatch(const Statement& row)
{
    Match match{row.Text(0), row.Text(1), row.Int(2), row.Int(3)};
    if (!row.IsNull(4))
    {
        match.score = row.Int(4);
    }
    match.scoreMs = row.Int(5);
    match.createdMs = row.Int(6);
    match.awarded = row.Int(7) != 0;
    return match;
}

constexpr const char* matchColumns =
    "SELECT id, tournament, player, seed, score, score_ms, created_ms, awarded FROM gameon_matches ";

/// The caller's match with its tournament; another player's match is as unknown as a missing one.
std::pair<Match, Tournament> OwnMatch(Transaction& transaction, const Caller& caller, const std::string& id)
{
    Statement find = transaction.Prepare(std::string(matchColumns) + "WHERE id = ? AND player = ?");
    find.Bind(1, id).Bind(2, caller.id);
    if (!find.Step())
    {
        Fail(404, notFound, "No such match");
    }
    Match match = ReadMatch(find);
    std::optional<Tournament> tournament = FindTournament(transaction, match.tournament);
    if (!tournament)
    {
        Fail(404, notFound, "No such match");
    }
    return {std::move(match), std::move(*tournament)};
}

/// One row of a match's leaderboard.
struct Standing
{
    std::string externalId;
    std::optional<std::string> name;
    std::int64_t score = 0;
    std::int64_t timeMs = 0;
    bool isPlayer = false;
};

/// How many points an hour of play brings a bot of the type before the tournament's pace.
double BotPointsPerHour(std::string_view type)
{
    return type == boardEvent ? 120 : 40;
}

/// A bot of a match at `now`. Bots begin at their own moment in the tournament's first quarter, play in steps of a
/// few minutes at their own rate, and sit out about a third of their hours.
Standing Bot(const Server& server, const Tournament& tournament, const Match& match, int index, std::int64_t now)
{
    const std::uint64_t hash = Mix(static_cast<std::uint64_t>(match.seed) ^ Mix(static_cast<std::uint64_t>(index)));
    Standing bot;
    char id[17];
    std::snprintf(id, sizeof(id), "%016llx", static_cast<unsigned long long>(Mix(hash)));
    bot.externalId = id;
    if (!server.bots.empty())
    {
        bot.name = server.bots[Mix(hash + 1) % server.bots.size()].name;
    }
    const std::int64_t length = tournament.end - tournament.start;
    const std::int64_t step = std::clamp<std::int64_t>(length / 288, 1000, 5 * 60 * 1000);
    const std::int64_t slot = step * 12;
    const std::int64_t begin = tournament.start + static_cast<std::int64_t>(Unit(Mix(hash + 2)) * length * 0.25);
    const std::int64_t until = std::min(now, tournament.end);
    const double rate =
        BotPointsPerHour(tournament.type) * (0.3 + 1.4 * Unit(Mix(hash + 3))) * tournament.settings.pace;
    const double perStep = rate * static_cast<double>(step) / hourMs;
    double points = 0;
    bot.timeMs = begin;
    for (std::int64_t at = begin + step; at <= until; at += step)
    {
        if (Unit(Mix(hash ^ Mix(static_cast<std::uint64_t>(at / slot)))) < 0.35)
        {
            continue;
        }
        const double before = std::floor(points);
        points += perStep * (0.5 + Unit(Mix(hash + static_cast<std::uint64_t>(at))));
        if (std::floor(points) > before)
        {
            bot.timeMs = at;
        }
    }
    bot.score = static_cast<std::int64_t>(std::floor(points));
    return bot;
}

/// The match's rows at `now`, ranked: by score, then by who got there first, then by id.
std::vector<Standing> Standings(const Server& server, const Tournament& tournament, const Match& match,
                                const Caller& player, std::int64_t now)
{
    std::vector<Standing> rows;
    rows.reserve(static_cast<std::size_t>(tournament.settings.players));
    rows.push_back(Standing{player.externalId, player.name, match.score.value_or(0),
                            match.score ? match.scoreMs : match.createdMs, true});
    for (int i = 1; i < tournament.settings.players; ++i)
    {
        rows.push_back(Bot(server, tournament, match, i, now));
    }
    const bool lowest = tournament.Lowest();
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

/// The first bundle whose ranks hold the rank, in the order of their first rank.
const nlohmann::json* PrizeFor(const Tournament& tournament, std::int64_t rank)
{
    std::vector<const nlohmann::json*> bundles;
    for (const nlohmann::json& bundle : tournament.settings.prizes)
    {
        bundles.push_back(&bundle);
    }
    std::stable_sort(bundles.begin(), bundles.end(), [](const nlohmann::json* a, const nlohmann::json* b) {
        return a->value("rankFrom", 0LL) < b->value("rankFrom", 0LL);
    });
    for (const nlohmann::json* bundle : bundles)
    {
        if (bundle->value("rankFrom", 0LL) <= rank && rank <= bundle->value("rankTo", 0LL))
        {
            return bundle;
        }
    }
    return nullptr;
}

/// Awards the prize of the player's final place once the tournament has ended; later calls find it done.
void AwardWhenEnded(const Server& server, Transaction& transaction, Match& match, const Tournament& tournament,
                    const Caller& caller, std::int64_t now)
{
    if (match.awarded || now < tournament.end)
    {
        return;
    }
    std::vector<Standing> rows = Standings(server, tournament, match, caller, tournament.end);
    auto own = std::find_if(rows.begin(), rows.end(), [](const Standing& row) { return row.isPlayer; });
    const std::int64_t rank = own - rows.begin() + 1;
    if (const nlohmann::json* bundle = PrizeFor(tournament, rank))
    {
        std::optional<std::string> link;
        if (bundle->contains("imageUrl") && (*bundle)["imageUrl"].is_string())
        {
            link = (*bundle)["imageUrl"].get<std::string>();
        }
        transaction
            .Prepare("INSERT INTO gameon_prizes (id, match, player, image_url, title, status, created_ms) VALUES (?, "
                     "?, ?, ?, ?, 'UNCLAIMED', ?)")
            .Bind(1, RandomId())
            .Bind(2, match.id)
            .Bind(3, caller.id)
            .Bind(4, link)
            .Bind(5, "Place " + std::to_string(rank))
            .Bind(6, now)
            .Run();
    }
    transaction.Prepare("UPDATE gameon_matches SET awarded = 1 WHERE id = ?").Bind(1, match.id).Run();
    match.awarded = true;
}

struct Prize
{
    std::string id;
    std::string match;
    std::optional<std::string> link;
    std::string title;
    std::string status;
    std::int64_t createdMs = 0;
};

std::vector<Prize> PrizesOf(Transaction& transaction, const Caller& caller, const std::string& match = {})
{
    Statement find = transaction.Prepare("SELECT id, match, image_url, title, status, created_ms FROM gameon_prizes "
                                         "WHERE player = ? AND (? = '' OR match = ?) ORDER BY created_ms, id");
    find.Bind(1, caller.id).Bind(2, match).Bind(3, match);
    std::vector<Prize> prizes;
    while (find.Step())
    {
        prizes.push_back(
            Prize{find.Text(0), find.Text(1), find.OptionalText(2), find.Text(3), find.Text(4), find.Int(5)});
    }
    return prizes;
}

nlohmann::json AwardedJson(const Prize& prize)
{
    nlohmann::json json = {{"awardedPrizeId", prize.id}, {"dateOfExpiration", prize.createdMs + prizeLifetimeMs},
                           {"description", prize.title}, {"prizeInfoType", "VENDOR"},
                           {"status", prize.status},     {"prizeTitle", prize.title}};
    if (prize.link)
    {
        json["imageUrl"] = *prize.link;
    }
    return json;
}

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
    if (!prizes.empty())
    {
        bool claimed = std::all_of(prizes.begin(), prizes.end(), [](const Prize& p) { return p.status == "CLAIMED"; });
        json["prizeBundleClaimStatus"] = claimed ? "CLAIMED" : "UNCLAIMED";
    }
    return json;
}

/// Whether a match passes a "filterBy" of the match list.
bool Passes(const std::string& filter, const Tournament& tournament, const std::vector<Prize>& prizes, std::int64_t now)
{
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
    if (filter == "no-prizes-won")
    {
        return !tournament.IsLive(now) && prizes.empty();
    }
    if (filter == "awaiting-process")
    {
        return false;
    }
    Fail(400, badInput, "Unknown \"filterBy\"");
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
                    value = stat.contains("value") ? stat["value"] : nlohmann::json(0);
                }
            }
        }
        if (!value)
        {
            Fail(400, badInput, "The stat \"" + tournament.settings.stat + "\" is needed");
        }
    }
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 || value->get<std::int64_t>() > highestScore)
    {
        Fail(400, badInput, "A score must be a whole number from 0 to 1e9");
    }
    return value->get<std::int64_t>();
}

void Route(Server& server, const std::string& method, const std::string& pattern, Server::Handler handler)
{
    server.Route(method, pattern,
                 [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response,
                                                Transaction& transaction) {
                     // A refused request leaves no trace in the store, though the route's transaction commits.
                     transaction.Owner().Execute("SAVEPOINT tournament");
                     try
                     {
                         handler(request, response, transaction);
                         transaction.Owner().Execute("RELEASE tournament");
                     }
                     catch (const TournamentError& error)
                     {
                         transaction.Owner().Execute("ROLLBACK TO tournament; RELEASE tournament");
                         response.headers.clear();
                         Answer(response, {{"errorCode", error.code}, {"message", error.message}}, error.status);
                     }
                     catch (...)
                     {
                         transaction.Owner().Execute("ROLLBACK TO tournament; RELEASE tournament");
                         throw;
                     }
                 });
}

} // namespace

std::optional<TournamentSwitch> ParseTournamentSwitch(const std::vector<std::string_view>& parts, std::string& error)
{
    TournamentSwitch parsed;
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        std::string_view part = parts[i];
        std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
        {
            error = "'" + std::string(part) + "' is not KEY=VALUE";
            return std::nullopt;
        }
        std::string_view key = part.substr(0, equals);
        std::string value(part.substr(equals + 1));
        double number = 0;
        auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
        bool isNumber = failure == std::errc() && end == value.data() + value.size();
        if (key == "do" && (value == "end" || value == "stop" || value == "resume" || value == "test" ||
                            value == "expire" || value == "otherkey" || value == "gamekey"))
        {
            parsed.action = value;
        }
        else if (key == "event" && IsEventType(value))
        {
            parsed.eventType = value;
        }
        else if (key == "length" && isNumber && number >= 1 && number <= 7 * 24 * 60 * 60)
        {
            parsed.lengthMs = static_cast<std::int64_t>(number * 1000);
        }
        else if (key == "players" && isNumber && number >= 1 && number <= 100 && number == std::floor(number))
        {
            parsed.players = static_cast<int>(number);
        }
        else if (key == "pace" && isNumber && number >= 0 && number <= 1e6)
        {
            parsed.pace = number;
        }
        else if (key == "score" && (value == "cumulative" || value == "individual"))
        {
            parsed.scoreType = value == "cumulative" ? "CUMULATIVE" : "INDIVIDUAL";
        }
        else if (key == "win" && (value == "highest" || value == "lowest"))
        {
            parsed.winType = value == "highest" ? "HIGHEST" : "LOWEST";
        }
        else if (key == "stat" && !value.empty() && value.size() <= 32 &&
                 std::all_of(value.begin(), value.end(),
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
        {
            parsed.stat = value == "none" ? std::string() : value;
        }
        else if (key == "prizes" && (value == "normal" || value == "broken" || value == "badlink" || value == "wide"))
        {
            parsed.prizes = value;
        }
        else if (key == "metadata" && (value == "normal" || value == "none" || value == "bad"))
        {
            parsed.metadata = value;
        }
        else
        {
            error = "'" + std::string(part) + "' does not fit a tournament switch";
            return std::nullopt;
        }
    }
    if (parsed.action.empty())
    {
        error = "tournament needs do=end|stop|resume|test|expire|otherkey|gamekey";
        return std::nullopt;
    }
    return parsed;
}

void ApplyTournamentSwitch(Server& server, const TournamentSwitch& change)
{
    Transaction transaction(server.store);
    const std::int64_t now = server.NowMs();
    std::vector<std::string> types;
    if (!change.eventType.empty())
    {
        types.push_back(change.eventType);
    }
    else if (change.action == "test")
    {
        types.emplace_back(mergeEvent);
    }
    else
    {
        types = {std::string(mergeEvent), std::string(boardEvent)};
    }
    for (const std::string& type : types)
    {
        if (change.action == "end" || change.action == "test")
        {
            SetState(transaction, "stopped:" + type, std::nullopt);
            EndLive(transaction, type, now);
        }
        else if (change.action == "stop")
        {
            EndLive(transaction, type, now);
            SetState(transaction, "stopped:" + type, "1");
        }
        else if (change.action == "resume")
        {
            SetState(transaction, "stopped:" + type, std::nullopt);
        }
        if (change.action == "test")
        {
            TournamentSettings settings = TournamentSettings::Regular(type);
            settings.title = "Test tournament";
            settings.players = change.players.value_or(settings.players);
            settings.pace = change.pace.value_or(settings.pace);
            settings.scoreType = change.scoreType.value_or(settings.scoreType);
            settings.winType = change.winType.value_or(settings.winType);
            settings.stat = change.stat.value_or(settings.stat);
            settings.prizes = Prizes(type, change.prizes.value_or("normal"));
            settings.metadata = Metadata(type, change.metadata.value_or("normal"));
            Insert(transaction, type, now, now + change.lengthMs.value_or(RegularLength(type)), settings);
        }
    }
    if (change.action == "expire")
    {
        transaction.Prepare("DELETE FROM gameon_sessions").Run();
    }
    else if (change.action == "otherkey")
    {
        SetState(transaction, "session_key", "other");
    }
    else if (change.action == "gamekey")
    {
        SetState(transaction, "session_key", std::nullopt);
    }
    transaction.Commit();
}

namespace
{

/// A new player: a token that only its digest is kept of.
void RegisterPlayer(Server& server, const httplib::Request& request, httplib::Response& response,
                    Transaction& transaction)
{
    RequireGameKey(server, request);
    const std::string token = Hex(RandomBytes(32));
    const std::string externalId = Hex(RandomBytes(8));
    transaction.Prepare("INSERT INTO gameon_players (external_id, token_hash, created_ms) VALUES (?, ?, ?)")
        .Bind(1, externalId)
        .BindBlob(2, Sha256(token))
        .Bind(3, server.NowMs())
        .Run();
    Answer(response,
           {{"playerToken", token}, {"externalPlayerId", externalId}, {"encryptedPlayerToken", Base64(Sha256(token))}});
}

/// A session for a known player token, with the game key it was opened with.
void AuthenticatePlayer(Server& server, const httplib::Request& request, httplib::Response& response,
                        Transaction& transaction)
{
    RequireGameKey(server, request);
    nlohmann::json body = Body(request);
    const std::string token = body.value("playerToken", nlohmann::json()).is_string()
                                  ? body["playerToken"].get<std::string>()
                                  : std::string();
    Statement find = transaction.Prepare("SELECT id FROM gameon_players WHERE token_hash = ?");
    find.BindBlob(1, Sha256(token));
    if (token.empty() || !find.Step())
    {
        Fail(401, noSession, "The player token is unknown");
    }
    const std::int64_t player = find.Int(0);
    if (std::optional<std::string> name = Name(body))
    {
        transaction.Prepare("UPDATE gameon_players SET name = ? WHERE id = ?").Bind(1, *name).Bind(2, player).Run();
    }
    const std::string key = Header(request, "X-Api-Key");
    const std::string session = Hex(RandomBytes(32));
    const std::int64_t expires = server.NowMs() + sessionLifetimeMs;
    transaction.Prepare("INSERT INTO gameon_sessions (hash, player, api_key, expires_ms) VALUES (?, ?, ?, ?)")
        .BindBlob(1, Sha256(session))
        .Bind(2, player)
        .Bind(3, key)
        .Bind(4, expires)
        .Run();
    std::string answeredKey = key;
    if (State(transaction, "session_key"))
    {
        // A key of another game, as a service that mixed up its projects would answer.
        answeredKey = State(transaction, "other_key").value_or("");
        if (answeredKey.empty())
        {
            answeredKey = Hex(RandomBytes(16));
            answeredKey = answeredKey.substr(0, 8) + "-" + answeredKey.substr(8, 4) + "-" + answeredKey.substr(12, 4) +
                          "-" + answeredKey.substr(16, 4) + "-" + answeredKey.substr(20);
            SetState(transaction, "other_key", answeredKey);
        }
    }
    Answer(response, {{"sessionApiKey", answeredKey}, {"sessionId", session}, {"sessionExpirationDate", expires}});
}

/// A rename is a PATCH, which travels as a POST that names it in a header.
void RenamePlayer(Server& server, const httplib::Request& request, httplib::Response& response,
                  Transaction& transaction)
{
    if (Header(request, "X-HTTP-Method-Override") != "PATCH")
    {
        Fail(405, badInput, "Only PATCH renames a player");
    }
    Caller caller = Session(server, request, transaction);
    std::optional<std::string> name = Name(Body(request));
    if (!name)
    {
        Fail(400, badInput, "\"playerName\" is needed");
    }
    transaction.Prepare("UPDATE gameon_players SET name = ? WHERE id = ?").Bind(1, *name).Bind(2, caller.id).Run();
    Answer(response, nlohmann::json::object());
}

/// The live or upcoming tournaments of the event type asked for.
void ListTournaments(Server& server, const httplib::Request& request, httplib::Response& response,
                     Transaction& transaction)
{
    Session(server, request, transaction);
    const std::string filter = request.has_param("filterBy") ? request.get_param_value("filterBy") : "live";
    if (filter != "live" && filter != "upcoming")
    {
        Fail(400, badInput, "\"filterBy\" must be live or upcoming");
    }
    std::optional<int> limit = Count(request, "limit", 1, 100);
    std::vector<std::string> types = {std::string(mergeEvent), std::string(boardEvent)};
    if (request.has_param("playerAttributes"))
    {
        nlohmann::json attributes = nlohmann::json::parse(request.get_param_value("playerAttributes"), nullptr, false);
        if (!attributes.is_object())
        {
            Fail(400, badInput, "\"playerAttributes\" must be a JSON object");
        }
        if (std::string type = EventTypeOf(attributes); !type.empty())
        {
            types = {type};
        }
    }
    const std::int64_t now = server.NowMs();
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& type : types)
    {
        if (!IsEventType(type))
        {
            continue;
        }
        KeepSchedule(transaction, type, now);
        std::optional<Tournament> found =
            filter == "live" ? Live(transaction, type, now) : Upcoming(transaction, type, now);
        if (found && (!limit || list.size() < static_cast<std::size_t>(*limit)))
        {
            list.push_back(TournamentJson(*found, now));
        }
    }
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
    std::optional<Tournament> tournament = FindTournament(transaction, request.matches[1]);
    if (!tournament)
    {
        Fail(404, notFound, "No such tournament");
    }
    const std::int64_t now = server.NowMs();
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
    if (find.Step())
    {
        match = find.Text(0);
    }
    else
    {
        match = RandomId();
        std::int64_t seed = 0;
        const std::string bytes = RandomBytes(sizeof(seed));
        std::memcpy(&seed, bytes.data(), sizeof(seed));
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
    nlohmann::json answer = {
        {"attemptsRemaining", attemptsPerMatch}, {"matchId", match}, {"tournamentId", tournament->id}};
    if (!tournament->settings.metadata.empty())
    {
        answer["metadata"] = tournament->settings.metadata;
    }
    Answer(response, answer);
}

/// The player's matches, filtered by the client's match states.
void ListMatches(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    const std::string filter = request.get_param_value("filterBy");
    std::optional<int> limit = Count(request, "limit", 1, 100);
    std::string type;
    if (request.has_param("playerAttributes"))
    {
        type = EventTypeOf(nlohmann::json::parse(request.get_param_value("playerAttributes"), nullptr, false));
    }
    const std::int64_t now = server.NowMs();
    std::vector<Match> matches;
    {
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
        if (!tournament || (!type.empty() && tournament->type != type))
        {
            continue;
        }
        AwardWhenEnded(server, transaction, match, *tournament, caller, now);
        std::vector<Prize> prizes = PrizesOf(transaction, caller, match.id);
        if (Passes(filter, *tournament, prizes, now) && (!limit || list.size() < static_cast<std::size_t>(*limit)))
        {
            list.push_back(MatchJson(match, *tournament, prizes, now));
        }
    }
    Answer(response, {{"matches", list}, {"playerMatches", nlohmann::json::array()}});
}

/// One match; once its tournament has ended, the prize of the final place is awarded here, once.
void ShowMatch(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    auto [match, tournament] = OwnMatch(transaction, caller, request.matches[1]);
    const std::int64_t now = server.NowMs();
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
    if (!tournament.settings.prizes.empty())
    {
        details["prizeBundles"] = tournament.settings.prizes;
    }
    nlohmann::json answer = {{"canEnter", tournament.IsLive(now)},
                             {"attemptsRemaining", attemptsPerMatch},
                             {"awardedPrizes", awarded},
                             {"matchId", match.id},
                             {"tournamentDetails", details}};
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
    if (server.NowMs() >= tournament.end)
    {
        Fail(400, matchEnded, "The match has ended");
    }
    nlohmann::json answer = {
        {"attemptsRemaining", attemptsPerMatch}, {"matchId", match.id}, {"tournamentId", tournament.id}};
    if (!tournament.settings.metadata.empty())
    {
        answer["metadata"] = tournament.settings.metadata;
    }
    Answer(response, answer);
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
    if (match.score && tournament.Cumulative())
    {
        score = *match.score + sent;
    }
    else if (match.score)
    {
        score = tournament.Lowest() ? std::min(*match.score, sent) : std::max(*match.score, sent);
    }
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
    const std::size_t own = static_cast<std::size_t>(
        std::find_if(rows.begin(), rows.end(), [](const Standing& row) { return row.isPlayer; }) - rows.begin());
    nlohmann::json answer = {{"leaderboard", top}, {"currentPlayer", StandingJson(rows[own], own)}};
    if (neighbours)
    {
        nlohmann::json near = nlohmann::json::array();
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

/// Takes awarded prizes, each once.
void ClaimPrizes(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    nlohmann::json body = Body(request);
    if (!body.contains("awardedPrizeIds") || !body["awardedPrizeIds"].is_array())
    {
        Fail(400, badInput, "\"awardedPrizeIds\" must be a list");
    }
    nlohmann::json claimed = nlohmann::json::array();
    nlohmann::json failed = nlohmann::json::array();
    std::vector<Prize> prizes = PrizesOf(transaction, caller);
    for (const nlohmann::json& id : body["awardedPrizeIds"])
    {
        auto prize = std::find_if(prizes.begin(), prizes.end(), [&id](const Prize& p) {
            return id.is_string() && p.id == id.get<std::string>() && p.status == "UNCLAIMED";
        });
        if (prize == prizes.end())
        {
            failed.push_back(id);
            continue;
        }
        // Each prize is taken once, even when one request names it twice.
        prize->status = "CLAIMED";
        transaction.Prepare("UPDATE gameon_prizes SET status = 'CLAIMED' WHERE id = ?").Bind(1, prize->id).Run();
        nlohmann::json entry = {{"matchId", prize->match},     {"dateOfExpiration", prize->createdMs + prizeLifetimeMs},
                                {"description", prize->title}, {"prizeInfoType", "VENDOR"},
                                {"status", "CLAIMED"},         {"title", prize->title}};
        if (prize->link)
        {
            entry["imageUrl"] = *prize->link;
            entry["prizeInfo"] = *prize->link;
        }
        claimed.push_back(entry);
    }
    Answer(response, {{"externalPlayerId", caller.externalId}, {"failedAwardedPrizeIds", failed}, {"prizes", claimed}});
}

/// One of the player's prizes.
void ShowPrize(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Caller caller = Session(server, request, transaction);
    for (const Prize& prize : PrizesOf(transaction, caller))
    {
        if (prize.id == request.matches[1])
        {
            nlohmann::json answer = {{"dateCreated", prize.createdMs},
                                     {"description", prize.title},
                                     {"prizeId", prize.id},
                                     {"prizeInfoType", "VENDOR"},
                                     {"title", prize.title}};
            if (prize.link)
            {
                answer["imageUrl"] = *prize.link;
            }
            Answer(response, answer);
            return;
        }
    }
    Fail(404, notFound, "No such prize");
}

} // namespace

void AddTournamentRoutes(Server& server)
{
    server.store.Execute(schema);

    Route(server, "POST", "/v1/players/register", Bound(server, &RegisterPlayer));
    Route(server, "POST", "/v1/players/auth", Bound(server, &AuthenticatePlayer));
    Route(server, "POST", "/v1/players", Bound(server, &RenamePlayer));
    Route(server, "GET", "/v1/tournaments", Bound(server, &ListTournaments));
    Route(server, "POST", R"(/v1/tournaments/([^/]+)/enter)", Bound(server, &EnterTournament));
    Route(server, "GET", "/v1/matches", Bound(server, &ListMatches));
    Route(server, "GET", R"(/v1/matches/([^/]+))", Bound(server, &ShowMatch));
    Route(server, "POST", R"(/v1/matches/([^/]+)/enter)", Bound(server, &EnterMatch));
    Route(server, "PUT", R"(/v1/matches/([^/]+)/score)", Bound(server, &SubmitScore));
    Route(server, "GET", R"(/v1/matches/([^/]+)/leaderboard)", Bound(server, &ShowMatchLeaderboard));
    Route(server, "POST", "/v1/prizes/claim", Bound(server, &ClaimPrizes));
    Route(server, "GET", R"(/v1/prizes/([^/]+))", Bound(server, &ShowPrize));
}

} // namespace Services
