/*
 * Checks over HTTP how the leaderboard ranks real accounts among the bots that the service creates
 * itself. Join gives a test an account with its token and reg_id, Score posts a result for it, and
 * Table reads back the rows as that account sees them. Time is the service's own clock, which the
 * tests move by hand, so ties and bot growth need no real waiting. The order of calls matters: a
 * tie goes to whoever posted first, and later requests build on the scores, names and attributes
 * that earlier ones left behind.
 */
#include "tests/services/services_test.h"

using Testing::Reply;

namespace
{

class LeaderboardTest : public Testing::ServicesTest
{
protected:
    // What a request needs to act for one account: the token proves who is calling, and regId must
    // belong to that same account or the service answers 403.
    struct Player
    {
        std::string name;
        std::string token;
        std::int64_t regId = 0;
    };

    Player Join(const std::string& name)
    {
        // regId stays 0 here, because looking it up needs the token that Register has just
        // returned.
        Player player{name, Register(name)};
        player.regId = RegId(player.token, name);
        return player;
    }

    Reply Score(const Player& player, const nlohmann::json& score, const std::string& board = "stars")
    {
        nlohmann::json body = {{"reg_id", player.regId}, {"leaderboard", board}, {"country", ""}};
        // A null score leaves the key out of the body altogether, which is how a test sends a
        // request without a score. Any other JSON value goes through unchanged, so text such as
        // "12" can be sent too.
        if (!score.is_null())
        {
            body["score"] = score;
        }
        return Post("/prod/leaderboard/score", body, player.token);
    }

    nlohmann::json Table(const Player& player, int count, const char* country = nullptr,
                         const std::string& board = "stars")
    {
        std::string target = "/prod/leaderboard?reg_id=" + std::to_string(player.regId) + "&leaderboard=" + board +
                             "&top_players_count=" + std::to_string(count);
        // A null country leaves the parameter out and asks for the world table. An empty string
        // still adds "&country=", which asks for the table of the player's home country.
        if (country)
        {
            target += std::string("&country=") + country;
        }
        Reply reply = Get(target, player.token);
        // EXPECT rather than ASSERT, because an ASSERT macro can only be used in a function that
        // returns void.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.json["items"];
    }
};

TEST_F(LeaderboardTest, RanksByScoreThenEarlierTimeAndKeepsTheLatestScore)
{
    Player ann = Join("a0000000-0000-0000-0000-000000000001");
    Player bob = Join("b0000000-0000-0000-0000-000000000002");
    Player cid = Join("c0000000-0000-0000-0000-000000000003");
    // Asking again for the same name must give the same id, so a reg_id can be kept between calls.
    EXPECT_EQ(RegId(ann.token, ann.name), ann.regId);
    EXPECT_NE(ann.regId, bob.regId);

    // Above every bot.
    ASSERT_EQ(Score(ann, 5e6).status, 200);
    ASSERT_EQ(Score(bob, 2e6).status, 200);
    // The clock steps make the tie decidable: Bob posts 2e6 at second 0, Cid 3e6 at second 1, and
    // Ann falls to 2e6 at second 2. The expected order is therefore Cid, Bob, Ann.
    services.MoveClock(std::chrono::seconds(1));
    ASSERT_EQ(Score(cid, 3e6).status, 200);
    services.MoveClock(std::chrono::seconds(1));
    ASSERT_EQ(Score(ann, 2e6).status, 200);

    nlohmann::json rows = Table(cid, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["score"], 3e6);
    // player_flag marks the row of the account that asks, so it is true for Cid alone in this
    // table.
    EXPECT_TRUE(rows[0]["player_flag"]);
    EXPECT_EQ(rows[1]["score"], 2e6);
    EXPECT_FALSE(rows[1]["player_flag"]);
    EXPECT_EQ(rows[2]["score"], 2e6);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i]["n"], i + 1);
        // The account names contain dashes, so an id without any dash cannot be the name itself.
        EXPECT_EQ(rows[i]["id"].get<std::string>().find('-'), std::string::npos) << "an account name leaked";
    }
    // Bob reached 2e6 first.
    std::string bobId = Table(bob, 3)[1]["id"];
    // The scores of rows 1 and 2 are equal, so only the id tells Bob from Ann. This relies on a
    // player's id being the same whoever asks for the table.
    EXPECT_EQ(rows[1]["id"], bobId);
    // Each leaderboard ranks on its own.
    EXPECT_EQ(Score(ann, 9e8, "other").status, 200);
    EXPECT_EQ(Table(ann, 1, nullptr, "other")[0]["score"], 9e8);
    EXPECT_EQ(Table(cid, 1)[0]["score"], 3e6);
    // Ann's latest score replaced her first, so she is below the top.
    EXPECT_EQ(Table(ann, 1)[0]["n"], 3);
}

