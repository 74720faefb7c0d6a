/*
 * Checks the tournament routes from a player's first registration to the claimed prize. Join gets
 * a player a token and a session, Live finds the tournament of a type, Enter gives a match in it,
 * and Board reads that match's leaderboard; all of them go through Call, which sets the headers
 * these routes need. Time is not waited for: the tests move the services' clock or arm a
 * tournament switch. A session lasts a day on that same clock, so a test that moves further has to
 * join again.
 */
#include "tests/services/services_test.h"

using Testing::Reply;

namespace
{

// Milliseconds, as in the services' clock and the tournaments' dates: 3,600,000 for an hour and
// 86,400,000 for a day.
constexpr std::int64_t hourMs = 60 * 60 * 1000;
constexpr std::int64_t dayMs = 24 * hourMs;

/// The JSON that standard Base64 carries; null when it carries none.
nlohmann::json FromBase64Json(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text)
    {
        // Padding ends the text. Fewer than eight bits may be left over by then, and they are
        // dropped.
        if (c == '=')
        {
            break;
        }
        const std::size_t value = alphabet.find(c);
        if (value == std::string::npos)
        {
            return nullptr;
        }
        // Older bits run out at the top of the unsigned group, which does no harm because just the
        // lowest ones are still needed. For "TQ==" the values 19 and 16 make 19 * 64 + 16 = 1232
        // with 12 bits; 1232 >> 4 = 77, which is "M".
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xff);
        }
    }
    // Parsed without exceptions: bytes that are not JSON give a discarded value, whereas a
    // character outside the alphabet has already returned null above.
    return nlohmann::json::parse(bytes, nullptr, false);
}

class TournamentsTest : public Testing::ServicesTest
{
protected:
    // What a player has to send along: the game key, the token that registration gives, and the
    // session that each authentication makes anew from that token.
    struct Player
    {
        std::string key;
        std::string token;
        std::string session;
    };

    std::string GameKey(const char* flavour = "release") const { return client["tournament_keys"][flavour]; }

    // Stands beside Send because these routes take X-Api-Key and Session-Id headers instead of a
    // bearer token. An empty key or session leaves its header out, which is how the tests ask
    // without one. Without an answer the status stays 0.
    Reply Call(const std::string& method, const std::string& target, const nlohmann::json& body = nullptr,
               const std::string& key = {}, const std::string& session = {}, httplib::Headers headers = {})
    {
        httplib::Client http("127.0.0.1", services.Port());
        if (!key.empty())
        {
            headers.emplace("X-Api-Key", key);
        }
        if (!session.empty())
        {
            headers.emplace("Session-Id", session);
        }
        // A null body is sent as empty text, whereas an empty object is sent as "{}".
        const std::string text = body.is_null() ? std::string() : body.dump();
        httplib::Result result = method == "GET"    ? http.Get(target.c_str(), headers)
                                 : method == "POST" ? http.Post(target.c_str(), headers, text, "application/json")
                                                    : http.Put(target.c_str(), headers, text, "application/json");
        Reply reply;
        if (result)
        {
            reply.status = result->status;
            reply.body = result->body;
            reply.json = nlohmann::json::parse(reply.body, nullptr, false);
        }
        return reply;
    }

    Reply Call(const Player& player, const std::string& method, const std::string& target,
               const nlohmann::json& body = nullptr)
    {
        return Call(method, target, body, player.key, player.session);
    }

    // Registers first, since the authentication needs the token that this returns. A new player is
    // made on each call, even under a name already used. The build type sent stays "release"
    // whichever flavour of key is chosen.
    Player Join(const std::string& name = "Ann", const char* flavour = "release")
    {
        Player player{GameKey(flavour)};
        Reply registered = Call("POST", "/v1/players/register", nullptr, player.key);
        EXPECT_EQ(registered.status, 200) << registered.body;
        player.token = registered.json.value("playerToken", "");
        Reply auth = Call("POST", "/v1/players/auth",
                          {{"appBuildType", "release"},
                           {"deviceOSType", "android"},
                           {"playerName", name},
                           {"playerToken", player.token}},
                          player.key);
        EXPECT_EQ(auth.status, 200) << auth.body;
        player.session = auth.json.value("sessionId", "");
        return player;
    }

