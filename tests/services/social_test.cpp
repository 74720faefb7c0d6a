/*
 * Checks the sign-in, profile, avatar and logout routes, and the small routes for place, time,
 * probes and configuration, against services that run on a store of the test's own. SignIn derives
 * the password from the name, so repeated sign-ins of one name agree; a test that needs a wrong or
 * missing password calls Post itself. What the answers cannot show, such as how passwords are
 * kept, is read straight from the database file.
 */
#include "tests/services/services_test.h"

#include <sqlite3.h>
#include <vector>

using Testing::Reply;

namespace
{

class SocialTest : public Testing::ServicesTest
{
protected:
    /// A local account's sign-in, with the password that each one of these tests gives its names.
    Reply SignIn(const std::string& route, const std::string& name, const std::string& token = {})
    {
        return Post(route, {{"name", name}, {"password", "pw of " + name}}, token);
    }
};

// True for an empty text as well, so the lengths of the ids are checked separately.
bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST_F(SocialTest, IdsAreStablePerProviderAndNameInEveryStore)
{
    Reply facebook = SignIn("/social/login", "ann");
    Reply google = SignIn("/google/login", "ann");
    ASSERT_EQ(facebook.status, 200);
    ASSERT_EQ(google.status, 200);
    std::string facebookId = facebook.json["user_id"];
    std::string googleId = google.json["user_id"];
    EXPECT_EQ(facebookId.size(), 16u);
    EXPECT_EQ(googleId.size(), 21u);
    EXPECT_TRUE(AllDigits(facebookId) && AllDigits(googleId));
    EXPECT_NE(facebookId[0], '0');
    EXPECT_EQ(SignIn("/social/login", "ann").json["user_id"], facebookId);
    // Names are case-sensitive: "Ann" is another account than "ann".
    EXPECT_NE(SignIn("/social/login", "Ann").json["user_id"], facebookId);
    // A new sign-in gives a new token while the id stays the same.
    EXPECT_NE(facebook.json["access_token"], SignIn("/social/login", "ann").json["access_token"]);
    EXPECT_EQ(SignIn("/google/login", "").status, 400);
    EXPECT_EQ(SignIn("/google/login", std::string(33, 'n')).status, 400);

    // A second copy with its own store and another country has seen none of the sign-ins above. An
    // equal id therefore has to come from the provider and the name, not from stored state.
    Testing::TempFolder other;
    Services::LocalServices elsewhere(Services::Options{other / "store", 0, "GB"});
    ASSERT_TRUE(elsewhere.Start());
    // A client of its own, because Send speaks to the fixture's services.
    httplib::Client http("127.0.0.1", elsewhere.Port());
    auto result = http.Post("/google/login", R"({"name":"ann","password":"pw of ann"})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(nlohmann::json::parse(result->body)["user_id"], googleId);
    elsewhere.Stop();
}

TEST_F(SocialTest, ALocalAccountKeepsThePasswordItWasMadeWith)
{
    ASSERT_EQ(SignIn("/google/login", "kim").status, 200) << "the first sign-in makes the account";
    EXPECT_EQ(SignIn("/google/login", "kim").status, 200);
    // A well-formed but wrong password is 403; a missing or too short one is 400, whether or not
    // the account exists.
    EXPECT_EQ(Post("/google/login", {{"name", "kim"}, {"password", "guessed"}}).status, 403);
    EXPECT_EQ(Post("/google/login", {{"name", "kim"}}).status, 400);
    EXPECT_EQ(Post("/google/login", {{"name", "kim"}, {"password", "abc"}}).status, 400) << "too short";
    EXPECT_EQ(Post("/social/login", {{"name", "kim"}, {"password", "another one"}}).status, 200)
        << "each provider keeps accounts of its own";
    // The line above made this provider's account with "another one", so the password that SignIn
    // derives is now the wrong one here.
    EXPECT_EQ(SignIn("/social/login", "kim").status, 403);

    // Only a salted digest is kept.
    sqlite3* store = nullptr;
    // Opened read-only beside the running services, so the test cannot change their store.
    ASSERT_EQ(sqlite3_open_v2((folder / "store" / "services.db").c_str(), &store, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(store, "SELECT salt, hash FROM local_accounts", -1, &rows, nullptr), SQLITE_OK);
    std::vector<std::string> salts;
    while (sqlite3_step(rows) == SQLITE_ROW)
    {
        // The size is passed along because a blob may hold zero bytes. The bytes are copied at
        // once, since SQLite's pointer is good only until the next step.
        const std::string salt(static_cast<const char*>(sqlite3_column_blob(rows, 0)), sqlite3_column_bytes(rows, 0));
        const std::string hash(static_cast<const char*>(sqlite3_column_blob(rows, 1)), sqlite3_column_bytes(rows, 1));
        EXPECT_EQ(hash.find("pw of kim"), std::string::npos);
        salts.push_back(salt);
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(rows);
    sqlite3_close(store);
    // One row for each provider; the refused sign-ins added none. Differing salts mean that equal
    // passwords would not show as equal digests.
    ASSERT_EQ(salts.size(), 2u);
    EXPECT_NE(salts[0], salts[1]);
}

TEST_F(SocialTest, GraphCallsGiveTheProfileAndAnAvatarPicture)
{
    std::string token = SignIn("/social/login", "Ann Lee").json["access_token"];
    // The second sign-in does not end the first one's token, which the calls below go on using.
    std::string id = SignIn("/social/login", "Ann Lee").json["user_id"];
    Reply profile = Get("/social/me?fields=id,name,first_name,last_name,email", token);
    ASSERT_EQ(profile.status, 200);
    // Compared as a whole, so an extra member would fail too: the email is asked for but left out
    // of the answer.
    EXPECT_EQ(profile.json,
              nlohmann::json({{"id", id}, {"name", "Ann Lee"}, {"first_name", "Ann"}, {"last_name", "Lee"}}));
    // An empty token sends no Authorization header at all. The next call shows that the token may
    // travel in the query instead.
    EXPECT_EQ(Get("/social/me?fields=id,name", "").status, 401);
    EXPECT_EQ(Get("/social/me?fields=id&access_token=" + token).status, 200);

    Reply picture = Get(
        "/social/me?fields=" + Testing::Escape("picture.width(200).height(120){cache_key,is_silhouette,url}"), token);
    ASSERT_EQ(picture.status, 200) << picture.body;
    const nlohmann::json& data = picture.json["picture"]["data"];
    EXPECT_FALSE(data["is_silhouette"]);
    EXPECT_EQ(data["width"], 200);
    EXPECT_EQ(data["height"], 120);
    EXPECT_FALSE(data["cache_key"].get<std::string>().empty());
    std::string url = data["url"];
    ASSERT_TRUE(url.starts_with(services.BaseUrl() + "/social/avatar/"));
    // The address is absolute while Get wants a path, so the base is cut off. No token is sent;
    // the avatar needs none.
    Reply jpeg = Get(url.substr(services.BaseUrl().size()));
    EXPECT_EQ(jpeg.status, 200);
    ASSERT_GT(jpeg.body.size(), 1000u);
    EXPECT_EQ(jpeg.body.substr(0, 3), "\xFF\xD8\xFF");

    // The eight pictures differ.
    std::set<std::string> pictures;
    // The set keeps equal bodies once, so eight entries mean eight different pictures. The numbers
    // run from 0 to 7, and 8 is the first that is not found.
    for (int i = 0; i < 8; ++i)
    {
        pictures.insert(Get("/social/avatar/" + std::to_string(i) + ".jpg").body);
    }
    EXPECT_EQ(pictures.size(), 8u);
    EXPECT_EQ(Get("/social/avatar/8.jpg").status, 404);

    EXPECT_EQ(Post("/social/logout", nlohmann::json::object(), token).status, 200);
    EXPECT_EQ(Get("/social/me?fields=id", token).status, 401);
}

TEST_F(SocialTest, GeoTimeProbesAndConfigAnswerAtTheBase)
{
    EXPECT_EQ(Get("/geo/json/").json,
              nlohmann::json({{"city", "Berlin"}, {"country_name", "Germany"}, {"country_code", "DE"}}));
    std::int64_t time = std::stoll(Get("/time").body);
    // Five seconds allow for the time the request takes.
    EXPECT_LE(std::abs(time - services.NowMs()), 5000);
    services.MoveClock(std::chrono::hours(2));
    // Two hours are 7,200,000 ms. It is a lower bound because real time also passes between the
    // two readings.
    EXPECT_GE(std::stoll(Get("/time").body), time + 7200000);
    Reply empty = Get("/probe/empty");
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.body.empty());
    EXPECT_EQ(Get("/probe/204").status, 204);
    const nlohmann::json config = Get("/config").json;
    EXPECT_EQ(config["fortune_wheel"], nlohmann::json::parse(R"({"price_list": [10, 15, 20]})"));
    EXPECT_EQ(config["offers_settings"]["active"], 1);
}

} // namespace
