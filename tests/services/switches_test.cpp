/*
 * Checks the switches that make the local services misbehave on demand: errors, damaged or refused
 * answers, stalls, clock shifts and revoked tokens. A test arms them directly through Arm, or over
 * HTTP through Control, and then sends ordinary requests with the fixture's helpers. Request
 * switches wait in the armed list until matching requests use them up, while clock and revoke act
 * at once. The effects are read from the replies, from that list and from the journal of requests.
 */
#include "tests/services/services_test.h"

using Testing::Reply;

namespace
{

// Used both as the account's name and as its player id, so that revoking this account meets the
// token that the leaderboard calls send.
constexpr const char* ann = "6d1f3a52-0c1e-4c55-9e57-1b7e3a0c9f11";

class SwitchesTest : public Testing::ServicesTest
{
protected:
    // An empty key stands for the client's real control key, so a wrong key has to be given as
    // text. Only the status and the JSON are filled in; without an answer the status stays 0.
    Reply Control(const nlohmann::json& body, const std::string& key = {})
    {
        httplib::Client http("127.0.0.1", services.Port());
        auto result =
            http.Post("/_control",
                      httplib::Headers{{"X-Control-Key", key.empty() ? client["control_key"].get<std::string>() : key}},
                      body.dump(), "application/json");
        Reply reply;
        if (result)
        {
            reply.status = result->status;
            reply.json = nlohmann::json::parse(result->body, nullptr, false);
        }
        return reply;
    }

    // Records the parser's message on failure and returns the result, because a gtest ASSERT
    // cannot stand in a function that returns a value. Callers wrap the call in ASSERT_TRUE to
    // stop there.
    bool Arm(const std::string& spec)
    {
        std::string error;
        bool armed = services.Switches().Arm(spec, &error);
        EXPECT_TRUE(armed) << spec << ": " << error;
        return armed;
    }
};

TEST_F(SwitchesTest, AnErrorAnswersTheNextMatchingRequestsOnly)
{
    // The path is a prefix, so /probe/204 and /probe/empty both count. The POST and the /geo
    // request below do not match and spend nothing; the two GETs use up the count of 2, and the
    // third gets its normal 204.
    ASSERT_TRUE(Arm("error,status=503,method=GET,path=/probe,count=2"));
    ASSERT_TRUE(Arm("error,status=502,path=/time,body=no"));
    EXPECT_EQ(Send("POST", "/probe/204").status, 404) << "another method";
    EXPECT_EQ(Get("/geo/json/").status, 200) << "another path";
    Reply first = Get("/probe/204");
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.json["error"], "unavailable");
    EXPECT_EQ(Get("/probe/empty").status, 503);
    EXPECT_EQ(Get("/probe/204").status, 204);

    // Without a count the switch serves one request, and body=no leaves the answer empty.
    Reply bare = Get("/time");
    EXPECT_EQ(bare.status, 502);
    EXPECT_TRUE(bare.body.empty());
    EXPECT_EQ(Get("/time").status, 200);
    EXPECT_TRUE(services.Switches().Armed().empty());
}

TEST_F(SwitchesTest, DamagedAnswersAndRefusedConnectionsGiveNoUsableReply)
{
    std::string token = Register(ann);
    ASSERT_TRUE(Arm("cut,path=/geo"));
    Reply cut = Get("/geo/json/");
    EXPECT_NE(cut.error, httplib::Error::Success) << "half the announced body, then the end";

    ASSERT_TRUE(Arm("garbage,path=/geo"));
    Reply garbage = Get("/geo/json/");
    EXPECT_EQ(garbage.status, 200);
    // The status alone does not give the damage away. The body may fail to parse, or parse without
    // the expected member; either counts as unusable.
    EXPECT_TRUE(garbage.json.is_discarded() || !garbage.json.contains("country_code")) << garbage.body;

    ASSERT_TRUE(Arm("refuse,method=POST,path=/prod/leaderboard"));
    Reply refused = Post("/prod/leaderboard/player", {{"player_id", ann}}, token);
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error, httplib::Error::Success);
    // The same request succeeds at once, because the refusal was spent on the one before.
    EXPECT_EQ(Post("/prod/leaderboard/player", {{"player_id", ann}}, token).status, 200);
    EXPECT_EQ(Get("/geo/json/").json["country_code"], "DE");

    // A refused request is kept in the journal although the client got no answer: its status is 0
    // and its fault text begins with the switch's kind.
    std::vector<Services::JournalEntry> journal = services.Journal();
    auto refusal = std::find_if(journal.begin(), journal.end(),
                                [](const Services::JournalEntry& entry) { return entry.fault.starts_with("refuse"); });
    ASSERT_NE(refusal, journal.end());
    EXPECT_EQ(refusal->status, 0);
    EXPECT_EQ(refusal->target, "/prod/leaderboard/player");
}

