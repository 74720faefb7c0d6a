// orvel-load: many simulated players at once against a copy of the local services on loopback, for a bounded time.
// It prints each route's throughput and latency, checks that every acknowledged write reads back and that the store
// is sound, and can do all of it with the fault switches firing.
#include "tools/load/load.h"
#include "tools/services/crypto.h"
#include "tools/services/local_services.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>
#include <sqlite3.h>
#include <thread>

namespace
{

using namespace Load;

constexpr const char* contentFolder = "com.orvel.merge/prod/google";

/// Publishes a small content version below `tree`, as the content builder lays one out, and returns its files.
std::vector<ContentFile> Publish(const std::filesystem::path& tree, const Run& run, std::mt19937_64& dice)
{
    const std::filesystem::path root = tree / contentFolder;
    std::filesystem::create_directories(root / "res");
    std::filesystem::create_directories(root / run.contentVersion);
    std::ofstream(root / (run.appVersion + ".version"), std::ios::binary) << run.contentVersion;
    std::ofstream(root / "forced_version.txt", std::ios::binary) << run.appVersion;
    std::vector<ContentFile> files;
    nlohmann::json listed = nlohmann::json::array();
    // From a few kilobytes to a megabyte, as the packs of art and scripts are.
    for (int index = 0; index < 10; ++index)
    {
        ContentFile file;
        file.name = "pack" + std::to_string(index) + "_png@2x.zip";
        file.bytes.resize(std::size_t{4096} << index);
        for (char& byte : file.bytes)
        {
            byte = static_cast<char>(dice());
        }
        file.md5 = Services::Md5Hex(file.bytes);
        file.stored = "pack" + std::to_string(index) + "_png@2x_" + file.md5 + ".zip";
        std::ofstream(root / "res" / file.stored, std::ios::binary) << file.bytes;
        listed.push_back({{"c", nlohmann::json::array()},
                          {"d", nlohmann::json::array()},
                          {"g", index},
                          {"m", file.md5},
                          {"n", file.name},
                          {"s", file.bytes.size()},
                          {"v", 0}});
        files.push_back(std::move(file));
    }
    std::ofstream(root / run.contentVersion / "__info.json", std::ios::binary)
        << nlohmann::json{{"FilesInfo", listed}}.dump();
    return files;
}

Services::SharedValues SharedOf(const nlohmann::json& client)
{
    Services::SharedValues shared;
    shared.releaseSigning = client["signing"]["app.merge"];
    shared.sandboxSigning = client["signing"]["app.merge.dev"];
    shared.markerFront = client["password_markers"][0];
    shared.markerBack = client["password_markers"][1];
    const nlohmann::json& scramble = client["metadata_scramble"];
    shared.scrambleOffset = scramble["offset"];
    shared.plus = scramble["plus"].get<std::string>().at(0);
    shared.slash = scramble["slash"].get<std::string>().at(0);
    shared.pad = scramble["pad"].get<std::string>().at(0);
    shared.tournamentSandbox = client["tournament_keys"]["sandbox"];
    shared.tournamentRelease = client["tournament_keys"]["release"];
    return shared;
}

/// Arms switches at random while the players play: failed answers, broken and stalled connections, damaged bodies
/// and ended tokens and sessions. Counts what it armed by kind.
class FaultDriver
{
public:
    FaultDriver(Services::Faults& switches, const Run& run) : switches(switches), run(run), dice(run.seed ^ 0xFA017) {}

