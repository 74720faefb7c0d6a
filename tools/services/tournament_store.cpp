// The tournament service's store: its tables, the schedule of tournaments per event type, the matches and prizes as
// rows, and the switches' state.
#include "tools/services/crypto.h"
#include "tools/services/tournaments.h"

namespace Services::Tournaments
{

namespace
{

// IF NOT EXISTS lets the whole text run again without touching filled tables. A match's score may
// be null, which means that none was sent yet, and UNIQUE (tournament, player) limits a player to
// one match per tournament.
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

// Reads by position, in the order of tournamentColumns. With exceptions switched off, parse gives
// a discarded value for settings that are not JSON, and FromJson receives that instead of parse
// throwing.
Tournament ReadTournament(const Statement& row)
{
    return Tournament{row.Text(0), row.Text(1), row.Int(2), row.Int(3),
                      TournamentSettings::FromJson(nlohmann::json::parse(row.Text(4), nullptr, false))};
}

constexpr const char* tournamentColumns =
    "SELECT id, event_type, date_start, date_end, settings FROM gameon_tournaments ";

std::optional<Tournament> Latest(Transaction& transaction, std::string_view type)
{
    Statement find =
        transaction.Prepare(std::string(tournamentColumns) + "WHERE event_type = ? ORDER BY date_start DESC LIMIT 1");
    find.Bind(1, type);
    return find.Step() ? std::optional(ReadTournament(find)) : std::nullopt;
}

} // namespace

void MakeTables(Server& server)
{
    server.store.Execute(schema);
}

// A missing key gives nothing, and some switches rest on that alone: KeepSchedule stops for any
// value under "stopped:" and the type.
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

std::optional<Tournament> FindTournament(Transaction& transaction, const std::string& id)
{
    Statement find = transaction.Prepare(std::string(tournamentColumns) + "WHERE id = ?");
    find.Bind(1, id);
    return find.Step() ? std::optional(ReadTournament(find)) : std::nullopt;
}

// The start belongs to a tournament and the end does not. Of two back to back, 100 to 200 and 200
// to 300, only the second is live at 200.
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

// Keeps a running tournament and the one after it in the table. A call adds at most two rows, and
// while the latest start lies ahead, further calls change nothing. New rows get the regular
// length, whatever the length of the one before them.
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
        // With a length of 24 hours, a last end at hour 0 and now at hour 50, the start is 50 / 24
        // * 24 = 48, so the new one runs to 72 and holds now. When the last end is now itself, as
        // EndLive leaves it, the next starts at once.
        Insert(transaction, type, start, start + length, TournamentSettings::Regular(type));
        latest = Latest(transaction, type);
    }
    // The latest one has begun, so nothing is queued behind it. The next starts exactly at its
    // end, which leaves no gap.
    if (latest->start <= now)
    {
        Insert(transaction, type, latest->end, latest->end + length, TournamentSettings::Regular(type));
    }
}

// Cuts running tournaments off at now, so Live no longer finds them, and removes coming ones, so
// KeepSchedule can start the next without waiting for their date. SubmitScore refuses scores from
// that moment on.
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
    // Matches refer to their tournament, so one that already has a match stays. The column is NOT
    // NULL, which matters to NOT IN: a single null in the list would keep the condition from being
    // true for any row.
    transaction
        .Prepare("DELETE FROM gameon_tournaments WHERE event_type = ? AND date_start > ? AND id NOT IN (SELECT "
                 "tournament FROM gameon_matches)")
        .Bind(1, type)
        .Bind(2, now)
        .Run();
}

// Takes columns 0 to 7 by position, so matchColumns must keep to this order.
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

// The player is part of the search, so someone else's match gives the same 404 as a missing one. A
// caller gets both the match and its tournament or, through Fail, neither.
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

std::vector<Prize> PrizesOf(Transaction& transaction, const Caller& caller, const std::string& match)
{
    Statement find = transaction.Prepare("SELECT id, match, image_url, title, status, created_ms FROM gameon_prizes "
                                         "WHERE player = ? AND (? = '' OR match = ?) ORDER BY created_ms, id");
    // The match is bound twice: once for the test that lets the prizes of all matches through when
    // it is empty, and once for the comparison.
    find.Bind(1, caller.id).Bind(2, match).Bind(3, match);
    std::vector<Prize> prizes;
    while (find.Step())
    {
        prizes.push_back(
            Prize{find.Text(0), find.Text(1), find.OptionalText(2), find.Text(3), find.Text(4), find.Int(5)});
    }
    return prizes;
}

} // namespace Services::Tournaments