TEST_F(LeaderboardTest, APlayerBelowTheTopTakesTheLastRowAtTheirRealPlace)
{
    Player ann = Join("a0000000-0000-0000-0000-000000000001");
    Player bob = Join("b0000000-0000-0000-0000-000000000002");
    ASSERT_EQ(Score(bob, 1e6).status, 200);
    // Absent means 0, below every bot.
    ASSERT_EQ(Score(ann, nullptr).status, 200);
    // The name is set by a separate request, as a score carries none. The table must later show
    // "Ann" and not the account name.
    Reply named =
        Send("PUT", "/prod/leaderboard/player",
             nlohmann::json{{"reg_id", ann.regId}, {"player_id", ann.name}, {"player_name", "Ann"}}.dump(), ann.token);
    ASSERT_EQ(named.status, 200) << named.body;

    nlohmann::json rows = Table(ann, 5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["score"], 1e6);
    // With a count of 5, the top four places fill rows 0 to 3 and the last row is given up to the
    // asking player.
    const nlohmann::json& own = rows[4];
    EXPECT_TRUE(own["player_flag"]);
    EXPECT_EQ(own["name"], "Ann");
    EXPECT_EQ(own["score"], 0.0);
    // 300 bots and Bob are ahead of a score of 0.
    EXPECT_EQ(own["n"], 302);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rows[i]["n"], i + 1);
        EXPECT_FALSE(rows[i]["player_flag"]);
    }
}

TEST_F(LeaderboardTest, BotsAreSeededOnceAndGrowAtReadTime)
{
    Player ann = Join("a0000000-0000-0000-0000-000000000001");
    nlohmann::json world = Table(ann, 100);
    ASSERT_EQ(world.size(), 100u);
    // Scores by row id, kept so that the same bots can be compared after the clock has moved.
    std::map<std::string, double> before;
    int nameless = 0;
    for (const nlohmann::json& row : world)
    {
        before[row["id"]] = row["score"];
        nameless += row.contains("name") ? 0 : 1;
        // The attributes travel as a string that itself holds JSON, so they need a second parse.
        nlohmann::json attributes = nlohmann::json::parse(row["attributes"].get<std::string>());
        EXPECT_GE(attributes["l"].get<int>(), 1);
        EXPECT_LE(row["score"].get<double>(), 192.0);
    }
    EXPECT_GT(nameless, 0);
    EXPECT_LT(nameless, 30);

    // The home country holds 40% of the bots; the player has no score there yet.
    ASSERT_EQ(Score(ann, 1.0).status, 200);
    // Ann's home is DE, so the empty country and "DE" must give identical tables. Her score of 1.0
    // is below all 120 home bots (40% of 300), which puts her in the last row at place 121.
    nlohmann::json home = Table(ann, 100, "");
    nlohmann::json germany = Table(ann, 100, "DE");
    EXPECT_EQ(home, germany);
    EXPECT_EQ(home.back()["n"].get<int>(), 121) << "120 bots at home, then the player";
    // The country has to be a code: the full name is refused rather than treated as an empty
    // table.
    EXPECT_EQ(Get("/prod/leaderboard?reg_id=" + std::to_string(ann.regId) +
                      "&leaderboard=stars&top_players_count=5&country=Germany",
                  ann.token)
                  .status,
              400);

    services.MoveClock(std::chrono::hours(24 * 60));
    // The token from Join was issued 60 days earlier by the service's clock, so a new one is
    // fetched before the next read.
    ann.token = Post("/prod/user/token", {{"name", ann.name}, {"pass", PasswordFor(ann.name)}}).json["jwt"];
    int grown = 0;
    for (const nlohmann::json& row : Table(ann, 100))
    {
        // A bot that has climbed into the top 100 since the first read has no earlier score.
        // Without this check, the map's operator[] would insert 0 for it and count it as grown.
        if (before.contains(row["id"]))
        {
            EXPECT_GE(row["score"].get<double>(), before[row["id"]]);
            grown += row["score"].get<double>() > before[row["id"]] ? 1 : 0;
        }
    }
    EXPECT_GT(grown, 0);

    // A second start of the same store keeps the same bots.
    services.Stop();
    // Opened on the same folder after the first service has stopped, so the two do not run on one
    // store at once.
    Services::LocalServices again(Services::Options{folder / "store", 0, ""});
    ASSERT_TRUE(again.Start());
    // The first service is stopped, so these requests need a client on the second one's port,
    // which is read after Start.
    httplib::Client http("127.0.0.1", again.Port());
    // The moved clock went with the first copy, so its token is not yet valid here.
    auto login =
        http.Post("/prod/user/token", nlohmann::json{{"name", ann.name}, {"pass", PasswordFor(ann.name)}}.dump(),
                  "application/json");
    ASSERT_TRUE(login);
    ann.token = nlohmann::json::parse(login->body)["jwt"];
    auto result = http.Get(
        ("/prod/leaderboard?reg_id=" + std::to_string(ann.regId) + "&leaderboard=stars&top_players_count=100&country=")
            .c_str(),
        httplib::Headers{{"Authorization", "Bearer " + ann.token}});
    ASSERT_TRUE(result);
    // Place 121 shows that Ann's account and score survived and that no bots were added. A second
    // seeding would put 240 bots at home and Ann at 241.
    EXPECT_EQ(nlohmann::json::parse(result->body)["items"].back()["n"], 121);
    again.Stop();
}