    void Drive()
    {
        static const std::vector<std::string> paths = {"/prod/user",  "/prod/leaderboard", "/prod/asset",
                                                       "/social",     "/v1/players",       "/v1/tournaments",
                                                       "/v1/matches", "/com.orvel.merge"};
        static const std::vector<std::string> kinds = {"error,status=500",
                                                       "error,status=503,body=no",
                                                       "error,status=429",
                                                       "reply,status=200,body=error",
                                                       "reply,status=200,body=none",
                                                       "stall,seconds=1",
                                                       "cut",
                                                       "garbage",
                                                       "refuse"};
        static const std::vector<std::string> contentKinds = {"flip", "nolength", "damaged",
                                                              "stall,seconds=1,after=1000", "cut,after=2000"};
        int step = 0;
        while (Clock::now() < run.deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            ++step;
            std::string spec;
            if (step % 80 == 0)
            {
                spec = "revoke";
            }
            else if (step % 120 == 0)
            {
                spec = "tournament,do=expire";
            }
            else
            {
                const std::string& path = paths[dice() % paths.size()];
                // One switch at a time waits on a path, so that a path which few requests take is not spoilt for
                // good by the switches piling up there.
                const std::vector<Services::Fault> waiting = switches.Armed();
                if (std::ranges::any_of(waiting, [&](const Services::Fault& fault) { return fault.path == path; }))
                {
                    continue;
                }
                const bool content = path == "/com.orvel.merge" && dice() % 2 == 0;
                const std::string& kind =
                    content ? contentKinds[dice() % contentKinds.size()] : kinds[dice() % kinds.size()];
                spec = kind + ",path=" + path + ",count=" + std::to_string(1 + dice() % 3);
            }
            std::string error;
            if (!switches.Arm(spec, &error))
            {
                std::cerr << "orvel-load: the switch " << spec << " was refused: " << error << '\n';
                continue;
            }
            const std::string kind = spec.substr(0, spec.find(','));
            const std::size_t count = spec.find("count=");
            armed[kind] += count == std::string::npos ? 1 : std::stoi(spec.substr(count + 6));
        }
    }

    /// Each kind's firings: what was armed less what is still waiting.
    std::map<std::string, int> Fired() const
    {
        std::map<std::string, int> fired = armed;
        for (const Services::Fault& waiting : switches.Armed())
        {
            const std::string described = waiting.Describe();
            fired[described.substr(0, described.find(','))] -= waiting.count;
        }
        return fired;
    }

private:
    Services::Faults& switches;
    const Run& run;
    std::mt19937_64 dice;
    std::map<std::string, int> armed;
};

/// The store's own checks of its file: every page and index sound, and no reference to a row that is gone.
std::vector<std::string> StoreProblems(const std::filesystem::path& file)
{
    std::vector<std::string> problems;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        problems.push_back(std::string("the store cannot be opened: ") +
                           (database ? sqlite3_errmsg(database) : "out of memory"));
        sqlite3_close(database);
        return problems;
    }
    const auto rows = [&](const char* sql, bool okRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        {
            problems.push_back(std::string(sql) + ": " + sqlite3_errmsg(database));
            return;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
            {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row += (column > 0 ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "null");
            }
            if (!okRow || row != "ok")
            {
                problems.push_back(std::string(sql) + ": " + row);
            }
        }
        sqlite3_finalize(statement);
    };
    rows("PRAGMA integrity_check", true);
    rows("PRAGMA foreign_key_check", false);
    sqlite3_close(database);
    return problems;
}

void PrintList(const char* title, const std::vector<std::string>& lines)
{
    if (lines.empty())
    {
        return;
    }
    std::cout << title << ": " << lines.size() << '\n';
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 10); ++i)
    {
        std::cout << "  " << lines[i] << '\n';
    }
}