    // Gives the tournament of a type when the answer holds exactly one, and null otherwise, so
    // callers check is_object before they read members. The filter also takes "upcoming".
    nlohmann::json Live(const Player& player, const std::string& type, const char* filter = "live")
    {
        Reply reply =
            Call(player, "GET",
                 std::string("/v1/tournaments?filterBy=") + filter + "&period=all&playerAttributes=" +
                     Testing::Escape(nlohmann::json{{"event_type", type}}.dump()) + "&participantType=INDIVIDUAL");
        // Has to come before the list is read: a 204 has no body, so there is no JSON object to
        // look into.
        if (reply.status == 204)
        {
            EXPECT_TRUE(reply.body.empty());
            return nullptr;
        }
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json["tournaments"].size() == 1 ? reply.json["tournaments"][0] : nlohmann::json();
    }

    // Gives the match's id. Entering the same tournament again gives the same match, so a test may
    // call this repeatedly.
    std::string Enter(const Player& player, const nlohmann::json& tournament)
    {
        Reply reply =
            Call(player, "POST", "/v1/tournaments/" + tournament["tournamentId"].get<std::string>() + "/enter",
                 {{"playerAttributes", {{"event_type", "event_tournament"}}}});
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json.value("matchId", "");
    }

    nlohmann::json Board(const Player& player, const std::string& match, const std::string& query = "?limit=100")
    {
        Reply reply = Call(player, "GET", "/v1/matches/" + match + "/leaderboard" + query);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json;
    }

    // Arms a switch and records a refusal with its message, but lets the test go on.
    void Switch(const std::string& spec)
    {
        std::string error;
        EXPECT_TRUE(services.Switches().Arm(spec, &error)) << spec << ": " << error;
    }
};

TEST_F(TournamentsTest, SessionsNeedAGameKeyAndALiveSession)
{
    // A missing key and an unknown one are told apart: the first has error code 3, the second is
    // refused with 403.
    EXPECT_EQ(Call("POST", "/v1/players/register").json["errorCode"], 3);
    EXPECT_EQ(Call("POST", "/v1/players/register", nullptr, "00000000-0000-0000-0000-000000000000").status, 403);
    // Both keys are GUID text and stay the same across starts of the store.
    for (const char* flavour : {"sandbox", "release"})
    {
        EXPECT_EQ(GameKey(flavour).size(), 36u);
        EXPECT_EQ(GameKey(flavour)[8], '-');
    }

    Player ann = Join("Ann", "sandbox");
    // Authenticating again with the same token opens another session beside the first, which stays
    // valid: the list below is still read with the old one.
    Reply auth = Call("POST", "/v1/players/auth", {{"playerToken", ann.token}}, ann.key);
    EXPECT_EQ(auth["sessionApiKey"], ann.key);
    // The expiry is one day ahead on the services' clock; 5000 ms allow for the time between the
    // answer and this reading.
    EXPECT_NEAR(auth["sessionExpirationDate"].get<double>(), static_cast<double>(services.NowMs() + dayMs), 5000);
    EXPECT_NE(auth["sessionId"], ann.session);
    EXPECT_EQ(Call("POST", "/v1/players/auth", {{"playerToken", "forged"}}, ann.key).json["errorCode"], 2);

    const std::string list = "/v1/tournaments?filterBy=live";
    EXPECT_EQ(Call(ann, "GET", list).status, 200);
    // In turn: no session, no key, a session used with the other flavour's key, and an unknown
    // session. The third shows that a session belongs to the key it was made with.
    for (const auto& [key, session] : std::vector<std::pair<std::string, std::string>>{
             {ann.key, ""}, {"", ann.session}, {GameKey("release"), ann.session}, {ann.key, "stale"}})
    {
        Reply refused = Call("GET", list, nullptr, key, session);
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.json, nlohmann::json::parse(refused.body));
        EXPECT_EQ(refused["errorCode"], 2);
    }

    // A session ends at its expiry, or at once under the switch.
    services.MoveClock(std::chrono::milliseconds(dayMs));
    EXPECT_EQ(Call(ann, "GET", list).status, 401);
    // Bob joins after the clock was moved, so his session is fresh and it is the switch that ends
    // it.
    Player bob = Join("Bob");
    Switch("tournament,do=expire");
    EXPECT_EQ(Call(bob, "GET", list).status, 401);

    Switch("tournament,do=otherkey");
    Reply other = Call("POST", "/v1/players/auth", {{"playerToken", bob.token}}, bob.key);
    EXPECT_EQ(other.status, 200);
    EXPECT_NE(other["sessionApiKey"], bob.key);
    EXPECT_EQ(other["sessionApiKey"].get<std::string>().size(), 36u);
    // Brings the session key back to the game's own.
    Switch("tournament,do=gamekey");
    EXPECT_EQ(Call("POST", "/v1/players/auth", {{"playerToken", bob.token}}, bob.key).json["sessionApiKey"], bob.key);

    // The rename travels as a POST that names PATCH.
    Reply rename = Call("POST", "/v1/players", {{"playerName", "Bobby"}}, bob.key,
                        Call("POST", "/v1/players/auth", {{"playerToken", bob.token}}, bob.key)["sessionId"],
                        {{"X-HTTP-Method-Override", "PATCH"}});
    EXPECT_EQ(rename.status, 200) << rename.body;

    std::string error;
    EXPECT_FALSE(services.Switches().Arm("tournament,do=explode", &error));
    // A well-formed switch is refused as well when it names an unknown event.
    EXPECT_FALSE(services.Switches().Arm("tournament,event=event_chess,do=end", &error));
}