TEST_F(LeaderboardTest, RejectsBadInputAndOtherAccountsRegIds)
{
    Player ann = Join("a0000000-0000-0000-0000-000000000001");
    Player bob = Join("b0000000-0000-0000-0000-000000000002");
    auto put = [this](const std::string& path, const nlohmann::json& body, const std::string& token) {
        return Send("PUT", path, body.dump(), token).status;
    };
    std::string longName(33, 'x');
    // One request that has already been answered: the status received, the status wanted, and the
    // text shown if they differ.
    struct Case
    {
        int status;
        int expected;
        const char* what;
    };
    // The requests are sent while this array is being built, from top to bottom, as a braced list
    // is evaluated in order. The checks after the loop depend on that order: the update without a
    // name must follow the Cyrillic one to clear it.
    const Case cases[] = {
        {Score(ann, -1).status, 400, "negative score"},
        {Score(ann, 1.5e9).status, 400, "score above 1e9"},
        {Score(ann, "12").status, 400, "score as text"},
        {Score(ann, 1e9).status, 200, "score of 1e9"},
        {Post("/prod/leaderboard/score", {{"reg_id", ann.regId}, {"leaderboard", "stars"}, {"country", "de"}},
              ann.token)
             .status,
         400, "lower-case country"},
        {Post("/prod/leaderboard/score", {{"reg_id", bob.regId}, {"leaderboard", "stars"}}, ann.token).status, 403,
         "another account's reg_id"},
        {Post("/prod/leaderboard/player", {{"player_id", bob.name}}, ann.token).status, 403,
         "another account's player id"},
        {put("/prod/leaderboard/player", {{"reg_id", ann.regId}, {"player_name", longName}}, ann.token), 400,
         "33 characters"},
        {put("/prod/leaderboard/player", {{"reg_id", ann.regId}, {"player_name", "Лена Ёлкина"}}, ann.token), 200,
         "Cyrillic"},
        {put("/prod/leaderboard/player", {{"reg_id", ann.regId}, {"player_name", "a\nb"}}, ann.token), 400,
         "control character"},
        {put("/prod/leaderboard/player", {{"reg_id", ann.regId}}, ann.token), 200, "no name"},
        {put("/prod/leaderboard/player/attributes", {{"reg_id", ann.regId}, {"attributes", std::string(1025, 'a')}},
             ann.token),
         400, "attributes above 1 KiB"},
        {put("/prod/leaderboard/player/attributes", {{"reg_id", ann.regId}, {"attributes", "{\"l\":4}"}}, ann.token),
         200, "attributes"},
        {put("/prod/leaderboard/player/attributes", {{"reg_id", bob.regId}, {"attributes", "{}"}}, ann.token), 403,
         "another account's attributes"},
        {Get("/prod/leaderboard?reg_id=" + std::to_string(ann.regId) + "&leaderboard=stars&top_players_count=0",
             ann.token)
             .status,
         400, "count of 0"},
        {Get("/prod/leaderboard?reg_id=" + std::to_string(ann.regId) + "&leaderboard=stars&top_players_count=101",
             ann.token)
             .status,
         400, "count of 101"},
        {Get("/prod/leaderboard?reg_id=" + std::to_string(bob.regId) + "&leaderboard=stars&top_players_count=5",
             ann.token)
             .status,
         403, "another account's table"},
        {Get("/prod/leaderboard/player?reg_id=x", ann.token).status, 400, "reg_id not a number"},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(test.status, test.expected) << test.what;
    }
    Reply info = Get("/prod/leaderboard/player?reg_id=" + std::to_string(ann.regId), ann.token);
    ASSERT_EQ(info.status, 200);
    EXPECT_FALSE(info.json.contains("name")) << "the last update left the name out";
    // No accepted request named a country, so DE and Berlin are filled in by the service.
    EXPECT_EQ(info.json["country"], "DE");
    EXPECT_EQ(info.json["city"], "Berlin");
    // The accepted 1e9 puts Ann first, so a count of 1 returns her row. Her attributes are those
    // of the accepted update, untouched by the refused ones.
    EXPECT_EQ(Table(ann, 1)[0]["attributes"], "{\"l\":4}");
}

} // namespace