TEST_F(SwitchesTest, AStallHoldsTheAnswerAndEndsWithTheServices)
{
    ASSERT_TRUE(Arm("stall,seconds=1,path=/time"));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Get("/time").status, 200);
    // The 50 ms below the full second leave room for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950));

    ASSERT_TRUE(Arm("stall,path=/probe"));
    // On a thread of its own, because Get blocks for as long as the stall holds.
    std::thread waiting([this] { Get("/probe/204"); });
    // The switch is taken once the request has reached it, so the stop below meets the stall itself.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline ends the wait if the request never reaches the switch; the check after the loop
    // then reports it.
    while (!services.Switches().Armed().empty() && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::yield();
    }
    EXPECT_TRUE(services.Switches().Armed().empty()) << "the request reached the stall";
    start = std::chrono::steady_clock::now();
    // The stop has to come before the join, or the join would sit out the stall. The fixture's
    // destructor calls Stop once more afterwards, so a second call must be harmless.
    services.Stop();
    waiting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "a stop cuts the 60 s stall";
}

TEST_F(SwitchesTest, RevokeAndClockActAtOnce)
{
    std::string token = Register(ann);
    std::int64_t before = std::stoll(Get("/time").body);
    ASSERT_TRUE(Arm("clock,by=-3600000"));
    // The clock goes back by 3,600,000 ms; the bound of 3,500,000 allows 100 s of real time
    // between the two readings.
    EXPECT_LT(std::stoll(Get("/time").body), before - 3500000);
    ASSERT_TRUE(Arm(std::string("revoke,account=") + ann));
    EXPECT_EQ(Post("/prod/leaderboard/player", {{"player_id", ann}}, token).status, 401);
    // Neither switch waits for a request, so none is left in the list.
    EXPECT_TRUE(services.Switches().Armed().empty());
}