TEST_F(TournamentsTest, EachTypeRunsOneTournamentAtATimeFromUtcMidnight)
{
    Player ann = Join();
    const std::int64_t now = services.NowMs();
    // The two types differ in length: one day for event_tournament, two for event_boardgame.
    for (const auto& [type, length] : {std::pair{"event_tournament", dayMs}, std::pair{"event_boardgame", 2 * dayMs}})
    {
        SCOPED_TRACE(type);
        nlohmann::json live = Live(ann, type);
        ASSERT_TRUE(live.is_object());
        // Days counted from the Unix epoch begin at multiples of 86,400,000 ms, so no remainder
        // means midnight UTC.
        EXPECT_EQ(live["dateStart"].get<std::int64_t>() % dayMs, 0);
        EXPECT_EQ(live["dateEnd"].get<std::int64_t>() - live["dateStart"].get<std::int64_t>(), length);
        // The start belongs to the tournament and the end does not: at dateEnd the next one is
        // already live.
        EXPECT_LE(live["dateStart"].get<std::int64_t>(), now);
        EXPECT_GT(live["dateEnd"].get<std::int64_t>(), now);
        EXPECT_TRUE(live["canEnter"].get<bool>());
        EXPECT_EQ(live["participantType"], "INDIVIDUAL");
        EXPECT_EQ(live["scoreType"], "CUMULATIVE");
        EXPECT_EQ(live["winType"], "HIGHEST");
        EXPECT_EQ(Live(ann, type)["tournamentId"], live["tournamentId"]);
        nlohmann::json next = Live(ann, type, "upcoming");
        // The upcoming tournament begins exactly where the live one ends, without a gap or an
        // overlap.
        EXPECT_EQ(next["dateStart"], live["dateEnd"]);
        EXPECT_FALSE(next["canEnter"].get<bool>());
    }
    // Passes when the stat is missing as well as when it is empty; the board game names one.
    EXPECT_EQ(Live(ann, "event_tournament").value("leaderboardStat", ""), "");
    EXPECT_EQ(Live(ann, "event_boardgame")["leaderboardStat"], "points");
    EXPECT_EQ(Live(ann, "event_chess"), nullptr);
    // Without an event type in the query both types are listed.
    EXPECT_EQ(Call(ann, "GET", "/v1/tournaments?filterBy=live")["tournaments"].size(), 2u);
    // The switches of every route reach these too.
    Switch("error,status=503,path=/v1/tournaments");
    EXPECT_EQ(Call(ann, "GET", "/v1/tournaments?filterBy=live").status, 503);
    EXPECT_EQ(Call(ann, "GET", "/v1/tournaments?filterBy=live").status, 200);

    // An upcoming tournament cannot be entered yet.
    Reply early = Call(ann, "POST",
                       "/v1/tournaments/" +
                           Live(ann, "event_tournament", "upcoming")["tournamentId"].get<std::string>() + "/enter");
    EXPECT_EQ(early.status, 400);

    // Past the end the next one is live, and the one after it upcoming.
    nlohmann::json first = Live(ann, "event_tournament");
    // now was read at the start of the test and real time has passed since, so the clock lands at
    // the end or slightly after it, never before.
    services.MoveClock(std::chrono::milliseconds(first["dateEnd"].get<std::int64_t>() - now));
    nlohmann::json second = Live(ann, "event_tournament");
    EXPECT_EQ(second["dateStart"], first["dateEnd"]);
    services.MoveClock(std::chrono::milliseconds(10 * dayMs));
    // Ten days outlast Ann's session, so a new player asks. The schedule still falls on midnight
    // after such a jump.
    EXPECT_EQ(Live(Join("Bob"), "event_tournament")["dateStart"].get<std::int64_t>() % dayMs, 0);

    const nlohmann::json config = nlohmann::json::parse(Get("/config").body);
    EXPECT_EQ(config["mg_tournament"], nlohmann::json::parse(R"({"active":1,"start_level":4,"score_limit":12})"));
    EXPECT_EQ(config["event_boardgame"], nlohmann::json::parse(R"({"active":1,"start_level":6,"score_limit":20})"));
}

