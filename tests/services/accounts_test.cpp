/*
 * Drives the account routes of the local services over HTTP and checks which tokens and passwords
 * they accept, what they leave on disk and how they take a burst of connections. Tokens come from
 * Register or from the "jwt" field of a token reply, and StatusWith then tries them on a route
 * that answers 401 without a valid one. The tests act on the running services between requests, by
 * revoking tokens, moving the clock or stopping them, so the order of steps within a test matters.
 */
#include "tests/services/services_test.h"

#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>

using Testing::Reply;

namespace
{

constexpr const char* ann = "6d1f3a52-0c1e-4c55-9e57-1b7e3a0c9f11";
constexpr const char* bob = "0b8c2e44-71d2-4f0e-a6a9-5c3d2e1f0a77";

class AccountsTest : public Testing::ServicesTest
{
protected:
    /// Whether a token opens a route that needs one.
    int StatusWith(const std::string& token, const std::string& name = ann)
    {
        // The body names a player besides the token, so bob's token has to be passed with bob's
        // name; the default fits ann's tokens alone.
        return Post("/prod/leaderboard/player", {{"player_id", name}}, token).status;
    }
};

TEST_F(AccountsTest, RegistrationAndLoginGiveWorkingTokens)
{
    std::string first = Register(ann);
    // Registering a known name again with its right password succeeds and gives a new token
    // without ending the earlier one, so both are tried only after this second call.
    std::string second = Register(ann);
    EXPECT_EQ(first.size(), 64u);
    EXPECT_NE(first, second);
    EXPECT_EQ(StatusWith(first), 200);
    EXPECT_EQ(StatusWith(second), 200);

    // The token route ignores the bearer, and makes an account for an unknown name with a valid password.
    Reply login = Post("/prod/user/token", {{"name", bob}, {"pass", PasswordFor(bob, "app.merge.dev")}}, "nonsense");
    // The next line reads the token out of this reply, so a failed login has to end the test here.
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(StatusWith(login.json["jwt"], bob), 200);
}

TEST_F(AccountsTest, RejectsBadInputWith400AndWrongPasswordsWith403)
{
    // Ann has an account before the cases run and bob has none, so the 403 rows cover a wrong
    // password for a known name as well as for an unknown one.
    Register(ann);
    std::string pass = PasswordFor(ann);
    struct Case
    {
        const char* route;
        nlohmann::json body;
        int status;
    };
    // A 400 stands for fields that cannot be used: an unknown application, an empty name, a tab in
    // the name, a missing field or a password that is a number. A 403 stands for a well-formed
    // request whose password does not fit its name and application.
    const Case cases[] = {
        {"/prod/user/register", {{"app", "app.other"}, {"name", ann}, {"pass", pass}}, 400},
        {"/prod/user/register", {{"app", "app.merge"}, {"name", ""}, {"pass", pass}}, 400},
        {"/prod/user/register", {{"app", "app.merge"}, {"name", "a\tb"}, {"pass", pass}}, 400},
        {"/prod/user/register", {{"app", "app.merge"}, {"name", ann}}, 400},
        {"/prod/user/register", {{"app", "app.merge"}, {"name", ann}, {"pass", 7}}, 400},
        {"/prod/user/register", {{"app", "app.merge"}, {"name", ann}, {"pass", pass + "x"}}, 403},
        // Another application's signing value gives another password.
        {"/prod/user/register",
         {{"app", "app.merge"}, {"name", ann}, {"pass", PasswordFor(ann, "app.merge.dev")}},
         403},
        {"/prod/user/register", {{"app", "app.merge"}, {"name", bob}, {"pass", pass}}, 403},
        {"/prod/user/token", {{"name", ann}, {"pass", PasswordFor(bob)}}, 403},
        {"/prod/user/token", {{"name", bob}, {"pass", "AAAA"}}, 403},
        {"/prod/user/token", {{"pass", pass}}, 400},
    };
    for (const Case& test : cases)
    {
        Reply reply = Post(test.route, test.body);
        EXPECT_EQ(reply.status, test.status) << test.route << " " << test.body.dump();
        EXPECT_TRUE(reply.json.contains("error") && reply.json.contains("message")) << reply.body;
    }
    // Send takes the body as raw text, which allows an array where an object is expected and a
    // body that does not parse.
    EXPECT_EQ(Send("POST", "/prod/user/register", "[1]").status, 400);
    EXPECT_EQ(Send("POST", "/prod/user/register", "{").status, 400);
    // A wrong password made no account.
    EXPECT_EQ(Post("/prod/user/token", {{"name", bob}, {"pass", PasswordFor(bob)}}).status, 200);
}

TEST_F(AccountsTest, MissingRevokedAndExpiredTokensGet401UntilRenewed)
{
    std::string annToken = Register(ann);
    std::string bobToken = Register(bob);
    EXPECT_EQ(StatusWith(""), 401);
    // Sixty-four zeros have the length of a real token, so the length alone cannot be what gets it
    // refused.
    EXPECT_EQ(StatusWith(std::string(64, '0')), 401);

    // Revoking by name ends that account's tokens and leaves bob's working. The account itself
    // stays, so its password still gets a new token.
    services.Switches().Revoke(ann);
    EXPECT_EQ(StatusWith(annToken), 401);
    EXPECT_EQ(StatusWith(bobToken, bob), 200);
    std::string renewed = Post("/prod/user/token", {{"name", ann}, {"pass", PasswordFor(ann)}}).json["jwt"];
    EXPECT_EQ(StatusWith(renewed), 200);

    // Without a name the switch ends the tokens of both accounts, the renewed one included.
    services.Switches().Revoke();
    EXPECT_EQ(StatusWith(renewed), 401);
    EXPECT_EQ(StatusWith(bobToken, bob), 401);

    std::string fresh = Register(ann);
    // A token lasts 24 hours by the services' clock. This step stops 5 seconds short of that, and
    // the next 10 seconds take the clock 5 seconds past it.
    services.MoveClock(std::chrono::hours(24) - std::chrono::seconds(5));
    EXPECT_EQ(StatusWith(fresh), 200);
    services.MoveClock(std::chrono::seconds(10));
    Reply expired = Post("/prod/leaderboard/player", {{"player_id", ann}}, fresh);
    EXPECT_EQ(expired.status, 401);
    // Missing and revoked tokens give 401 too, so the message is what shows that the age of the
    // token was the reason.
    EXPECT_EQ(expired.json["message"], "The token has expired");
}

TEST_F(AccountsTest, AnAccountRenewsItsTokenWithTheOtherApplicationsPasswordAsItRegistersWithIt)
{
    // A copy of the release build that became a development build keeps its account and token, and derives its
    // password with the development signing value from then on.
    Register(ann);
    Reply registered = Post("/prod/user/register",
                            {{"app", "app.merge.dev"}, {"name", ann}, {"pass", PasswordFor(ann, "app.merge.dev")}});
    ASSERT_EQ(registered.status, 200) << registered.body;
    // Ends the tokens of both registrations, so the account renews from its password with no
    // working token left.
    services.Switches().Revoke(ann);
    Reply renewed = Post("/prod/user/token", {{"name", ann}, {"pass", PasswordFor(ann, "app.merge.dev")}});
    ASSERT_EQ(renewed.status, 200) << renewed.body;
    EXPECT_EQ(StatusWith(renewed.json["jwt"]), 200);
    // Either application's password is accepted for ann, but it still has to be derived from ann's
    // name.
    EXPECT_EQ(Post("/prod/user/token", {{"name", ann}, {"pass", PasswordFor(bob, "app.merge.dev")}}).status, 403);
}

TEST_F(AccountsTest, KeepsOnlyTheTokensDigestInAnOwnerOnlyStore)
{
    std::string token = Register(ann);
    // The services are stopped before their files are read, so they do not write to them during
    // the scan.
    services.Stop();
    std::filesystem::path store = folder / "store";
    for (const auto& entry : std::filesystem::directory_iterator(store))
    {
        // The iterator does not descend, so only files directly in the store folder are checked.
        if (!entry.is_regular_file())
        {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The search runs over raw bytes and so does not depend on the file's format: neither the
        // token nor the password may appear in plain form.
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(PasswordFor(ann)), std::string::npos) << entry.path();
        // The mask keeps the nine permission bits, so this asks for exactly 0600 on each file, and
        // the check after the loop for 0700 on the folder.
        EXPECT_EQ(std::filesystem::status(entry).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << entry.path();
    }
    EXPECT_EQ(std::filesystem::status(store).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(AccountsTest, SharedValuesStayAcrossStartsAndTheClientFileIsOwnerOnly)
{
    nlohmann::json first = services.ClientValues();
    ASSERT_TRUE(services.WriteClientFile(folder / "client.json"));
    EXPECT_EQ(std::filesystem::status(folder / "client.json").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ifstream in(folder / "client.json");
    EXPECT_EQ(nlohmann::json::parse(in), first);
    EXPECT_EQ(first["base"], services.BaseUrl());
    EXPECT_EQ(first["control_key"].get<std::string>().size(), 64u);
    EXPECT_EQ(first["signing"]["app.merge"].get<std::string>().size(), 36u);
    EXPECT_NE(first["signing"]["app.merge"], first["signing"]["app.merge.dev"]);
    EXPECT_NE(first["tournament_keys"]["sandbox"], first["tournament_keys"]["release"]);

    // The first services let go of the store before a second instance opens the same folder.
    services.Stop();
    Services::LocalServices again(Services::Options{folder / "store", 0, ""});
    ASSERT_TRUE(again.Start());
    nlohmann::json second = again.ClientValues();
    // Clients keep using these values after a restart, so they have to come back from the store
    // unchanged. The base address and the control key are not compared.
    for (const char* shared : {"signing", "password_markers", "metadata_scramble", "tournament_keys"})
    {
        EXPECT_EQ(second[shared], first[shared]) << shared;
    }
    again.Stop();
}

} // namespace

TEST_F(AccountsTest, ACrowdArrivingAtOnceIsAnsweredWithoutWaitingToConnect)
{
    // Each of them on a connection of its own, as the game sends, all at the same moment. A connection the services'
    // queue has no room for is dropped, and its client tries again only a second later.
    constexpr int crowd = 300;
    std::atomic<int> ready = 0;
    std::atomic<int> answered = 0;
    std::atomic<int> waited = 0;
    std::vector<std::thread> players;
    for (int player = 0; player < crowd; ++player)
    {
        players.emplace_back([&] {
            httplib::Client http("127.0.0.1", services.Port());
            http.set_read_timeout(30);
            // Starting 300 threads takes time, so each one reports itself and spins until the last
            // has done so. Without this the first requests could be over before the last began,
            // and the queue would never fill.
            ++ready;
            while (ready < crowd)
            {
                std::this_thread::yield();
            }
            const auto start = std::chrono::steady_clock::now();
            const httplib::Result result = http.Get("/time");
            // The result is empty when no answer came, so it is tested before its status is read.
            // Such a request leaves the count short of 300.
            answered += result && result->status == 200 ? 1 : 0;
            // The limit sits just below the one-second retry: a request that connected at its
            // second try takes 1000 ms or more and is counted, one that took 40 ms is not.
            waited += std::chrono::steady_clock::now() - start > std::chrono::milliseconds(950) ? 1 : 0;
        });
    }
    // The threads use the counters on this stack frame by reference, so all are joined before the
    // counters are read or go away.
    for (std::thread& player : players)
    {
        player.join();
    }
    EXPECT_EQ(answered, crowd);
    EXPECT_EQ(waited, 0) << "of " << crowd << " waited for a second try to connect";
}
