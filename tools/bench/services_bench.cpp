#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

namespace
{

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

Player Join(httplib::Client& http, const nlohmann::json& client, const std::string& name, double score)
{
    std::string signing = client["signing"]["app.merge"];
    std::string bytes(1, static_cast<char>(client["password_markers"][0].get<int>()));
    bytes.append(name.rbegin(), name.rend());
    bytes += static_cast<char>(client["password_markers"][1].get<int>());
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

/// From nothing to serving: the first start on an empty store, which makes the shared values and seeds the bots.
void ServicesFirstStart(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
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
    Player player;
    for (int i = 0; i < 200; ++i)
    {
        char name[40];
        std::snprintf(name, sizeof(name), "%08d-0000-4000-8000-000000000000", i);
        player = Join(http, services.ClientValues(), name, 10.0 * (i % 20));
    }
    const std::string target =
        "/prod/leaderboard?reg_id=" + std::to_string(player.regId) + "&leaderboard=stars&top_players_count=25&country=";
    const httplib::Headers headers{{"Authorization", "Bearer " + player.token}};
    std::vector<double> times;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        auto result = http.Get(target.c_str(), headers);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!result || result->status != 200)
        {
            state.SkipWithError("the leaderboard query failed");
            break;
        }
    }
    if (!times.empty())
    {
        state.counters["query_median_ms"] = Percentile(times, 0.5);
        state.counters["query_p99_ms"] = Percentile(times, 0.99);
    }
    services.Stop();
}
BENCHMARK(ServicesLeaderboardQuery)
    ->Name("services.leaderboard_query")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000)
    ->UseRealTime();

} // namespace