/// The route as a name of figures: "GET /v1/matches/{id}/score" becomes "get_v1_matches_id_score".
std::string FigureName(const std::string& route)
{
    std::string name;
    for (char c : route)
    {
        if (std::isalnum(static_cast<unsigned char>(c)))
        {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        else if (!name.empty() && name.back() != '_')
        {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
    {
        name.pop_back();
    }
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App flags("Plays many simulated players at once against the local services on loopback");
    int players = 200;
    double seconds = 30;
    bool faults = false;
    bool figures = false;
    int pauseMs = 50;
    int slow = 0;
    std::uint64_t seed = 1;
    std::filesystem::path folder;
    flags.add_option("--players", players, "How many players play at once")->check(CLI::Range(1, 2000));
    flags.add_option("--seconds", seconds, "How long they play")->check(CLI::Range(0.5, 3600.0));
    flags.add_flag("--faults", faults, "Fire the services' fault switches at random while they play");
    flags.add_option("--pause", pauseMs, "A player's mean pause between two actions, in milliseconds")
        ->check(CLI::Range(0, 10000));
    flags.add_option("--slow", slow, "Slow clients beside the players, each holding a connection a byte at a time")
        ->check(CLI::Range(0, 2000));
    flags.add_option("--seed", seed, "Repeats the players' choices");
    flags.add_option("--store", folder, "Where the services' store and content go; a fresh temporary folder if absent");
    flags.add_flag("--figures", figures, "Print each route's 99th percentile as \"name value\" lines");
    CLI11_PARSE(flags, argc, argv);

    const bool temporary = folder.empty();
    if (temporary)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-load.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
        {
            std::cerr << "orvel-load: no temporary folder\n";
            return 2;
        }
        folder = pattern;
    }
    else if (std::filesystem::exists(folder / "store"))
    {
        std::cerr << "orvel-load: " << folder << " holds a store already; the load begins on a fresh one\n";
        return 2;
    }

    Run run;
    run.faults = faults;
    run.pause = std::chrono::milliseconds(pauseMs);
    run.seed = seed;
    run.appVersion = "1.1.0";
    run.contentVersion = "1.1.0.1";
    std::mt19937_64 dice(seed);
    run.content = Publish(folder / "content", run, dice);

    Services::Options options;
    options.store = folder / "store";
    options.content = folder / "content";
    options.country = "DE";
    // A short deadline, so that even a short run sees every slow client cut a few times.
    const auto slowSpacing = std::chrono::milliseconds(200);
    if (slow > 0)
    {
        options.connections.requestDeadline = std::chrono::seconds(2);
    }
    Services::LocalServices services(options);
    if (!services.Start())
    {
        return 2;
    }
    run.port = services.Port();
    run.shared = SharedOf(services.ClientValues());

    run.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const Clock::time_point start = Clock::now();
    std::vector<std::unique_ptr<Player>> crowd;
    for (int index = 0; index < players; ++index)
    {
        crowd.push_back(std::make_unique<Player>(run, index));
    }
    FaultDriver driver(services.Switches(), run);
    SlowFigures slowFigures;
    {
        std::vector<std::jthread> threads;
        if (slow > 0)
        {
            threads.emplace_back([&] { slowFigures = RunSlowClients(run.port, slow, slowSpacing, run.deadline); });
        }
        for (auto& player : crowd)
        {
            threads.emplace_back([&player] {
                if (player->Begin())
                {
                    player->Play();
                }
            });
        }
        if (faults)
        {
            threads.emplace_back([&driver] { driver.Drive(); });
        }
    }
    const double played = std::chrono::duration<double>(Clock::now() - start).count();
    const std::map<std::string, int> fired = driver.Fired();
    services.Switches().Clear();
    const std::map<std::string, RouteFigures> during = run.tally.Routes();
    {
        std::vector<std::jthread> threads;
        for (auto& player : crowd)
        {
            threads.emplace_back([&player] { player->Verify(); });
        }
    }
    services.Stop();
    const std::vector<std::string> storeProblems = StoreProblems(options.store / "services.db");

    if (figures)
    {
        std::vector<double> all;
        std::cout << std::fixed << std::setprecision(2);
        for (auto [route, figuresOf] : during)
        {
            all.insert(all.end(), figuresOf.milliseconds.begin(), figuresOf.milliseconds.end());
            std::cout << "services_load." << FigureName(route) << ".p99_ms " << Percentile(figuresOf.milliseconds, 0.99)
                      << '\n';
        }
        std::cout << "services_load.all.p99_ms " << Percentile(all, 0.99) << '\n'
                  << "services_load.all.p50_ms " << Percentile(all, 0.5) << '\n'
                  << "services_load.requests_per_s " << static_cast<double>(all.size()) / played << '\n';
    }
    else
    {
        std::cout << "orvel-load: " << players << " players for " << std::fixed << std::setprecision(1) << played
                  << " s on " << services.BaseUrl() << ", a pause of 0 to " << 2 * pauseMs << " ms between actions, "
                  << (faults ? "switches firing" : "no switches") << "\n\n";
        std::cout << std::left << std::setw(40) << "route" << std::right << std::setw(10) << "requests" << std::setw(9)
                  << "per s" << std::setw(9) << "p50 ms" << std::setw(9) << "p99 ms" << std::setw(9) << "max ms"
                  << std::setw(8) << "failed" << '\n';
        std::size_t total = 0;
        std::vector<double> all;
        for (auto [route, figuresOf] : during)
        {
            int failed = 0;
            for (const auto& [_, count] : figuresOf.failures)
            {
                failed += count;
            }
            const std::size_t requests = figuresOf.milliseconds.size();
            total += requests;
            all.insert(all.end(), figuresOf.milliseconds.begin(), figuresOf.milliseconds.end());
            const double p50 = Percentile(figuresOf.milliseconds, 0.5);
            std::cout << std::left << std::setw(40) << route << std::right << std::setw(10) << requests << std::setw(9)
                      << std::setprecision(1) << static_cast<double>(requests) / played << std::setw(9)
                      << std::setprecision(2) << p50 << std::setw(9) << Percentile(figuresOf.milliseconds, 0.99)
                      << std::setw(9) << (figuresOf.milliseconds.empty() ? 0 : figuresOf.milliseconds.back())
                      << std::setw(8) << failed << '\n';
        }
        const double p50 = Percentile(all, 0.5);
        std::cout << std::left << std::setw(40) << "all" << std::right << std::setw(10) << total << std::setw(9)
                  << std::setprecision(1) << static_cast<double>(total) / played << std::setw(9) << std::setprecision(2)
                  << p50 << std::setw(9) << Percentile(all, 0.99) << std::setw(9) << (all.empty() ? 0 : all.back())
                  << '\n';
        std::cout << "\nread back:";
        for (const auto& [kind, count] : run.tally.WritesChecked())
        {
            std::cout << ' ' << count << ' ' << kind << ',';
        }
        std::cout << " lost: " << run.tally.LostWrites().size() << '\n';
        if (faults)
        {
            std::cout << "switches fired:";
            for (const auto& [kind, count] : fired)
            {
                std::cout << ' ' << kind << ' ' << count;
            }
            std::cout << '\n';
        }
        std::cout << "failures by kind:";
        for (const auto& [kind, count] : run.tally.FailuresByKind())
        {
            std::cout << ' ' << kind << ": " << count << ';';
        }
        std::cout << (run.tally.Failures() == 0 ? " none" : "") << '\n';
        std::cout << "store: " << (storeProblems.empty() ? "sound" : "damaged") << '\n';
        if (slow > 0)
        {
            std::cout << "slow clients: " << slow << ", " << slowFigures.connections << " connections, "
                      << slowFigures.cut << " cut by the services, the longest held " << std::setprecision(1)
                      << slowFigures.longestHeldSeconds << " s\n";
        }
    }
    PrintList("lost writes", run.tally.LostWrites());
    PrintList("wrong answers", run.tally.WrongAnswers());
    PrintList("unfinished", run.tally.UnfinishedWork());
    PrintList("store problems", storeProblems);

    // Without switches nothing may fail; with them failures are expected, but no acknowledged write may go.
    int firings = 0;
    for (const auto& [_, count] : fired)
    {
        firings += count;
    }
    if (faults && firings == 0)
    {
        std::cerr << "orvel-load: no switch fired\n";
    }
    // Each slow client is cut within the request deadline, give or take the spacing of its bytes and a busy machine.
    const double slowLimit =
        std::chrono::duration<double>(options.connections.requestDeadline + slowSpacing).count() + 1.0;
    const bool slowHeld = slow > 0 && (slowFigures.cut == 0 || slowFigures.longestHeldSeconds > slowLimit);
    if (slowHeld)
    {
        std::cerr << "orvel-load: the slow clients were not cut in time\n";
    }
    const bool passed = !slowHeld && (!faults || firings > 0) && run.tally.LostWrites().empty() &&
                        run.tally.WrongAnswers().empty() && run.tally.UnfinishedWork().empty() &&
                        storeProblems.empty() && (faults || run.tally.Failures() == 0);
    if (temporary)
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    if (!passed)
    {
        std::cerr << "orvel-load: FAILED\n";
    }
    return passed ? 0 : 1;
}
