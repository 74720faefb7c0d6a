// The leaderboards under /prod/leaderboard: registration, name, attributes, scores and the tables.
#include "tools/services/bots.h"
#include "tools/services/countries.h"
#include "tools/services/crypto.h"
#include "tools/services/server.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace Services
{

namespace
{

// Counted in bytes, not characters.
constexpr std::size_t longestAttributes = 1024;
// Itself still allowed. Whole numbers up to here are exact in a double, so equal scores compare
// equal.
constexpr double highestScore = 1e9;

// What OwnPlayer reads for the handlers. The country stands in when a request gives an empty one.
struct Player
{
    std::int64_t regId = 0;
    std::string publicId;
    std::optional<std::string> name;
    std::string country;
};

// For the reg_id in a query. The whole text must be the number, so "", "12x", "0", "-3" and a
// value too large for 64 bits are all refused. Callers use the result unchecked and rely on Reject
// not coming back.
std::int64_t RegIdFromText(const std::string& text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0)
    {
        Reject(400, "bad_request", "\"reg_id\" must be a positive number");
    }
    return value;
}

// For the reg_id in a JSON body, where the text "5" and the fraction 5.0 are refused. A number
// above the signed range turns negative in the conversion, as 18446744073709551615 becomes -1, and
// so fails the same test.
std::int64_t RegIdFromBody(const nlohmann::json& body)
{
    if (!body.contains("reg_id") || !body["reg_id"].is_number_integer() || body["reg_id"].get<std::int64_t>() <= 0)
    {
        Reject(400, "bad_request", "\"reg_id\" must be a positive number");
    }
    return body["reg_id"];
}

/// The player of a reg_id, which must be the token's account's own.
Player OwnPlayer(Transaction& transaction, const Account& account, std::int64_t regId)
{
    Statement find = transaction.Prepare("SELECT account, public_id, name, country FROM players WHERE reg_id = ?");
    find.Bind(1, regId);
    // An unknown reg_id and another account's get the same refusal, so the answer does not tell
    // which ids exist.
    if (!find.Step() || find.Int(0) != account.id)
    {
        Reject(403, "forbidden", "The reg_id is not this account's");
    }
    return Player{regId, find.Text(1), find.OptionalText(2), find.Text(3)};
}

std::string Text(const nlohmann::json& body, const char* key, std::size_t longest)
{
    // The order matters: looking up a missing key in a const JSON object is undefined, and reading
    // a non-text as a string throws. The length is in bytes, so an accented letter in UTF-8 counts
    // as two or more.
    if (!body.contains(key) || !body[key].is_string() || body[key].get<std::string>().empty() ||
        body[key].get<std::string>().size() > longest)
    {
        Reject(400, "bad_request",
               std::string("\"") + key + "\" must be a text of 1-" + std::to_string(longest) + " bytes");
    }
    return body[key];
}

/// An empty country is the player's own; another must be a two-letter code.
std::string CountryOf(const std::string& text, const Player& player)
{
    // Posting and reading share this rule, so a score posted without a country is found in the
    // table asked for with an empty one, as long as the player's country stays the same.
    if (text.empty())
    {
        return player.country;
    }
    if (!IsCountryCode(text))
    {
        Reject(400, "bad_request", "\"country\" must be a two-letter code");
    }
    return text;
}

// Owns the texts that a Row points at, so the vector of these must neither change nor go away
// while rows are in use.
struct PlayerScore
{
    std::int64_t regId = 0;
    std::string publicId;
    std::optional<std::string> name;
    double score = 0;
    std::int64_t timeMs = 0;
    std::optional<std::string> attributes;
};

/// One row of a table, pointing into a player's score or a bot, so that ranking copies no text.
struct Row
{
    std::string_view publicId;
    const std::optional<std::string>* name = nullptr;
    double score = 0;
    std::int64_t timeMs = 0;
    // Null for a bot, while `name` is set for players and bots alike.
    const std::optional<std::string>* attributes = nullptr;
    int botLevel = 0;
    bool isPlayer = false;
};

// The position counts from 1. A missing name or missing attributes leave their key out instead of
// sending null.
nlohmann::json RowJson(const Row& row, std::size_t position)
{
    nlohmann::json json = {{"n", position}, {"id", row.publicId}, {"score", row.score}, {"player_flag", row.isPlayer}};
    if (*row.name)
    {
        json["name"] = **row.name;
    }
    // A level above 0 marks a bot, whose attributes pointer is null, so this test must come before
    // the dereference below. The value is a text holding JSON, not an object: level 7 gives the
    // text {"l":7}.
    if (row.botLevel > 0)
    {
        json["attributes"] = "{\"l\":" + std::to_string(row.botLevel) + "}";
    }
    else if (*row.attributes)
    {
        json["attributes"] = **row.attributes;
    }
    return json;
}

/// A player joins the tables once; asking again gives the same reg_id.
void RegisterPlayer(Server& server, const httplib::Request& request, httplib::Response& response,
                    Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    nlohmann::json body = BodyObject(request);
    // The body must name the same account as the token; the token alone decides whose player is
    // created.
    if (Text(body, "player_id", 128) != account.name)
    {
        Reject(403, "forbidden", "\"player_id\" is not this account's");
    }
    // The lookup comes before the insert, so a repeated registration keeps its public id, name and
    // scores. A new player gets a random public id of 16 hexadecimal digits, which the tables show
    // in place of the reg_id.
    Statement find = transaction.Prepare("SELECT reg_id FROM players WHERE account = ?");
    find.Bind(1, account.id);
    if (find.Step())
    {
        Answer(response, {{"reg_id", find.Int(0)}});
        return;
    }
    transaction.Prepare("INSERT INTO players (account, public_id, country) VALUES (?, ?, ?)")
        .Bind(1, account.id)
        .Bind(2, Hex(RandomBytes(8)))
        .Bind(3, server.shared.country)
        .Run();
    // The id is that of the insert just above, so no other insert may come between them.
    Answer(response, {{"reg_id", transaction.Owner().LastInsertId()}});
}

/// The body's text under `key`, none when it is null or missing; refused unless `fits` takes it.
std::optional<std::string> OptionalText(const nlohmann::json& body, const char* key,
                                        const std::function<bool(const std::string&)>& fits, const char* refusal)
{
    if (!body.contains(key) || body[key].is_null())
    {
        return std::nullopt;
    }
    // `fits` is asked only about real texts, and it alone decides whether an empty one is allowed.
    if (!body[key].is_string() || !fits(body[key].get<std::string>()))
    {
        Reject(400, "bad_request", refusal);
    }
    return body[key].get<std::string>();
}

/// A null or missing name clears it.
void RenamePlayer(Server& server, const httplib::Request& request, httplib::Response& response,
                  Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    nlohmann::json body = BodyObject(request);
    Player player = OwnPlayer(transaction, account, RegIdFromBody(body));
    // Without a name a null is stored, and ShowPlayer and RowJson then leave the name out.
    const std::optional<std::string> name = OptionalText(
        body, "player_name", IsDisplayName, "\"player_name\" must have 1-32 characters and no control characters");
    transaction.Prepare("UPDATE players SET name = ? WHERE reg_id = ?").Bind(1, name).Bind(2, player.regId).Run();
    Answer(response, nlohmann::json::object());
}

void ShowPlayer(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    Player player = OwnPlayer(transaction, account, RegIdFromText(request.get_param_value("reg_id")));
    const Country& country = FindCountry(player.country);
    nlohmann::json answer = {{"id", player.publicId}, {"country", player.country}};
    if (player.name)
    {
        answer["name"] = *player.name;
    }
    // The city is only the capital of the player's country, left out when the country has none
    // listed.
    if (!country.capital.empty())
    {
        answer["city"] = country.capital;
    }
    Answer(response, answer);
}

/// A null or missing text clears them.
void SetPlayerAttributes(Server& server, const httplib::Request& request, httplib::Response& response,
                         Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    nlohmann::json body = BodyObject(request);
    Player player = OwnPlayer(transaction, account, RegIdFromBody(body));
    // Only the size is checked. The text is not parsed, and the tables hand it back as it was
    // stored.
    const std::optional<std::string> attributes = OptionalText(
        body, "attributes", [](const std::string& text) { return text.size() <= longestAttributes; },
        "\"attributes\" must be a text of at most 1 KiB");
    transaction.Prepare("UPDATE players SET attributes = ? WHERE reg_id = ?")
        .Bind(1, attributes)
        .Bind(2, player.regId)
        .Run();
    Answer(response, nlohmann::json::object());
}

/// The body's score: 0 when it has none.
double ScoreOf(const nlohmann::json& body)
{
    if (!body.contains("score"))
    {
        return 0;
    }
    // The finite test is needed besides the bounds, because a NaN is neither below 0 nor above the
    // highest score.
    if (!body["score"].is_number() || !std::isfinite(body["score"].get<double>()) || body["score"].get<double>() < 0 ||
        body["score"].get<double>() > highestScore)
    {
        Reject(400, "bad_request", "\"score\" must be a number from 0 to 1e9");
    }
    return body["score"];
}

// Keeps one row for each player and leaderboard. The latest post replaces the score even when it
// is lower, and the country with it. A score of 12 stored at time 1000 and posted again at 5000
// keeps 1000; a 13 posted then takes 5000.
void PostScore(Server& server, const httplib::Request& request, httplib::Response& response, Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    nlohmann::json body = BodyObject(request);
    Player player = OwnPlayer(transaction, account, RegIdFromBody(body));
    std::string leaderboard = Text(body, "leaderboard", 64);
    const double score = ScoreOf(body);
    std::string countryText;
    if (body.contains("country"))
    {
        // A missing country falls back to the player's own, but a null is refused here, unlike a
        // null name or null attributes.
        if (!body["country"].is_string())
        {
            Reject(400, "bad_request", "\"country\" must be a text");
        }
        countryText = body["country"];
    }
    std::string country = CountryOf(countryText, player);
    // The time changes only with the score, so a repeated post keeps its place among equal scores.
    transaction
        .Prepare("INSERT INTO scores (reg_id, leaderboard, country, score, time_ms) VALUES (?1, ?2, ?3, ?4, ?5) "
                 "ON CONFLICT (reg_id, leaderboard) DO UPDATE SET country = ?3, time_ms = CASE WHEN score = ?4 "
                 "THEN time_ms ELSE ?5 END, score = ?4")
        .Bind(1, player.regId)
        .Bind(2, leaderboard)
        .Bind(3, country)
        .Bind(4, score)
        .Bind(5, server.NowMs())
        .Run();
    Answer(response, nlohmann::json::object());
}

/// The size of the top that a table is asked for, from 1 to 100.
int TopCountOf(const httplib::Request& request)
{
    // A missing parameter reads as an empty text, which fails to parse, so the count is required.
    std::string countText = request.get_param_value("top_players_count");
    int count = 0;
    auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (error != std::errc() || end != countText.data() + countText.size() || count < 1 || count > 100)
    {
        Reject(400, "bad_request", "\"top_players_count\" must be from 1 to 100");
    }
    return count;
}

/// The players' scores on the table, of the country or, for an empty one, of the world.
std::vector<PlayerScore> ReadScores(Transaction& transaction, const std::string& leaderboard,
                                    const std::string& country)
{
    std::vector<PlayerScore> players;
    // An empty ?2 switches the country filter off. The filter uses the country stored with the
    // score, which can differ from the player's. The rows come in no set order; RankedRows sorts
    // them.
    Statement scores =
        transaction.Prepare("SELECT players.reg_id, players.public_id, players.name, scores.score, scores.time_ms, "
                            "players.attributes FROM scores JOIN players ON players.reg_id = scores.reg_id WHERE "
                            "scores.leaderboard = ?1 AND (?2 = '' OR scores.country = ?2)");
    scores.Bind(1, leaderboard).Bind(2, country);
    while (scores.Step())
    {
        players.push_back(PlayerScore{scores.Int(0), scores.Text(1), scores.OptionalText(2), scores.Double(3),
                                      scores.Int(4), scores.OptionalText(5)});
    }
    return players;
}

/// The players and the bots of the country (or of the world for an empty one), best first: the higher score, then
/// the earlier time, then the public id.
std::vector<Row> RankedRows(const Server& server, const std::vector<PlayerScore>& players, const Player& player,
                            const std::string& country)
{
    // The rows point into `players` and the server's bots, so both must outlive the result. Bots
    // join whatever the leaderboard is called.
    std::vector<Row> rows;
    rows.reserve(players.size() + server.bots.size());
    for (const PlayerScore& other : players)
    {
        rows.push_back(Row{other.publicId, &other.name, other.score, other.timeMs, &other.attributes, 0,
                           other.regId == player.regId});
    }
    // Read once, so that all bots are placed as of the same moment.
    const std::int64_t now = server.NowMs();
    for (const Bot& seeded : server.bots)
    {
        if (!country.empty() && seeded.country != country)
        {
            continue;
        }
        BotRow bot = seeded.At(now);
        rows.push_back(Row{seeded.publicId, &seeded.name, bot.stars, bot.timeMs, nullptr, bot.level, false});
    }
    // std::sort does not keep equal rows in order, so the public id settles full ties and the same
    // data ranks the same way each time. Scores of 20 at time 500, 20 at 300 and 15 at 100 come
    // out as 20 at 300, 20 at 500, 15 at 100.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.score != b.score)
        {
            return a.score > b.score;
        }
        if (a.timeMs != b.timeMs)
        {
            return a.timeMs < b.timeMs;
        }
        return a.publicId < b.publicId;
    });
    return rows;
}

