/*
 * Times the local services: a first start on an empty store, a country leaderboard query and a
 * tournament match's leaderboard. Both query benchmarks start a server on a temporary store and
 * send the requests that give the client its token or session and its ids. They then pass one
 * fixed query to a shared timing loop, which reports the median and the 99th percentile. The setup
 * requests must keep their order, since later ones carry values taken from earlier answers.
 */
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <functional>

namespace
{

// Takes a copy, so sorting leaves the caller's samples in order. The index is rounded down with no
// interpolation: for 1,000 samples, a share of 0.99 gives 989.01 and so element 989. The samples
// must not be empty, since size() - 1 would wrap round; TimeQueries checks this first.
double Percentile(std::vector<double> samples, double share)
{
    std::ranges::sort(samples);
    return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1)));
}

std::string Base64(std::string_view bytes)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        // Up to three bytes fill a 24-bit group, which is then cut into four 6-bit indexes. Bytes
        // missing at the end count as zero bits and their characters become '=': "A" (0x41) gives
        // indexes 16 and 16, hence "QQ==". The unsigned casts matter because the password bytes
        // may be above 127, and a signed char would spread its sign over the whole group.
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        group |= i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0;
        group |= i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return text;
}

/// An account as the game makes one: the password from the client values, then a token and a leaderboard entry.
struct Player
{
    std::string token;
    std::int64_t regId = 0;
};

// Registers the account, opens its leaderboard entry and posts the score, in that order: the entry
// needs the token from the first answer, and the score needs the reg_id from the second.
Player Join(httplib::Client& http, const nlohmann::json& client, const std::string& name, double score)
{
    std::string signing = client["signing"]["app.merge"];
    std::string bytes(1, static_cast<char>(client["password_markers"][0].get<int>()));
    bytes.append(name.rbegin(), name.rend());
    bytes += static_cast<char>(client["password_markers"][1].get<int>());
    // The marked, reversed name is XORed with the signing value, which repeats when the name is
    // longer. That value must not be empty, as its length is the divisor. The result can hold any
    // byte, so it goes into the JSON as Base64.
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<char>(bytes[i] ^ signing[i % signing.size()]);
    }
    nlohmann::json account = {{"app", "app.merge"}, {"name", name}, {"pass", Base64(bytes)}};
    auto registered = http.Post("/prod/user/register", account.dump(), "application/json");
    Player player{nlohmann::json::parse(registered->body)["jwt"]};
    httplib::Headers headers{{"Authorization", "Bearer " + player.token}};
    auto entry =
        http.Post("/prod/leaderboard/player", headers, nlohmann::json{{"player_id", name}}.dump(), "application/json");
    player.regId = nlohmann::json::parse(entry->body)["reg_id"];
    http.Post(
        "/prod/leaderboard/score", headers,
        nlohmann::json{{"reg_id", player.regId}, {"leaderboard", "stars"}, {"score", score}, {"country", ""}}.dump(),
        "application/json");
    return player;
}

