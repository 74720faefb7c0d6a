// A new player's first start against the local services on loopback, which offer the sample content update with a
// pack beside it as large as a catalogue may list (64 MiB): every frame of the check, the download and the
// installation, run and drawn in real time as the game's own loop runs them, and the memory that the process holds
// meanwhile.

#include "engine/online/services_endpoint.h"
#include "engine/resources/md5_utils.h"
#include "engine/updater/resources_updater.h"
#include "game/app/game_consent.h"
#include "game/app/launch.h"
#include "platform/app/application.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/screen.h"
#include "platform/objects/frame.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace
{
using namespace OrvelEngine;
namespace fs = std::filesystem;

constexpr auto LargePackBytes = static_cast<std::size_t>(UpdateSystem::ResourcesUpdater::MaxPackBytes);
constexpr double GiveUpSeconds = 600;
constexpr double FramePeriod = 1.0 / 60;
/// The longest frame that keeps the game at 30 frames a second.
constexpr double LongestFrameMs = 33;

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A copy of the sample update's published tree with one more pack of the base group: `LargePackBytes` that do not
/// compress, under the name the catalogue gives it. Empty when the tree was not built.
fs::path PublishWithLargePack(const fs::path& target)
{
    const fs::path source = Platform::Folders::Program().parent_path() / "content-tree";
    const fs::path prefix = fs::path("com.orvel.merge") / "prod" / "google";
    std::error_code failed;
    fs::copy(source, target, fs::copy_options::recursive, failed);
    if (failed || !fs::is_directory(target / prefix))
    {
        return {};
    }
    std::string version;
    for (const auto& entry : fs::directory_iterator(target / prefix))
    {
        if (entry.path().extension() == ".version")
        {
            version = ReadFile(entry.path());
        }
    }
    version.erase(version.find_last_not_of(" \r\n\t") + 1);
    const fs::path cataloguePath = target / prefix / version / "__info.json";
    nlohmann::json catalogue = nlohmann::json::parse(ReadFile(cataloguePath), nullptr, false);
    if (version.empty() || catalogue.is_discarded())
    {
        return {};
    }

    std::vector<std::uint8_t> bytes(LargePackBytes);
    std::mt19937_64 dice(7);
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8)
    {
        const std::uint64_t word = dice();
        std::memcpy(&bytes[i], &word, 8);
    }
    const std::string md5 = ResourceSystem::Md5Utils::GetMd5HashString(bytes);
    std::ofstream(target / prefix / "res" / ("bench_large_" + md5 + ".zip"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    int baseGroup = 0;
    for (std::size_t index = 0; index < catalogue["GroupsInfo"].size(); ++index)
    {
        if (catalogue["GroupsInfo"][index]["n"] == "_base")
        {
            baseGroup = static_cast<int>(index);
        }
    }
    catalogue["FilesInfo"].push_back({{"n", "bench_large.zip"},
                                      {"s", LargePackBytes},
                                      {"m", md5},
                                      {"v", 4},
                                      {"g", baseGroup},
                                      {"c", nlohmann::json::array()},
                                      {"d", nlohmann::json::array()}});
    std::ofstream(cataloguePath, std::ios::binary) << catalogue.dump();
    return target;
}

double StatusMib(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with(field) && line[field.size()] == ':')
        {
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    return 0;
}

/// Starts the peak of resident memory again from what is resident now.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void FirstStartInstallingAnUpdate(benchmark::State& state)
{
    std::error_code failed;
    const Testing::TempFolder scratch;
    const fs::path tree = PublishWithLargePack(scratch.Path() / "tree");
    if (tree.empty())
    {
        state.SkipWithError("the sample update's tree is not built");
        return;
    }
    ::Services::LocalServices services(
        ::Services::Options{.store = scratch.Path() / "store", .port = 0, .country = "DE", .content = tree});
    if (!services.Start())
    {
        state.SkipWithError("the local services did not start");
        return;
    }
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(
        *OrvelEngine::Services::ServicesEndpoint::Parse(services.ClientValues().dump()));

    // The first check only completes the shipped version; the second one looks for a newer version.
    std::atomic<int> checks = 0;
    std::atomic<bool> installed = false;
    const auto listener = Platform::Console::AddListener([&](const Platform::LogEntry& entry) {
        checks += entry.message.find("Checking for updates") != std::string_view::npos ? 1 : 0;
        if (entry.message.find("Updates are installed successfully.") != std::string_view::npos)
        {
            installed = true;
        }
    });

    std::vector<double> frames;
    double residentBefore = 0;
    double peakResident = 0;
    for (auto _ : state)
    {
        Platform::Console::SetEcho(false);
        const Platform::Application application({.dataFolder = scratch.Path() / "data"});
        Platform::Settings::SetInt(Game::GameConsent::PrivacyShownKey, 1);
        const Game::Launch game;
        const double start = Platform::Clock::HardwareSeconds();
        double last = start;
        bool measuring = false;
        while (Platform::Clock::HardwareSeconds() - start < GiveUpSeconds)
        {
            if (!measuring && checks >= 2)
            {
                measuring = true;
                residentBefore = StatusMib("VmRSS");
                ResetPeakMemory();
            }
            // The restart that follows loads the new version, and is measured with the launches.
            if (installed)
            {
                break;
            }
            // As the game's loop does: a frame, then a sleep for what is left of its sixtieth of a second.
            const double now = Platform::Clock::HardwareSeconds();
            Platform::Frame::Step(static_cast<float>(now - last));
            // A window's swap waits for the drawing to end, so the frame does as well.
            if (Platform::Graphics::Draw(Platform::Screen::Width(), Platform::Screen::Height()))
            {
                glFinish();
            }
            last = now;
            const double worked = Platform::Clock::HardwareSeconds() - now;
            if (measuring)
            {
                frames.push_back(worked * 1000);
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(FramePeriod - worked, 0.0)));
        }
        peakResident = StatusMib("VmHWM");
        if (!installed)
        {
            state.SkipWithError("the update was not installed");
        }
    }
    Platform::Console::RemoveListener(listener);
    // What the run installed of the large pack, to show that it did.
    std::uintmax_t installedLargePack = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.Path() / "data", failed))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("bench_large_") && entry.path().extension() == ".zip")
        {
            installedLargePack = entry.file_size(failed);
        }
    }
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);

    std::ranges::sort(frames);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["large_pack_installed_mib"] = static_cast<double>(installedLargePack) / (1024 * 1024);
    state.counters["longest_frame_ms"] = frames.empty() ? 0 : frames.back();
    state.counters["frame_p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["frames_over_33_ms"] =
        static_cast<double>(frames.end() - std::ranges::upper_bound(frames, LongestFrameMs));
    state.counters["resident_before_mib"] = residentBefore;
    state.counters["peak_above_before_mib"] = peakResident - residentBefore;
}
BENCHMARK(FirstStartInstallingAnUpdate)
    ->Name("content_update.first_start_64_mib")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