TEST_F(SwitchesTest, ReadsOnlyWellFormedSwitches)
{
    // Among the cases are a status that is no error, a count of zero, a stall past its limit, a
    // path without its leading slash, a setting that belongs to another kind, and a missing
    // required value. Each must be refused with a message.
    for (const char* bad :
         {"", "nope", "error,status=200", "error,status=abc", "error,count=0", "stall,seconds=61", "cut,status=500",
          "error,path=probe", "error,method=DELETE", "refuse,body=no", "revoke,path=/x", "clock", "clock,by=soon",
          "error,status", "pad", "pad,bytes=0", "slow,ms=0", "slow,bytes=10"})
    {
        std::string error;
        EXPECT_FALSE(services.Switches().Arm(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_TRUE(services.Switches().Armed().empty());
    ASSERT_TRUE(Arm("error,method=PUT,path=/prod/asset,status=500,body=no,count=3"));
    EXPECT_EQ(services.Switches().Armed().at(0).Describe(),
              "error,method=PUT,path=/prod/asset,status=500,body=no,count=3");
    // Describe writes the settings in its own order, whatever order they were armed in: here the
    // path moves ahead of ms. The indexes below follow the order of arming.
    ASSERT_TRUE(Arm("slow,ms=250,path=/time"));
    ASSERT_TRUE(Arm("pad,bytes=4096"));
    EXPECT_EQ(services.Switches().Armed().at(1).Describe(), "slow,path=/time,ms=250");
    EXPECT_EQ(services.Switches().Armed().at(2).Describe(), "pad,bytes=4096");
}

TEST_F(SwitchesTest, TheControlRouteNeedsItsKeyAndIsNeverSwitched)
{
    EXPECT_EQ(Control({{"switch", "error,status=500"}}, std::string(64, 'f')).status, 403);
    EXPECT_TRUE(services.Switches().Armed().empty());

    Reply bad = Control({{"switches", {"error,path=/time", "nope"}}});
    EXPECT_EQ(bad.status, 400);
    EXPECT_TRUE(services.Switches().Armed().empty()) << "a bad switch applies none";

    Reply armed = Control({{"switches", {"stall,seconds=0", "error,status=500"}}});
    ASSERT_EQ(armed.status, 200);
    EXPECT_EQ(armed.json["armed"], nlohmann::json({"stall,seconds=0", "error,status=500"}));
    EXPECT_EQ(Control({{"journal", true}}).status, 200) << "a switch on every path spares the control route";
    // Neither switch names a path, so this one request takes both: a stall of no length, then the
    // error. The registration below needs them spent, since it expects 200.
    EXPECT_EQ(Get("/time").status, 500);

    std::string token = Register(ann);
    // Without an account the revocation reaches this token as well.
    EXPECT_EQ(Control({{"switch", "revoke"}}).status, 200);
    EXPECT_EQ(Post("/prod/leaderboard/player", {{"player_id", ann}}, token).status, 401);

    // Clearing empties the switches but not the journal, which still holds the /time request from
    // before.
    Reply cleared = Control({{"clear", true}, {"journal", true}});
    EXPECT_TRUE(cleared.json["armed"].empty());
    ASSERT_FALSE(cleared.json["journal"].empty());
    nlohmann::json journal = cleared.json["journal"];
    auto time = std::find_if(journal.begin(), journal.end(),
                             [](const nlohmann::json& entry) { return entry["target"] == "/time"; });
    ASSERT_NE(time, journal.end());
    EXPECT_EQ((*time)["status"], 500);
    // Switches that met the same request are listed together, in the order they were armed and
    // with a space between them.
    EXPECT_EQ((*time)["fault"], "stall,seconds=0 error,status=500");
}

TEST_F(SwitchesTest, TheJournalHoldsNoSecret)
{
    std::string token = Register(ann);
    // The secrets travel in different places: a token in the query here, an id in the path and a
    // social token in the next two calls, and the password in the registration above.
    Send("PUT", "/prod/asset?f=x&m=y&v=1&auth=" + token, "PK", {}, "application/octet-stream");
    Get("/prod/asset/blob/0123456789abcdef0123456789abcdef");
    Get("/social/me?fields=id&access_token=secret-social-token");
    std::string all;
    for (const Services::JournalEntry& entry : services.Journal())
    {
        // The whole entry goes into the text, so a secret in one of its other fields would be
        // found too.
        all += entry.ToJson().dump() + "\n";
    }
    EXPECT_EQ(all.find(token), std::string::npos);
    // Even the parameter's name is dropped, so a request whose path contains "auth" would break
    // this check.
    EXPECT_EQ(all.find("auth"), std::string::npos);
    EXPECT_EQ(all.find("secret-social-token"), std::string::npos);
    EXPECT_EQ(all.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(all.find(PasswordFor(ann)), std::string::npos);
    // These two also show that the requests were journalled at all; an empty journal would pass
    // the checks above. The harmless parameters stay, and the blob's id becomes "*".
    EXPECT_NE(all.find("/prod/asset?f=x&m=y&v=1"), std::string::npos) << all;
    EXPECT_NE(all.find("/prod/asset/blob/*"), std::string::npos) << all;

    Get("/prod/nowhere?auth=" + token);
    Services::JournalEntry last = services.Journal().back();
    EXPECT_EQ(last.target, "/prod/nowhere") << "a request no route takes is kept too";
    EXPECT_EQ(last.status, 404);
}

} // namespace
