// The tournament service under /v1: players and sessions, tournaments back to back per event type, matches of one
// player among bots, scores, leaderboards and prizes. This file holds the players and their sessions, the parts that
// every request reads, the routes and the switches; tournaments.h says where the rest is.
#include "tools/services/tournaments.h"
#include "tools/services/crypto.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Services::Tournaments
{

// Leaves a handler from any depth: the catch in Route undoes the handler's writes and turns the
// error into the answer. Callers rely on it not returning and use the tested value right after, so
// it belongs in code that runs under Route.
[[noreturn]] void Fail(int status, int code, std::string message)
{
    throw TournamentError{status, code, std::move(message)};
}

bool IsEventType(std::string_view type)
{
    return type == mergeEvent || type == boardEvent;
}

std::int64_t RegularLength(std::string_view type)
{
    return type == boardEvent ? 2 * dayMs : dayMs;
}

std::string Header(const httplib::Request& request, const char* name)
{
    return request.get_header_value(name);
}

namespace
{

// The empty key is refused before comparing, so a request without the header cannot match a
// configured key that is empty.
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

// Missing and null both mean that no name was sent. AuthenticatePlayer then keeps the stored name,
// while RenamePlayer refuses the request.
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

/// A new player: a token that only its digest is kept of.
void RegisterPlayer(Server& server, const httplib::Request& request, httplib::Response& response,
                    Transaction& transaction)
{
    RequireGameKey(server, request);
    // The plain token appears only in this answer. The table gets its digest, by which
    // AuthenticatePlayer finds the player again.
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
    // A missing token reads as null, and one of another type would make get throw. Both become an
    // empty text and end in the 401 below.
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
    // The key is stored because Session demands the same one with each request: a session opened
    // with one of the game's two keys does not work with the other.
    transaction.Prepare("INSERT INTO gameon_sessions (hash, player, api_key, expires_ms) VALUES (?, ?, ?, ?)")
        .BindBlob(1, Sha256(session))
        .Bind(2, player)
        .Bind(3, key)
        .Bind(4, expires)
        .Run();
    // Only the answer may carry another key. The session row above already holds the one that was
    // sent, so that key goes on working with the session.
    std::string answeredKey = key;
    if (State(transaction, "session_key"))
    {
        // A key of another game, as a service that mixed up its projects would answer.
        answeredKey = State(transaction, "other_key").value_or("");
        // Made once and then stored, so later sessions are answered with the same foreign key. The
        // 32 hex digits are cut into groups of 8, 4, 4, 4 and 12.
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

} // namespace

// Identifies the player behind a request; handlers that act for a player call it before they touch
// any data. Each refusal is a 401, whether the key, the session or its time is at fault. The
// player is read anew from the tables, so a new name shows at the next request.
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
    // Step must come first, since there are columns to read only once a row is found. At the very
    // millisecond of its expiry a session is already over.
    if (!find.Step() || !SameSecret(find.Text(3), key) || find.Int(4) <= server.NowMs())
    {
        Fail(401, noSession, "The session is unknown or has expired");
    }
    return Caller{find.Int(0), find.Text(1), find.OptionalText(2)};
}

// An empty body counts as an empty object, so handlers can ask contains without a further test,
// and a missing field is reported by the handler that needs it.
nlohmann::json Body(const httplib::Request& request)
{
    if (request.body.empty())
    {
        return nlohmann::json::object();
    }
    // With exceptions switched off, bad JSON becomes a discarded value. That is no object either,
    // so one test refuses it along with lists and plain values.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object())
    {
        Fail(400, badInput, "The body must be a JSON object");
    }
    return body;
}

// A missing or wrongly typed value gives an empty text instead of an error. The text is not
// compared with the known types here; IsEventType does that.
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
    // from_chars stops at the first character that does not fit, so "10x" is caught by the
    // comparison with the end. An empty text and numbers too big for int come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    {
        Fail(400, badInput,
             std::string("\"") + key + "\" must be from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
    return value;
}

// Wraps each handler in a savepoint inside the transaction that server.Route hands over. A handler
// may therefore write first and refuse later without undoing anything itself. Routes added past
// this function would not have their TournamentError turned into an answer.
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
                         // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE
                         // then closes it.
                         transaction.Owner().Execute("ROLLBACK TO tournament; RELEASE tournament");
                         response.headers.clear();
                         Answer(response, {{"errorCode", error.code}, {"message", error.message}}, error.status);
                     }
                     catch (...)
                     {
                         // Errors of other kinds get the same undoing, but no answer is written
                         // here: they go on to whoever called the handler.
                         transaction.Owner().Execute("ROLLBACK TO tournament; RELEASE tournament");
                         throw;
                     }
                 });
}

} // namespace Services::Tournaments

namespace Services
{

using namespace Tournaments;

// Accepts a switch only as a whole: the first part that does not fit ends the reading with the
// error filled in. Reading starts at parts[1]. When a key comes twice, the later value wins.
// Options that were not given stay unset, so ApplyTournamentSwitch can fall back to the regular
// settings.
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
        // The whole value must be a number, so "5s" is none. from_chars also reads "inf" and
        // "nan", but the range tests below refuse both, as comparing with nan gives false.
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
            // The length comes in seconds, with fractions allowed: 1.5 becomes 1500 ms. The upper
            // limit is seven days.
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
            // An empty stat makes SentScore read the plain "score". The word none is taken for
            // that and cannot name a stat.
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
    // All changes of a switch go into one transaction, committed at the end, so an ended
    // tournament and its replacement arrive together.
    Transaction transaction(server.store);
    const std::int64_t now = server.NowMs();
    std::vector<std::string> types;
    // Without a type, a test concerns mergeEvent only and the other actions both types. For
    // expire, otherkey and gamekey the loop below finds nothing to do.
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
            // Also lifts an earlier stop, so that KeepSchedule can go on with the chain after the
            // ended tournament or after the test.
            SetState(transaction, "stopped:" + type, std::nullopt);
            EndLive(transaction, type, now);
        }
        else if (change.action == "stop")
        {
            EndLive(transaction, type, now);
            // While this mark stands, KeepSchedule returns at once, so nothing regular follows
            // until end, test or resume removes it.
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
            // EndLive has just cut the running tournament off at now and this one begins at now,
            // so the two do not overlap. Once it runs, KeepSchedule takes it as the latest and
            // appends a regular tournament at its end.
            Insert(transaction, type, now, now + change.lengthMs.value_or(RegularLength(type)), settings);
        }
    }
    if (change.action == "expire")
    {
        // Players and their token digests stay, so a client can open a new session through
        // AuthenticatePlayer.
        transaction.Prepare("DELETE FROM gameon_sessions").Run();
    }
    else if (change.action == "otherkey")
    {
        // AuthenticatePlayer asks only whether this key exists; the word itself is not read.
        // gamekey removes it, while "other_key" stays and is answered again next time.
        SetState(transaction, "session_key", "other");
    }
    else if (change.action == "gamekey")
    {
        SetState(transaction, "session_key", std::nullopt);
    }
    transaction.Commit();
}

void AddTournamentRoutes(Server& server)
{
    // The tables must exist before a handler runs, because the handlers query them without
    // creating them.
    MakeTables(server);

    Route(server, "POST", "/v1/players/register", Bound(server, &RegisterPlayer));
    Route(server, "POST", "/v1/players/auth", Bound(server, &AuthenticatePlayer));
    Route(server, "POST", "/v1/players", Bound(server, &RenamePlayer));
    AddMatchRoutes(server);
    AddScoreRoutes(server);
    AddRewardRoutes(server);
}

} // namespace Services