/// The first `count` rows; a player below them takes the last one, at their real place.
nlohmann::json TopItems(const std::vector<Row>& rows, int count)
{
    // With 500 rows, a count of 10 and the player in 42nd place, the answer holds places 1 to 9
    // and then 42; the 10th row is dropped, so the list never grows past the count.
    nlohmann::json items = nlohmann::json::array();
    std::size_t shown = std::min<std::size_t>(rows.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < shown; ++i)
    {
        items.push_back(RowJson(rows[i], i + 1));
    }
    auto own = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.isPlayer; });
    std::size_t ownIndex = static_cast<std::size_t>(own - rows.begin());
    // A player without a score is not among the rows, and the index then equals their number, so
    // the test against the end is needed. It also keeps back() from being called on an empty list.
    if (own != rows.end() && ownIndex >= shown)
    {
        items.back() = RowJson(*own, ownIndex + 1);
    }
    return items;
}

void ShowLeaderboard(Server& server, const httplib::Request& request, httplib::Response& response,
                     Transaction& transaction)
{
    Account account = server.Authorise(request, transaction);
    Player player = OwnPlayer(transaction, account, RegIdFromText(request.get_param_value("reg_id")));
    std::string leaderboard = request.get_param_value("leaderboard");
    if (leaderboard.empty() || leaderboard.size() > 64)
    {
        Reject(400, "bad_request", "\"leaderboard\" must be a text of 1-64 bytes");
    }
    const int count = TopCountOf(request);
    // No country key is the world; an empty one is the player's own country.
    std::string country =
        request.has_param("country") ? CountryOf(request.get_param_value("country"), player) : std::string();

    // A leaderboard that nobody has posted to is no error: its table holds only bots. The scores
    // stay in a local because the rows point into them until the answer is built.
    const std::vector<PlayerScore> players = ReadScores(transaction, leaderboard, country);
    Answer(response, {{"items", TopItems(RankedRows(server, players, player, country), count)}});
}

} // namespace

// Registration has to come first for a client: the other five handlers go through OwnPlayer, which
// refuses a reg_id that has no player row.
void AddLeaderboardRoutes(Server& server)
{
    server.Route("POST", "/prod/leaderboard/player", Bound(server, &RegisterPlayer));
    server.Route("PUT", "/prod/leaderboard/player", Bound(server, &RenamePlayer));
    server.Route("GET", "/prod/leaderboard/player", Bound(server, &ShowPlayer));
    server.Route("PUT", "/prod/leaderboard/player/attributes", Bound(server, &SetPlayerAttributes));
    server.Route("POST", "/prod/leaderboard/score", Bound(server, &PostScore));
    server.Route("GET", "/prod/leaderboard", Bound(server, &ShowLeaderboard));
}

} // namespace Services