/// Times each iteration's query of `target`, and gives the median and the 99th percentile. A query that fails, or
/// whose answer `holds` refuses, ends the run.
void TimeQueries(benchmark::State& state, httplib::Client& http, const std::string& target,
                 const httplib::Headers& headers, const std::function<bool(const httplib::Result&)>& holds)
{
    std::vector<double> times;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        auto result = http.Get(target, headers);
        // Sampled before the answer is examined, so the time `holds` spends on parsing stays out
        // of the percentiles, though it still counts in the benchmark's own iteration time.
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!result || result->status != 200 || !holds(result))
        {
            state.SkipWithError("the leaderboard query failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    if (!times.empty())
    {
        state.counters["query_median_ms"] = Percentile(times, 0.5);
        state.counters["query_p99_ms"] = Percentile(times, 0.99);
    }
}

/// From nothing to serving: the first start on an empty store, which makes the shared values and seeds the bots.
void ServicesFirstStart(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // Held by pointer so that the folder can be removed while the timing is paused, once the
        // services that keep their store in it have stopped.
        auto folder = std::make_unique<Testing::TempFolder>();
        state.ResumeTiming();
        Services::LocalServices services(Services::Options{folder->Path() / "store", 0, "DE"});
        if (!services.Start())
        {
            state.SkipWithError("the services did not start");
            break;
        }
        state.PauseTiming();
        services.Stop();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ServicesFirstStart)->Name("services.first_start")->Unit(benchmark::kMillisecond)->Iterations(10);

/// A player's country table of 25 rows among 300 bots and 200 players, over a kept-alive loopback connection.
void ServicesLeaderboardQuery(benchmark::State& state)
{
    Testing::TempFolder folder;
    Services::LocalServices services(Services::Options{folder / "store", 0, "DE"});
    if (!services.Start())
    {
        state.SkipWithError("the services did not start");
        return;
    }
    httplib::Client http("127.0.0.1", services.Port());
    http.set_keep_alive(true);
    // Overwritten by each Join, so the query below runs as the last player, i = 199, whose score
    // is 10 * 19 = 190.
    Player player;
    for (int i = 0; i < 200; ++i)
    {
        char name[40];
        // Eight digits and a 28-character tail make 36 characters, which with the terminator fit
        // the buffer. The number keeps the names distinct.
        std::snprintf(name, sizeof(name), "%08d-0000-4000-8000-000000000000", i);
        // Scores run from 0 to 190 in steps of 10, with ten players on each, so the table has many
        // ties to order.
        player = Join(http, services.ClientValues(), name, 10.0 * (i % 20));
    }
    const std::string target =
        "/prod/leaderboard?reg_id=" + std::to_string(player.regId) + "&leaderboard=stars&top_players_count=25&country=";
    const httplib::Headers headers{{"Authorization", "Bearer " + player.token}};
    TimeQueries(state, http, target, headers, [](const httplib::Result&) { return true; });
    services.Stop();
}
// With 1,000 samples the 99th percentile has ten slower ones above it. Real time is used because
// the client mostly waits for the server, and that wait is not CPU time of the benchmark's thread.
BENCHMARK(ServicesLeaderboardQuery)
    ->Name("services.leaderboard_query")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->UseRealTime();

/// The top 30 of a merge tournament's match, with the player's neighbours, as the tournament window asks for it: the
/// player and 29 bots, over a kept-alive loopback connection under a live session.
void ServicesTournamentLeaderboard(benchmark::State& state)
{
    Testing::TempFolder folder;
    Services::LocalServices services(Services::Options{folder / "store", 0, "DE"});
    if (!services.Start())
    {
        state.SkipWithError("the services did not start");
        return;
    }
    httplib::Client http("127.0.0.1", services.Port());
    http.set_keep_alive(true);
    const std::string key = services.ClientValues()["tournament_keys"]["release"];
    // Not const, because the session id joins the key after authentication and goes with every
    // later request.
    httplib::Headers headers{{"X-Api-Key", key}};
    const auto registered = http.Post("/v1/players/register", headers, "", "application/json");
    if (!registered || registered->status != 200)
    {
        state.SkipWithError("the player was not registered");
        return;
    }
    const nlohmann::json login = {{"appBuildType", "release"},
                                  {"deviceOSType", "linux"},
                                  {"playerName", "Ann"},
                                  {"playerToken", nlohmann::json::parse(registered->body)["playerToken"]}};
    const auto auth = http.Post("/v1/players/auth", headers, login.dump(), "application/json");
    if (!auth || auth->status != 200)
    {
        state.SkipWithError("the player was not authenticated");
        return;
    }
    headers.emplace("Session-Id", nlohmann::json::parse(auth->body)["sessionId"].get<std::string>());
    // Sent twice: in the query that lists the tournaments, and in the body that enters one. In the
    // URL the JSON's quotes and braces have to be percent-encoded.
    const nlohmann::json attributes = {{"event_type", "event_tournament"}};
    const auto tournaments =
        http.Get("/v1/tournaments?playerAttributes=" + httplib::detail::encode_query_param(attributes.dump()), headers);
    if (!tournaments || tournaments->status != 200)
    {
        state.SkipWithError("no live merge tournament");
        return;
    }
    const std::string tournament = nlohmann::json::parse(tournaments->body)["tournaments"][0]["tournamentId"];
    const auto entered = http.Post("/v1/tournaments/" + tournament + "/enter", headers,
                                   nlohmann::json{{"playerAttributes", attributes}}.dump(), "application/json");
    if (!entered || entered->status != 200)
    {
        state.SkipWithError("the player did not enter the tournament");
        return;
    }
    const std::string match = nlohmann::json::parse(entered->body)["matchId"];
    http.Put("/v1/matches/" + match + "/score", headers, nlohmann::json{{"score", 120}}.dump(), "application/json");
    const std::string target = "/v1/matches/" + match + "/leaderboard?limit=30&currentPlayerNeighbors=1";
    // A status of 200 is not enough here: a table with fewer rows than the full match of 30 would
    // time a smaller query, so it ends the run.
    TimeQueries(state, http, target, headers, [](const httplib::Result& result) {
        return nlohmann::json::parse(result->body)["leaderboard"].size() == 30;
    });
    services.Stop();
}
BENCHMARK(ServicesTournamentLeaderboard)
    ->Name("services.tournament_leaderboard")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->UseRealTime();

} // namespace
