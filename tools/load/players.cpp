// The simulated players: each one sends, through the routes that the game's own request senders use, what a player's
// game sends, and keeps what it wrote so that it can read it back.
#include "tools/load/load.h"
#include "tools/services/crypto.h"

#include <algorithm>
#include <functional>
#include <httplib.h>
#include <thread>

namespace Load
{

namespace
{

constexpr const char* releaseApp = "app.merge";
/// The backend's platform tag in asset names, that of the release build.
constexpr const char* platformTag = "google";
constexpr const char* starsBoard = "merge.stars";
constexpr const char* contentRoot = "/com.orvel.merge/prod/google/";
/// A tournament that has ended answers this code; the player then enters the next one.
constexpr int matchEnded = 222;

// Percent-encodes each byte outside letters, digits and "-_.~", so a slash in a value becomes
// "%2F" and cannot split the path or the query it is put into.
std::string Escape(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    // The bytes are taken as unsigned because a negative char would shift to a negative index into
    // digits, and std::isalnum does not accept one.
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
        {
            escaped += static_cast<char>(c);
        }
        else
        {
            escaped += '%';
            // High half first: "{" is 0x7B, so c >> 4 gives 7 and c & 15 gives 11, which makes
            // "%7B".
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    return escaped;
}

/// The path and query of an address that the services handed out.
std::string PathOf(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? "/" : url.substr(slash);
}

// Brings a score to the form that std::to_string gives an integer, so that 12 and 12.0 both read
// "12" and compare equal to what PostStars noted. Anything but a number is dumped as JSON, so a
// string keeps its quotes and does not match.
std::string ScoreText(const nlohmann::json& score)
{
    return score.is_number() ? std::to_string(static_cast<std::int64_t>(score.get<double>())) : score.dump();
}

// The quotes keep an empty value apart from a missing one in the messages.
std::string Optional(const std::optional<std::string>& value)
{
    return value ? "\"" + *value + "\"" : "none";
}

} // namespace

// A header that is absent reads as an empty string, so a comparison with an expected value simply
// fails.
std::string Answer::Header(const std::string& name) const
{
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

// A player sends one write after another, so an answered write replaces the earlier ones that got
// no answer. Those are dropped, and reading one of them back later counts as a loss.
void Latest::Acknowledged(const std::string& value)
{
    acknowledged = value;
    unconfirmed.clear();
}

// Tells whether a value read back fits what was sent. With "10" acknowledged and "15" unanswered,
// both "10" and "15" fit, since the second may or may not have arrived, while "7" or nothing at
// all does not.
bool Latest::Allows(const std::optional<std::string>& held) const
{
    if (!held)
    {
        // Holding nothing is right only while no write was acknowledged. Unanswered writes do not
        // matter here, as they may never have arrived.
        return !acknowledged;
    }
    return held == acknowledged || std::ranges::find(unconfirmed, *held) != unconfirmed.end();
}

std::string Latest::Describe() const
{
    std::string text = "acknowledged " + Optional(acknowledged);
    if (!unconfirmed.empty())
    {
        text += ", " + std::to_string(unconfirmed.size()) + " sent since without an answer";
    }
    return text;
}

// Everything that tells players apart comes from the seed and the index: seed 3 and index 7 give
// the name "load-3-7" and the display name "Player 7". Starting states of neighbouring players
// differ by one, and the mixing in Next pulls their sequences apart.
Player::Player(Run& run, int index)
    : run(run), random(run.seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(index) + 1),
      name("load-" + std::to_string(run.seed) + "-" + std::to_string(index)),
      displayName("Player " + std::to_string(index)), gameKey(run.shared.tournamentRelease)
{
    // The empty match id marks a tournament as not yet entered, which Begin tests. Play picks one
    // by index, so its draw has to change with the number of entries here.
    tournaments = {{"event_tournament", {}, {}}, {"event_boardgame", {}, {}}};
}

// Each call moves the state on, so a draw added or removed anywhere changes what all later draws
// of this player give. The arithmetic relies on unsigned wrap-around.
std::uint64_t Player::Next()
{
    // splitmix64: each player's own sequence, repeated by the run's seed.
    std::uint64_t z = (random += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Sleeps for a random time up to the given one. A length of zero or less neither sleeps nor uses
// up a draw.
void Player::Pause(std::chrono::milliseconds longest)
{
    if (longest.count() > 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(Below(static_cast<int>(longest.count()) + 1)));
    }
}

// All requests of a player pass through here, which is where they are timed, judged and recorded
// once under their route. An expected status of 0 accepts any 2xx; a caller that wants 206 or 416
// names it. With json set, a success must also carry a JSON object without an error field.
Answer Player::Send(const std::string& route, const std::string& method, const std::string& target,
                    std::multimap<std::string, std::string> headers, const std::string& body, const std::string& type,
                    bool json, int expected)
{
    // As the game does, every request goes on a connection of its own.
    httplib::Client client("127.0.0.1", run.port);
    client.set_keep_alive(false);
    client.set_connection_timeout(std::chrono::seconds(10));
    // The limits turn a server that hangs into a recorded failure instead of a thread that never
    // ends.
    client.set_read_timeout(std::chrono::seconds(30));
    client.set_write_timeout(std::chrono::seconds(30));
    httplib::Headers sent(headers.begin(), headers.end());
    const Clock::time_point start = Clock::now();
    // Any method other than GET and PUT goes out as a POST, and a GET leaves the body unused. The
    // connection is opened within the call, so its time is part of the measured time.
    httplib::Result result = method == "GET" ? client.Get(target, sent)
                             : method == "PUT"
                                 ? client.Put(target, sent, body, type.empty() ? "application/json" : type)
                                 : client.Post(target, sent, body, type.empty() ? "application/json" : type);
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    Answer answer;
    if (!result)
    {
        answer.failure = "no answer (" + httplib::to_string(result.error()) + ")";
    }
    else
    {
        answer.status = result->status;
        answer.body = std::move(result->body);
        answer.headers.insert(result->headers.begin(), result->headers.end());
        const bool statusFits = expected != 0 ? answer.status == expected : answer.status / 100 == 2;
        if (!statusFits)
        {
            answer.failure = "status " + std::to_string(answer.status);
        }
        // Failed answers are parsed too, because PostTournamentScore reads the error code out of a
        // 400. Parsing without exceptions leaves a discarded value for broken text, which the
        // object test below then rejects.
        if (json && !answer.body.empty())
        {
            answer.json = nlohmann::json::parse(answer.body, nullptr, false);
        }
        if (answer.Ok() && json)
        {
            // An empty body was not parsed and is no object either, so a success without a body
            // fails here when JSON was asked for.
            if (!answer.json.is_object())
            {
                answer.failure = "unreadable body";
            }
            else if (answer.json.contains("error") || answer.json.contains("errorCode"))
            {
                answer.failure = "error body in a success";
            }
        }
    }
    run.tally.Record(route, milliseconds, answer.failure);
    if (!answer.Ok())
    {
        // Kept for Begin, which reports the last failure when a step of the signing-up does not
        // succeed in time. The body is cut to 120 bytes to keep the report short.
        lastFailure = route + ": " + answer.failure + (answer.body.empty() ? "" : " " + answer.body.substr(0, 120));
    }
    return answer;
}

// Sends with the player's token, and with an empty body when the JSON is null. After a 401 the
// caller still gets the failed answer; only the next call uses the new token. LogIn goes through
// Send and not through here, so a 401 to the login itself cannot start a loop.
Answer Player::Backend(const std::string& route, const std::string& method, const std::string& target,
                       const nlohmann::json& body)
{
    Answer answer = Send(route, method, "/prod" + target, {{"Authorization", "Bearer " + jwt}},
                         body.is_null() ? std::string() : body.dump());
    if (answer.status == 401)
    {
        // An ended token is renewed, as the game renews it, and the action is tried again later.
        LogIn();
    }
    return answer;
}

// The counterpart of Backend for the tournaments, with a key and a session in place of the token.
// A 401 opens a new session for the next call and the failed answer is returned as it is.
Answer Player::Tournaments(const std::string& route, const std::string& method, const std::string& target,
                           const nlohmann::json& body)
{
    Answer answer = Send(route, method, "/v1" + target, {{"X-Api-Key", gameKey}, {"Session-Id", sessionId}},
                         body.is_null() ? std::string() : body.dump());
    if (answer.status == 401)
    {
        OpenTournamentSession();
    }
    return answer;
}

// Repeats a step until it succeeds. Failures before the deadline cost nothing; only later ones use
// up tries.
template <typename Step>
bool Player::Until(Step step, int tries)
{
    while (true)
    {
        if (step())
        {
            return true;
        }
        // The order of the two tests matters: tries is counted down only once the deadline has
        // passed. With 10 tries, the eleventh failure after the deadline ends the loop.
        if (Clock::now() >= run.deadline && --tries < 0)
        {
            return false;
        }
        Pause(std::chrono::milliseconds(100));
    }
}

bool Player::Register()
{
    // The password is worked out from the name, so LogIn can work out the same one again and
    // nothing has to be stored between the two.
    const std::string pass = run.shared.Password(run.shared.releaseSigning, name);
    Answer answer = Send("POST /prod/user/register", "POST", "/prod/user/register", {},
                         nlohmann::json{{"app", releaseApp}, {"name", name}, {"pass", pass}}.dump());
    if (!answer.Ok())
    {
        return false;
    }
    if (!answer.json.contains("jwt") || !answer.json["jwt"].is_string())
    {
        run.tally.Wrong(name + ": a registration without a token");
        return false;
    }
    jwt = answer.json["jwt"];
    return true;
}

// Fetches a new token for the registered account. When that fails the old token stays in place,
// and a later 401 leads here again.
bool Player::LogIn()
{
    const std::string pass = run.shared.Password(run.shared.releaseSigning, name);
    Answer answer = Send("POST /prod/user/token", "POST", "/prod/user/token", {},
                         nlohmann::json{{"name", name}, {"pass", pass}}.dump());
    if (!answer.Ok() || !answer.json.contains("jwt") || !answer.json["jwt"].is_string())
    {
        return false;
    }
    jwt = answer.json["jwt"];
    return true;
}

bool Player::JoinLeaderboard()
{
    Answer answer = Backend("POST /prod/leaderboard/player", "POST", "/leaderboard/player", {{"player_id", name}});
    if (!answer.Ok() || !answer.json.contains("reg_id") || !answer.json["reg_id"].is_number_integer())
    {
        return false;
    }
    // Later calls for stars and names identify the player by this number, so this step has to come
    // before any of them.
    regId = answer.json["reg_id"];
    return true;
}

bool Player::SignIn()
{
    // The backend token goes with it, as the game sends it, so that the services tie the id to this account.
    Answer answer = Send("POST /social/login", "POST", "/social/login", {{"Authorization", "Bearer " + jwt}},
                         nlohmann::json{{"name", displayName}, {"password", "secret " + name}}.dump());
    if (answer.status == 401)
    {
        // The token sent along has ended. It is renewed here, and Begin's next try signs in with
        // the new one.
        LogIn();
    }
    if (!answer.Ok() || !answer.json.contains("user_id") || !answer.json.contains("access_token"))
    {
        return false;
    }
    socialId = answer.json["user_id"].get<std::string>();
    socialToken = answer.json["access_token"].get<std::string>();
    return true;
}

bool Player::OpenTournamentSession()
{
    // The registration is done once only. A retry after a failed authentication, or a session
    // renewed later, reuses the token, so the player stays the same one in the tournaments and
    // keeps the matches and scores.
    if (gameToken.empty())
    {
        Answer registered = Send("POST /v1/players/register", "POST", "/v1/players/register", {{"X-Api-Key", gameKey}});
        if (!registered.Ok() || !registered.json.contains("playerToken"))
        {
            return false;
        }
        gameToken = registered.json["playerToken"].get<std::string>();
    }
    Answer answer = Send("POST /v1/players/auth", "POST", "/v1/players/auth", {{"X-Api-Key", gameKey}},
                         nlohmann::json{{"appBuildType", "release"},
                                        {"deviceOSType", "android"},
                                        {"playerName", displayName},
                                        {"playerToken", gameToken}}
                             .dump());
    if (!answer.Ok() || !answer.json.contains("sessionId"))
    {
        return false;
    }
    sessionId = answer.json["sessionId"].get<std::string>();
    return true;
}

// Looks up a live tournament of this event type and enters it. No live tournament counts as a
// failure, which leaves the match and its score as they were.
bool Player::Enter(Tournament& tournament)
{
    const std::string attributes = nlohmann::json{{"event_type", tournament.eventType}}.dump();
    Answer live = Tournaments("GET /v1/tournaments", "GET",
                              "/tournaments?filterBy=live&limit=1&playerAttributes=" + Escape(attributes));
    if (!live.Ok() || !live.json.contains("tournaments") || live.json["tournaments"].empty())
    {
        return false;
    }
    const std::string id = live.json["tournaments"][0].value("tournamentId", "");
    Answer entered = Tournaments("POST /v1/tournaments/{id}/enter", "POST", "/tournaments/" + Escape(id) + "/enter",
                                 {{"playerAttributes", nlohmann::json::parse(attributes)}});
    if (!entered.Ok() || !entered.json.contains("matchId"))
    {
        return false;
    }
    const std::string match = entered.json["matchId"];
    // Entering may give back the match that the player is already in. Its sums then go on, and
    // only a different match starts again from zero.
    if (match != tournament.matchId)
    {
        tournament.matchId = match;
        tournament.score = {};
    }
    return true;
}

// Signs the player up step by step. The order is fixed, because the leaderboard and the sign-in
// need the token from the registration, and the matches need the tournaments' session.
bool Player::Begin()
{
    const auto enterAll = [this] {
        // A tournament that already has a match is skipped, so a retry goes on with the one that
        // failed and does not enter the other again.
        return std::ranges::all_of(tournaments, [this](Tournament& t) { return !t.matchId.empty() || Enter(t); });
    };
    // A short run with the switches on may end while a player is still signing up: it gets a few tries more.
    constexpr int tries = 10;
    const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
        {"registration", [this] { return Register(); }},
        {"the leaderboard's player", [this] { return JoinLeaderboard(); }},
        {"the sign-in", [this] { return SignIn(); }},
        {"the tournaments' session", [this] { return OpenTournamentSession(); }},
        {"the tournaments' matches", enterAll},
    };
    begun = true;
    for (const auto& [what, step] : steps)
    {
        if (!Until(step, tries))
        {
            run.tally.Unfinished(name + " did not get through " + what + " before the deadline; last, " + lastFailure);
            begun = false;
            break;
        }
    }
    return begun;
}

// Books the result of one comparison: a value that fits counts as a kept write of its kind, any
// other as a loss with its description.
void Player::Check(bool held, const std::string& kind, const std::string& what)
{
    if (held)
    {
        run.tally.CountWrite(kind);
    }
    else
    {
        run.tally.Lost(name + ": " + what);
    }
}

// The two levels of optional mean different things. An empty outer one says that the read failed
// and proves nothing; an empty inner one says that the leaderboard answered without a row for this
// player, which may be a loss.
std::optional<std::optional<std::string>> Player::StarsHeld()
{
    // Half the reads ask for the country's board. Its country is empty, just as PostStars sends
    // it, so the same score is expected on both boards.
    const bool national = Below(2) == 0;
    Answer answer = Backend(national ? "GET /prod/leaderboard (country)" : "GET /prod/leaderboard", "GET",
                            "/leaderboard?reg_id=" + std::to_string(regId) + "&leaderboard=" + starsBoard +
                                "&top_players_count=" + std::to_string(10 + Below(91)) + (national ? "&country=" : ""));
    if (!answer.Ok() || !answer.json.contains("items") || !answer.json["items"].is_array())
    {
        return std::nullopt;
    }
    for (const nlohmann::json& row : answer.json["items"])
    {
        if (row.value("player_flag", false))
        {
            return std::optional<std::string>(ScoreText(row["score"]));
        }
    }
    return std::optional<std::string>();
}

void Player::PostStars()
{
    // The score grows by at least one each time, so the newest is also the highest and no two are
    // alike. An outdated score read back can thus be told from the current one.
    nextStars += 1 + Below(40);
    const std::string value = std::to_string(nextStars);
    // Noted before the request goes out: if the answer gets lost, the score may have arrived all
    // the same and must not count as wrong.
    stars.Sent(value);
    Answer answer = Backend("POST /prod/leaderboard/score", "POST", "/leaderboard/score",
                            {{"reg_id", regId}, {"leaderboard", starsBoard}, {"score", nextStars}, {"country", ""}});
    if (answer.Ok())
    {
        stars.Acknowledged(value);
    }
}

void Player::ReadStars()
{
    // A failed read checks nothing, as Send has already recorded the failure.
    if (std::optional<std::optional<std::string>> held = StarsHeld())
    {
        Check(stars.Allows(*held), "stars scores",
              "the stars leaderboard shows " + Optional(*held) + ", " + stars.Describe());
    }
}

std::optional<std::optional<std::string>> Player::NameHeld()
{
    Answer answer =
        Backend("GET /prod/leaderboard/player", "GET", "/leaderboard/player?reg_id=" + std::to_string(regId));
    if (!answer.Ok())
    {
        return std::nullopt;
    }
    if (!answer.json.contains("name") || !answer.json["name"].is_string())
    {
        // An answer without a name counts as a read that found none, which fits only while no
        // renaming was acknowledged.
        return std::optional<std::string>();
    }
    return std::optional<std::string>(answer.json["name"].get<std::string>());
}

void Player::Rename()
{
    // The running number makes each name different, so that a read shows which renaming it
    // reflects.
    const std::string value = displayName + " " + std::to_string(++renames);
    shownName.Sent(value);
    Answer answer = Backend("PUT /prod/leaderboard/player", "PUT", "/leaderboard/player",
                            {{"reg_id", regId}, {"player_id", name}, {"player_name", value}});
    if (answer.Ok())
    {
        shownName.Acknowledged(value);
        if (std::optional<std::optional<std::string>> held = NameHeld())
        {
            Check(shownName.Allows(*held), "names", "the name reads " + Optional(*held) + ", " + shownName.Describe());
        }
    }
}

// Scores here add up on the server instead of replacing each other, so one lost answer leaves a
// range of possible totals. The sum keeps its lower end as known and its width as unconfirmed.
void Player::PostTournamentScore(Tournament& tournament)
{
    const std::int64_t sent = 1 + Below(50);
    const bool board = tournament.eventType == "event_boardgame";
    const nlohmann::json body =
        board ? nlohmann::json{{"stats", {{{"name", "points"}, {"value", sent}}}}} : nlohmann::json{{"score", sent}};
    Answer answer = Tournaments("PUT /v1/matches/{id}/score", "PUT", "/matches/" + tournament.matchId + "/score", body);
    // The score did not go into a match, so it is added to neither sum. Entering again resets the
    // sums if it gives a new match.
    if (answer.status == 400 && answer.json.is_object() && answer.json.value("errorCode", 0) == matchEnded)
    {
        Enter(tournament);
        return;
    }
    if (!answer.Ok() || !answer.json.contains("score") || !answer.json["score"].is_number_integer())
    {
        // The points may have been counted or not, so they only widen the range.
        tournament.score.unconfirmed += sent;
        return;
    }
    const std::int64_t now = answer.json["score"];
    const Sum& before = tournament.score;
    // With 100 known, 20 unconfirmed and 30 just sent, the answer has to lie between 130 and 150.
    // Less means lost points, more means points counted twice.
    Check(now >= before.known + sent && now <= before.known + sent + before.unconfirmed, "tournament scores",
          tournament.eventType + " answered " + std::to_string(now) + " to " + std::to_string(sent) + " sent onto " +
              std::to_string(before.known) + " (and " + std::to_string(before.unconfirmed) + " unconfirmed)");
    // The answered total settles the unanswered points, so it becomes the known sum. This has to
    // follow the check, because before refers to the very sum that is overwritten here.
    tournament.score = {now, 0};
}

std::optional<std::int64_t> Player::TournamentHeld(Tournament& tournament)
{
    Answer answer =
        Tournaments("GET /v1/matches/{id}/leaderboard", "GET",
                    "/matches/" + tournament.matchId + "/leaderboard?limit=" + std::to_string(1 + Below(30)) +
                        "&currentPlayerNeighbors=" + std::to_string(Below(4)));
    if (!answer.Ok() || !answer.json.contains("currentPlayer") || !answer.json["currentPlayer"].is_object())
    {
        return std::nullopt;
    }
    const nlohmann::json& own = answer.json["currentPlayer"];
    // An entry without a numeric score reads as 0, which is what a match holds before its first
    // score.
    return own.contains("score") && own["score"].is_number() ? static_cast<std::int64_t>(own["score"].get<double>())
                                                             : 0;
}

void Player::ReadTournament(Tournament& tournament)
{
    if (std::optional<std::int64_t> held = TournamentHeld(tournament))
    {
        const Sum& sum = tournament.score;
        // With 100 known and 20 unconfirmed, any total from 100 to 120 fits.
        Check(*held >= sum.known && *held <= sum.known + sum.unconfirmed, "tournament scores",
              tournament.eventType + " shows " + std::to_string(*held) + ", known " + std::to_string(sum.known) +
                  " and " + std::to_string(sum.unconfirmed) + " unconfirmed");
    }
}

void Player::UploadSave()
{
    // A save archive as the game packs it: a ZIP of the database, here of random bytes.
    std::string archive = "PK\x03\x04";
    const int size = 4096 + Below(60 * 1024);
    archive.reserve(static_cast<std::size_t>(size));
    // Eight bytes are added at a time behind the four of the signature, so the archive may end a
    // little over the drawn size: 4096 becomes 4100.
    while (archive.size() < static_cast<std::size_t>(size))
    {
        const std::uint64_t bits = Next();
        archive.append(reinterpret_cast<const char*>(&bits), sizeof(bits));
    }
    // The hash stands for the whole archive: it is what NewestSave reads back, so the bytes need
    // not be kept.
    const std::string hash = Services::Md5Hex(archive);
    save.Sent(hash);
    const nlohmann::json metadata = {
        {"asset", {{"level", 1 + Below(30)}, {"diamonds", Below(500)}, {"gold", Below(5000)}}},
        {"facebook_id", socialId}};
    // The token travels in the query here and not in a header, so the request bypasses Backend and
    // has to deal with a 401 itself.
    const std::string target = "/prod/asset?f=" + Escape(std::string("mg.") + platformTag + "." + name + ".zip") +
                               "&m=" + Escape(run.shared.EncodeMetadata(metadata)) + "&v=" + Escape(run.appVersion) +
                               "&auth=" + Escape(jwt);
    Answer answer = Send("PUT /prod/asset", "PUT", target, {}, archive, "application/octet-stream");
    if (answer.status == 401)
    {
        LogIn();
    }
    if (answer.Ok())
    {
        save.Acknowledged(hash);
    }
}

// Reads the hash of the first save listed, with the two levels of optional used as in StarsHeld.
// Downloading the archive is an extra check on its bytes and does not change the hash that is
// returned.
std::optional<std::optional<std::string>> Player::NewestSave(bool download)
{
    const std::string target = "/asset?id=" + Escape("mg." + name + ".zip") +
                               "&m=" + Escape(run.shared.EncodeMetadata({{"facebook_id", socialId}})) +
                               "&l=" + std::to_string(1 + Below(5));
    Answer answer = Backend("GET /prod/asset", "GET", target);
    if (!answer.Ok() || !answer.json.contains("items") || !answer.json["items"].is_array())
    {
        return std::nullopt;
    }
    if (answer.json["items"].empty())
    {
        return std::optional<std::string>();
    }
    const nlohmann::json& newest = answer.json["items"][0];
    const std::string hash = newest.value("hash", "");
    if (download)
    {
        // Only the path of the address is used, since Send connects to the run's own port.
        Answer blob = Send("GET /prod/asset/blob/{id}", "GET", PathOf(newest.value("getUrl", "")), {}, {}, {}, false);
        if (blob.Ok() && Services::Md5Hex(blob.body) != hash)
        {
            // Send has already recorded this request as a success, so the damage goes in as a
            // further entry with no time of its own.
            run.tally.Record("GET /prod/asset/blob/{id}", 0, "damaged body");
            // With the switches on, a damaged body may be one of theirs; once they are off it is not.
            if (!run.faults || verifying)
            {
                run.tally.Wrong(name + ": the saved archive's bytes differ from its hash");
            }
        }
    }
    return std::optional<std::string>(hash);
}

void Player::DownloadSave()
{
    if (std::optional<std::optional<std::string>> held = NewestSave(true))
    {
        Check(save.Allows(*held), "cloud saves",
              "the newest cloud save is " + Optional(*held) + ", " + save.Describe());
    }
}

void Player::DownloadAvatar()
{
    Answer picture = Send("GET /social/{id}?fields=picture", "GET",
                          "/social/" + (Below(2) == 0 ? std::string("me") : socialId) +
                              "?fields=" + Escape("picture.width(128).height(128){url}"),
                          {{"Authorization", "Bearer " + socialToken}});
    if (!picture.Ok())
    {
        return;
    }
    const nlohmann::json::json_pointer where("/picture/data/url");
    const std::string url =
        picture.json.contains(where) && picture.json[where].is_string() ? picture.json[where].get<std::string>() : "";
    Answer image = Send("GET /social/avatar/{n}.jpg", "GET", PathOf(url), {}, {}, {}, false);
    // A JPEG begins with the bytes FF D8. The test looks no further, so damage later in the
    // picture goes unnoticed.
    if (image.Ok() && !image.body.starts_with("\xFF\xD8"))
    {
        run.tally.Record("GET /social/avatar/{n}.jpg", 0, "damaged body");
        if (!run.faults || verifying)
        {
            run.tally.Wrong(name + ": an avatar that is no JPEG");
        }
    }
}

// Follows the chain from version to catalogue to resource, and compares each with the content that
// the run itself holds. It stops at the first link that does not fit, because the next address is
// built from it.
void Player::DownloadContent()
{
    Answer version = Send("GET content version", "GET", contentRoot + run.appVersion + ".version", {}, {}, {}, false);
    if (!version.Ok())
    {
        return;
    }
    if (version.body != run.contentVersion)
    {
        run.tally.Record("GET content version", 0, "damaged body");
        return;
    }
    if (Below(4) == 0)
    {
        Answer forced = Send("GET content forced version", "GET", std::string(contentRoot) + "forced_version.txt", {},
                             {}, {}, false);
        if (forced.Ok() && forced.body != run.appVersion)
        {
            run.tally.Record("GET content forced version", 0, "damaged body");
        }
    }
    Answer catalogue =
        Send("GET content catalogue", "GET", contentRoot + run.contentVersion + "/__info.json", {}, {}, {}, true);
    if (!catalogue.Ok() || !catalogue.json.contains("FilesInfo") || !catalogue.json["FilesInfo"].is_array() ||
        catalogue.json["FilesInfo"].size() != run.content.size())
    {
        if (catalogue.Ok())
        {
            run.tally.Record("GET content catalogue", 0, "damaged body");
        }
        return;
    }
    const nlohmann::json& entry =
        catalogue.json["FilesInfo"][static_cast<std::size_t>(Below(static_cast<int>(run.content.size())))];
    const std::string listed = entry.value("n", "");
    const auto file = std::ranges::find(run.content, listed, &ContentFile::name);
    // The catalogue has to list the file with the run's own hash and size before the file is
    // fetched.
    if (file == run.content.end() || entry.value("m", "") != file->md5 ||
        entry.value("s", std::size_t{0}) != file->bytes.size())
    {
        run.tally.Record("GET content catalogue", 0, "damaged body");
        return;
    }
    const std::string target = contentRoot + std::string("res/") + file->stored;
    const std::size_t length = file->bytes.size();
    // Of ten draws, five fetch the whole file, four a rest of it and one asks past its end.
    const int kind = Below(10);
    if (kind < 5)
    {
        Answer whole = Send("GET content resource", "GET", target, {}, {}, {}, false);
        if (whole.Ok() && Services::Md5Hex(whole.body) != file->md5)
        {
            run.tally.Record("GET content resource", 0, "damaged body");
        }
    }
    else if (kind < 9)
    {
        // A download that goes on from where an earlier one stopped.
        const std::size_t from = static_cast<std::size_t>(Next() % length);
        Answer rest = Send("GET content resource (range)", "GET", target,
                           {{"Range", "bytes=" + std::to_string(from) + "-"}}, {}, {}, false, 206);
        const std::string range =
            "bytes " + std::to_string(from) + "-" + std::to_string(length - 1) + "/" + std::to_string(length);
        // The range and the bytes are both compared. For a file of 100 bytes resumed at 40 the
        // header has to read "bytes 40-99/100" and the body has to be the last 60 bytes.
        if (rest.Ok() && (rest.Header("Content-Range") != range || rest.body != file->bytes.substr(from)))
        {
            run.tally.Record("GET content resource (range)", 0, "damaged body");
        }
    }
    else
    {
        // A download that had already finished, as the game asks again after a restart.
        Answer past = Send("GET content resource (past the end)", "GET", target,
                           {{"Range", "bytes=" + std::to_string(length) + "-"}}, {}, {}, false, 416);
        if (past.Ok() && past.Header("Content-Range") != "bytes */" + std::to_string(length))
        {
            run.tally.Record("GET content resource (past the end)", 0, "damaged body");
        }
    }
}

void Player::Play()
{
    // The deadline is tested between actions only, so one that has begun is carried through and
    // its outcome is noted for Verify.
    while (Clock::now() < run.deadline)
    {
        Pause(2 * run.pause);
        const int roll = Below(100);
        Tournament& tournament = tournaments[static_cast<std::size_t>(Below(2))];
        // The bounds are running totals out of 100, so the share of an action is the distance to
        // the bound before it: 25 for posting stars, 12 for reading them, 15 for tournament
        // scores, and 5 for renaming at the end. Moving one bound changes two shares.
        if (roll < 25)
        {
            PostStars();
        }
        else if (roll < 37)
        {
            ReadStars();
        }
        else if (roll < 52)
        {
            PostTournamentScore(tournament);
        }
        else if (roll < 60)
        {
            ReadTournament(tournament);
        }
        else if (roll < 67)
        {
            UploadSave();
        }
        else if (roll < 73)
        {
            DownloadSave();
        }
        else if (roll < 78)
        {
            DownloadAvatar();
        }
        else if (roll < 92)
        {
            DownloadContent();
        }
        else if (roll < 95)
        {
            LogIn();
        }
        else
        {
            Rename();
        }
    }
}

// Reads back everything the player wrote and compares it with what was acknowledged. It belongs
// after Play, when no more writes are under way.
void Player::Verify()
{
    // A player who did not get through the signing-up has no complete set of accounts and matches
    // to read, and Begin has already reported it.
    if (!begun)
    {
        return;
    }
    // From here on a damaged archive counts as wrong even in a run with faults.
    verifying = true;
    // The switches are off by now, so each read goes through at the first or second try.
    constexpr int tries = 3;
    const auto read = [&](auto fetch, const std::string& what) {
        // An ended token or session is renewed within the failed attempt, so the next attempt can
        // succeed with the new one.
        for (int attempt = 0; attempt < tries; ++attempt)
        {
            if (auto held = fetch())
            {
                return held;
            }
        }
        // A value that cannot be read is reported as unfinished and not as lost, since nothing is
        // known about it. The empty result below then makes the caller skip its check.
        run.tally.Unfinished(name + ": " + what + " could not be read back");
        return decltype(fetch())();
    };
    if (auto held = read([this] { return StarsHeld(); }, "the stars score"))
    {
        // The account itself holds: its token still opens the leaderboard.
        run.tally.CountWrite("accounts");
        Check(stars.Allows(*held), "stars scores",
              "at the end the stars leaderboard shows " + Optional(*held) + ", " + stars.Describe());
    }
    if (auto held = read([this] { return NameHeld(); }, "the name"))
    {
        // A player who never renamed shows no name on the leaderboard.
        Check(shownName.Allows(*held), "names",
              "at the end the name reads " + Optional(*held) + ", " + shownName.Describe());
    }
    if (auto held = read([this] { return NewestSave(true); }, "the cloud save"))
    {
        Check(save.Allows(*held), "cloud saves",
              "at the end the newest cloud save is " + Optional(*held) + ", " + save.Describe());
    }
    for (Tournament& tournament : tournaments)
    {
        if (auto held = read([&] { return TournamentHeld(tournament); }, tournament.eventType + "'s score"))
        {
            const Sum& sum = tournament.score;
            Check(*held >= sum.known && *held <= sum.known + sum.unconfirmed, "tournament scores",
                  "at the end " + tournament.eventType + " shows " + std::to_string(*held) + ", known " +
                      std::to_string(sum.known) + " and " + std::to_string(sum.unconfirmed) + " unconfirmed");
        }
    }
}

} // namespace Load