TEST_F(TournamentsTest, APlayerMeetsTwentyNineBotsThatClimbAtTheirOwnPace)
{
    Player ann = Join();
    // A day from now, so that every bot has begun eight hours on.
    Switch("tournament,do=test,length=86400");
    nlohmann::json tournament = Live(ann, "event_tournament");
    const std::string match = Enter(ann, tournament);
    EXPECT_EQ(Enter(ann, tournament), match);
    // Another player gets a match of her own in the same tournament.
    EXPECT_NE(Enter(Join("Bob"), tournament), match);

    const std::string score = "/v1/matches/" + match + "/score";
    // Eight hours on, the slowest bot has under 40 points and the fastest over 200, whatever the match's seed.
    EXPECT_EQ(Call(ann, "PUT", score, {{"score", 98}})["score"], 98);
    // The scores add up: 98 + 2 = 100.
    EXPECT_EQ(Call(ann, "PUT", score, {{"score", 2}})["score"], 100);
    // A negative score, one past a billion, a fraction and a missing score are refused. They leave
    // the total alone, as the board below still shows 100.
    for (const nlohmann::json& bad : {nlohmann::json{{"score", -1}}, nlohmann::json{{"score", 1000000001}},
                                      nlohmann::json{{"score", 1.5}}, nlohmann::json::object()})
    {
        EXPECT_EQ(Call(ann, "PUT", score, bad).status, 400) << bad;
    }

    // What holds for a board at any time: 29 bots and the player make 30 rows, the ranks run from
    // 1 to 30 without sharing a place on equal scores, the scores do not rise further down, and
    // exactly one row is the player's.
    auto check = [&](const nlohmann::json& board) {
        const nlohmann::json& rows = board["leaderboard"];
        EXPECT_EQ(rows.size(), 30u);
        int players = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(rows[i]["rank"], i + 1);
            if (i > 0)
            {
                EXPECT_GE(rows[i - 1]["score"].get<std::int64_t>(), rows[i]["score"].get<std::int64_t>());
            }
            players += rows[i]["isCurrentPlayer"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(players, 1);
        EXPECT_TRUE(board["currentPlayer"]["isCurrentPlayer"].get<bool>());
        EXPECT_EQ(board["currentPlayer"]["playerName"], "Ann");
    };
    nlohmann::json start = Board(ann, match);
    check(start);
    EXPECT_EQ(start["currentPlayer"]["score"], 100);
    EXPECT_EQ(start["currentPlayer"]["rank"], 1);
    // Reading the board does not itself move the bots.
    EXPECT_EQ(Board(ann, match)["leaderboard"], start["leaderboard"]);

    // The bots go on while the player waits, and some pass her; each keeps its id and name, and none loses points.
    // Bots sit out whole hours of the clock: a minute past an hour, so that the twenty minutes below lie in one.
    const std::int64_t intoHour = services.NowMs() % hourMs;
    // With the clock at 10:17 this moves 8 h - 17 min + 1 min, to 18:01, and the twenty minutes
    // below end at 18:21 in the same hour. Together the moves stay well under a day, so Ann's
    // session still holds.
    services.MoveClock(std::chrono::milliseconds(8 * hourMs - intoHour + 60 * 1000));
    nlohmann::json before = Board(ann, match);
    check(before);
    // Neither first nor last: some bots have passed her 100 points and some have not.
    EXPECT_GT(before["currentPlayer"]["rank"].get<int>(), 1);
    EXPECT_LT(before["currentPlayer"]["rank"].get<int>(), 30);
    // In twenty minutes most play on, but some sit the hour out.
    services.MoveClock(std::chrono::milliseconds(20 * 60 * 1000));
    nlohmann::json after = Board(ann, match);
    check(after);
    // Keyed by id, because the rows may change places between the two boards.
    std::map<std::string, std::int64_t> earlier;
    for (const nlohmann::json& row : before["leaderboard"])
    {
        earlier[row["externalPlayerId"]] = row["score"];
    }
    int climbed = 0;
    for (const nlohmann::json& row : after["leaderboard"])
    {
        // Checked before the lookups below, because operator[] on the map would add a missing id
        // with 0 points and hide the change.
        ASSERT_TRUE(earlier.contains(row["externalPlayerId"]));
        EXPECT_GE(row["score"].get<std::int64_t>(), earlier[row["externalPlayerId"]]);
        climbed += row["score"].get<std::int64_t>() > earlier[row["externalPlayerId"]] ? 1 : 0;
    }
    // Ann's own score stands still, so at most 29 rows can climb; fewer than 29 means that at
    // least one bot sat the hour out.
    EXPECT_GT(climbed, 8);
    EXPECT_LT(climbed, 29);

    // The limit cuts the top list to three rows. The neighbours are a list of their own, with at
    // most one row on either side of the player and her own row between them.
    nlohmann::json near = Board(ann, match, "?limit=3&currentPlayerNeighbors=1");
    EXPECT_EQ(near["leaderboard"].size(), 3u);
    EXPECT_LE(near["neighbors"].size(), 3u);
    EXPECT_TRUE(std::any_of(near["neighbors"].begin(), near["neighbors"].end(),
                            [](const nlohmann::json& row) { return row["isCurrentPlayer"].get<bool>(); }));

    // Another player's match is unknown to her.
    Player bob = Join("Bob");
    // Answered as not found, and so the same whether reading or scoring.
    EXPECT_EQ(Call(bob, "GET", "/v1/matches/" + match).status, 404);
    EXPECT_EQ(Call(bob, "PUT", score, {{"score", 1}}).status, 404);
}

TEST_F(TournamentsTest, TheBoardGameCountsItsPointsStat)
{
    Player ann = Join();
    const std::string match = Enter(ann, Live(ann, "event_boardgame"));
    const std::string score = "/v1/matches/" + match + "/score";
    // This type counts the named stat in place of a plain score. An entry without a value is
    // accepted and adds nothing, so the total stays 70, while a bare score is refused.
    EXPECT_EQ(Call(ann, "PUT", score, {{"stats", {{{"name", "points"}, {"value", 70}}}}})["score"], 70);
    EXPECT_EQ(Call(ann, "PUT", score, {{"stats", {{{"name", "points"}}}}})["score"], 70);
    EXPECT_EQ(Call(ann, "PUT", score, {{"score", 5}}).status, 400);
    EXPECT_EQ(Board(ann, match)["leaderboardStat"], "points");
}

TEST_F(TournamentsTest, AnEndedMatchRefusesScoresAndPaysItsPrizeOnce)
{
    Player ann = Join();
    const std::string match = Enter(ann, Live(ann, "event_tournament"));
    // The prize checked below goes by the final rank, so her score has to be ahead of every bot's
    // when the match ends.
    ASSERT_EQ(Call(ann, "PUT", "/v1/matches/" + match + "/score", {{"score", 1000000}}).status, 200);
    Reply entered =
        Call(ann, "POST", "/v1/matches/" + match + "/enter", {{"playerAttributes", nlohmann::json::object()}});
    EXPECT_EQ(entered.status, 200);
    // The waypoints: four steps of activities, each with a loot table.
    const nlohmann::json steps = FromBase64Json(entered["metadata"]);
    // Stops here when the metadata did not decode; the loop below would otherwise run over nothing
    // and pass.
    ASSERT_EQ(steps.size(), 4u);
    for (const nlohmann::json& step : steps)
    {
        EXPECT_GT(step["p"].get<int>(), 0);
        EXPECT_TRUE(step["r"].is_string());
    }

    // Ends the running tournament at once, without moving the clock, so the session and the match
    // stay as they are.
    Switch("tournament,event=event_tournament,do=end");
    for (const char* route : {"/enter", "/score"})
    {
        // Entering is a POST and scoring a PUT; both carry the same body, and both get error code
        // 222 for the ended match.
        Reply refused =
            Call(ann, std::string(route) == "/enter" ? "POST" : "PUT", "/v1/matches/" + match + route, {{"score", 1}});
        EXPECT_EQ(refused.status, 400) << route;
        EXPECT_EQ(refused["errorCode"], 222) << route;
    }
    Reply details = Call(ann, "GET", "/v1/matches/" + match + "?playerAttributes=%7B%7D");
    EXPECT_FALSE(details["canEnter"].get<bool>());
    // The refused score of 1 left the total as it was.
    EXPECT_EQ(details["lastScore"], 1000000);
    ASSERT_EQ(details["awardedPrizes"].size(), 1u);
    const nlohmann::json prize = details["awardedPrizes"][0];
    EXPECT_EQ(prize["imageUrl"], "n_rwrd?gold=500&diamonds=20&lootboxtype=Reward1");
    EXPECT_EQ(prize["status"], "UNCLAIMED");
    // A second reading shows the same prize with the same id: looking at an ended match does not
    // award another.
    EXPECT_EQ(Call(ann, "GET", "/v1/matches/" + match)["awardedPrizes"], details["awardedPrizes"]);
    EXPECT_EQ(Call(ann, "GET", "/v1/matches?filterBy=unclaimed-prizes")["matches"].size(), 1u);
    EXPECT_EQ(Call(ann, "GET", "/v1/prizes/" + prize["awardedPrizeId"].get<std::string>())["imageUrl"],
              prize["imageUrl"]);

    // The same id twice and one that does not exist. The first is paid, the repeat fails because
    // the prize is then already claimed, and the unknown one fails too; the failures keep the
    // order of the request.
    const nlohmann::json ids = {prize["awardedPrizeId"], prize["awardedPrizeId"], "unknown"};
    Reply claim = Call(ann, "POST", "/v1/prizes/claim", {{"awardedPrizeIds", ids}});
    EXPECT_EQ(claim["prizes"].size(), 1u);
    EXPECT_EQ(claim["prizes"][0]["prizeInfo"], prize["imageUrl"]);
    EXPECT_EQ(claim["failedAwardedPrizeIds"], nlohmann::json({prize["awardedPrizeId"], "unknown"}));
    // A later claim of the same prize pays nothing either.
    EXPECT_EQ(Call(ann, "POST", "/v1/prizes/claim", {{"awardedPrizeIds", {prize["awardedPrizeId"]}}})["prizes"].size(),
              0u);
    // The match has moved from the unclaimed list to the claimed one.
    EXPECT_EQ(Call(ann, "GET", "/v1/matches?filterBy=claimed-prizes")["matches"].size(), 1u);

    // The next tournament follows at once; after a stop none is live until the schedule resumes.
    nlohmann::json next = Live(ann, "event_tournament");
    ASSERT_TRUE(next.is_object());
    EXPECT_NE(Enter(ann, next), match);
    // Without an event the stop reaches both types. The resume below names one, so the other stays
    // stopped.
    Switch("tournament,do=stop");
    EXPECT_EQ(Live(ann, "event_tournament"), nullptr);
    EXPECT_EQ(Live(ann, "event_boardgame"), nullptr);
    Switch("tournament,event=event_boardgame,do=resume");
    EXPECT_TRUE(Live(ann, "event_boardgame").is_object());
    EXPECT_EQ(Live(ann, "event_tournament"), nullptr);
}

TEST_F(TournamentsTest, ATestTournamentTakesItsOwnRules)
{
    Player ann = Join();
    // Names no event, and the test tournament takes the place of event_tournament. The length is
    // in seconds, so 60 shows as 60,000 ms between the dates.
    Switch("tournament,do=test,length=60,players=5,pace=0,score=individual,win=lowest,stat=moves,prizes=wide,"
           "metadata=bad");
    nlohmann::json test = Live(ann, "event_tournament");
    EXPECT_EQ(test["dateEnd"].get<std::int64_t>() - test["dateStart"].get<std::int64_t>(), 60000);
    EXPECT_EQ(test["playersPerMatch"], 5);
    EXPECT_EQ(test["scoreType"], "INDIVIDUAL");
    EXPECT_EQ(test["winType"], "LOWEST");
    EXPECT_EQ(test["leaderboardStat"], "moves");
    // The largest signed 32-bit number: the last bundle of the wide prizes reaches as far as such
    // a rank can go.
    EXPECT_EQ(test["prizeBundles"].back()["rankTo"], 2147483647);
    const std::string match = Enter(ann, test);
    const std::string score = "/v1/matches/" + match + "/score";
    EXPECT_EQ(Call(ann, "PUT", score, {{"stats", {{{"name", "moves"}, {"value", 9}}}}})["score"], 9);
    EXPECT_EQ(Call(ann, "PUT", score, {{"stats", {{{"name", "moves"}, {"value", 4}}}}})["score"], 4);
    // Individual scores are not added up, and the lowest wins: of 9, 4 and 7 the 4 stays.
    EXPECT_EQ(Call(ann, "PUT", score, {{"stats", {{{"name", "moves"}, {"value", 7}}}}})["score"], 4);
    nlohmann::json board = Board(ann, match);
    EXPECT_EQ(board["leaderboard"].size(), 5u);
    // Without pace the bots stay at 0, which the lowest score ranks first.
    EXPECT_EQ(board["currentPlayer"]["rank"], 5);
    // The '*' lies outside the Base64 alphabet, so this metadata cannot be decoded. Entering a
    // second time still returns it.
    EXPECT_EQ(Call(ann, "POST", "/v1/tournaments/" + test["tournamentId"].get<std::string>() + "/enter")["metadata"],
              "not*base64!");

    // After it the regular tournaments follow.
    services.MoveClock(std::chrono::milliseconds(60000));
    nlohmann::json next = Live(ann, "event_tournament");
    // The regular schedule resumes from the end of the test tournament, even where that is not
    // midnight, and with the usual 30 players.
    EXPECT_EQ(next["dateStart"], test["dateEnd"]);
    EXPECT_EQ(next["playersPerMatch"], 30);

    // Each malformed prize list is paired with the check for its particular oddity: ranks that go
    // on at 3 in the second bundle, or a first link of an unusual form and a second bundle with
    // none.
    for (const auto& [variant, check] : std::vector<std::pair<std::string, std::function<void(const nlohmann::json&)>>>{
             {"broken", [](const nlohmann::json& p) { EXPECT_EQ(p[1]["rankFrom"], 3); }},
             {"badlink", [](const nlohmann::json& p) {
                  EXPECT_EQ(p[0]["imageUrl"], "n_hello");
                  EXPECT_FALSE(p[1].contains("imageUrl"));
              }}})
    {
        Switch("tournament,do=test,event=event_boardgame,prizes=" + variant + ",metadata=none");
        nlohmann::json live = Live(ann, "event_boardgame");
        check(live["prizeBundles"]);
        Reply entered = Call(ann, "POST", "/v1/tournaments/" + live["tournamentId"].get<std::string>() + "/enter");
        // With metadata=none the member is left out altogether rather than sent empty.
        EXPECT_FALSE(entered.json.contains("metadata"));
    }
}

} // namespace
