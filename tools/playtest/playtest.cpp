#include "tools/playtest/playtest.h"

#include "engine/core/container.h"
#include "engine/online/services_endpoint.h"
#include "engine/scenes/switching/i_scenes_manager.h"

#include "game/app/launch.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "platform/core/guarded.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/gpu/programs.h"
#include "platform/graphics/texture.h"
#include "platform/input/input.h"
#include "platform/lua/lua_state.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/launch_link.h"
#include "platform/os/random.h"
#include "platform/os/write_steps.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "tools/playtest/prelude.h"
#include "tools/playtest/process_memory.h"

#include "tests/support/heap_count.h"
#include "tests/support/signing_key.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace Tools
{

using namespace Platform;

namespace
{

constexpr const char* ClockFile = "playtest.clock";
/// Often enough that the run after a kill does not see the clock go back by more than a second.
constexpr int FramesBetweenClockSaves = 60;
/// Several ticks of the loading watchdog.
constexpr std::chrono::milliseconds StallNoticeTime{500};

/// A node's or component's place on the screen; a point stays as it is.
Vector2 ScreenPoint(const Value& target)
{
    const auto* component = CastObject<Component>(target.IfObject());
    const Node* node = component ? &component->GetNode() : CastObject<Node>(target.IfObject());
    if (!node)
    {
        return target.Get<Vector2>();
    }
    if (const auto* rect = node->GetComponent<RectTransform>())
    {
        return rect->ScreenBounds().Center();
    }

    const auto& cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera)
    {
        if (static_cast<std::uint32_t>((*camera)->CullingMask()) >> node->Layer() & 1)
        {
            return (*camera)->WorldToScreenPoint(node->Position().XY());
        }
    }
    throw ScriptError("No camera shows '" + node->Path() + "'");
}

void Screenshot(const std::string& file, std::optional<float> scale)
{
    const std::optional<Bitmap> shot = Graphics::Capture(scale.value_or(1));
    if (!shot || !SavePng(*shot, file))
    {
        throw ScriptError("Cannot write the screenshot " + file);
    }
    // A failed read of the screen gives one colour; a picture to look at says so rather than pass for a blank screen.
    if (shot->IsUniform())
    {
        Console::Warning("The screenshot " + file + " is all one colour");
    }
}

/// The draw calls of the picture drawn; 0 when nothing had to be drawn. `whole` draws all of it anew.
int Draw(std::optional<bool> whole)
{
    if (whole.value_or(false))
    {
        Graphics::Invalidate();
    }
    if (!Graphics::Draw(Screen::Width(), Screen::Height()))
    {
        return 0;
    }
    glFinish();
    return Graphics::Statistics().drawCalls;
}

/// What the calling thread has run on a processor: waits for the disk or for other threads do not count.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SetSuspended(bool suspended)
{
    Lifecycle::SetFocused(!suspended);
    Lifecycle::SetPaused(suspended);
}

} // namespace

Playtest::Playtest(PlaytestOptions options) : options(std::move(options)) {}

std::vector<std::string> Playtest::Run()
{
    const Result<std::string> source = Files::ReadText(options.script);
    if (!source)
    {
        return {source.Error()};
    }

    StartClock();
    Random::Seed(options.seed);
    std::vector<std::string> problems;
    if (options.services && !StartServices(problems))
    {
        return problems;
    }
    if (!options.servicesClientFile.empty())
    {
        std::string problem;
        if (!(control = ControlByClientFile(options.servicesClientFile, problem)))
        {
            return {problem};
        }
        options.application.servicesFile = options.servicesClientFile;
    }
    {
        OrvelEngine::Services::ServicesEndpoint::UseClientFile(options.application.servicesFile);
        const Application application(options.application);
        const Game::Launch game;
        try
        {
            DefineFunctions();
            lua.Run(*source, options.script.filename().string());
        }
        catch (const ScriptError& error)
        {
            problems.emplace_back(error.what());
        }
        lua.Close();
    }
    SaveClock();
    control.reset();
    if (services)
    {
        services->Stop();
    }

    for (std::string& problem : errors.Problems())
    {
        problems.push_back(std::move(problem));
    }
    return problems;
}

void Playtest::StartClock()
{
    const auto savedTicks =
        Strings::ParseInt64(Files::ReadText(options.application.dataFolder / ClockFile).ValueOr(""));
    const DateTime resumed =
        savedTicks ? DateTime(*savedTicks, DateTimeKind::Utc) : DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    Clock::UseSteppedTime(options.now.value_or(resumed));
}

void Playtest::SaveClock()
{
    const std::filesystem::path file = options.application.dataFolder / ClockFile;
    const std::filesystem::path draft = file.string() + ".new";
    if (!Files::Write(draft, ToText(Clock::UtcNow().Ticks())) || !Files::Move(draft, file))
    {
        Console::Warning("Cannot save " + file.string());
    }
}

void Playtest::Step(double seconds)
{
    // An inner frame would free what the outer one is still calling.
    if (std::exchange(isStepping, true))
    {
        throw ScriptError("A script cannot wait inside a callback of the game");
    }
    const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::int64_t allocationsBefore = Testing::HeapAllocations();
    Guarded([seconds] { Application::StepFrame(seconds); });
    frameAllocations = Testing::HeapAllocations() - allocationsBefore;
    isStepping = false;
    if (inRealTime)
    {
        std::this_thread::sleep_until(frameEnd);
    }
    if (Time::FrameCount() % FramesBetweenClockSaves == 0)
    {
        SaveClock();
    }
}

bool Playtest::StartServices(std::vector<std::string>& problems)
{
    // A fresh store of its own beside the data folder, so each run starts with an empty cloud and the bots, unless a
    // restart is to find the service as the run before left it.
    std::filesystem::path data = std::filesystem::absolute(options.application.dataFolder);
    if (data.filename().empty())
    {
        data = data.parent_path();
    }
    const std::filesystem::path beside = data.parent_path() / (data.filename().string() + ".services");
    if (!options.keepServices)
    {
        std::error_code ignored;
        std::filesystem::remove_all(beside, ignored);
    }
    services =
        std::make_unique<Services::LocalServices>(Services::Options{beside / "store", 0, "DE", options.published});
    const std::filesystem::path clientFile = beside / "client.json";
    if (!services->Start() || !services->WriteClientFile(clientFile))
    {
        problems.emplace_back("The local services did not start in " + beside.string());
        return false;
    }
    options.application.servicesFile = clientFile;
    control = ControlOf(*services, options.published);
    return true;
}

void Playtest::DefineServiceFunctions(const std::shared_ptr<Table>& native)
{
    const auto define = [&](const char* name, auto function) {
        native->Set(name, Value::From(std::function(function)));
    };
    const auto running = [this]() -> ServicesControl& {
        if (!control)
        {
            throw ScriptError("The local services run only under playtest --services or --services-file");
        }
        return *control;
    };
    define("services_base", [this]() { return control ? Value(control->BaseUrl()) : Value(); });
    define("services_switch", [running](const std::string& spec) {
        std::string error;
        if (!running().Arm(spec, error))
        {
            throw ScriptError("services_switch('" + spec + "'): " + error);
        }
    });
    define("services_clear", [running]() { running().Clear(); });
    define("services_move_clock", [running](double seconds) {
        running().MoveClock(std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000)));
    });
    define("services_sign", [running](std::optional<std::string> id) {
        const Testing::SigningKey key = id ? Testing::MakeSigningKey(*id) : Testing::MakeSigningKey();
        running().SetContentSigning(Services::ContentSigning{key.publicKeyPem, key.id});
        return std::map<std::string, std::string>{{"key_pair_id", key.idBase64}, {"enciphered_key", key.encipheredKey}};
    });
    define("services_time", [running]() { return static_cast<double>(running().NowMs()) / 1000; });
    define("services_store", [running]() { return running().StoreFolder().string(); });
    define("services_published", [this]() {
        const auto published = control ? control->Published() : std::nullopt;
        return published ? Value(published->string()) : Value();
    });
    define("services_errors", [running]() {
        const auto list = std::make_shared<ValueTable>();
        for (const nlohmann::json& record : running().ErrorRecords())
        {
            const auto row = std::make_shared<ValueTable>();
            row->Set(Value("uid"), Value(record["uid"].get<std::string>()));
            row->Set(Value("msg"), Value(record["msg"].get<std::string>()));
            row->Set(Value("v"), Value(static_cast<double>(record["v"].get<std::int64_t>())));
            list->Append(Value(std::static_pointer_cast<Table>(row)));
        }
        return std::static_pointer_cast<Table>(list);
    });
    define("services_journal", [running]() {
        const auto list = std::make_shared<ValueTable>();
        for (const nlohmann::json& entry : running().Journal())
        {
            const auto row = std::make_shared<ValueTable>();
            row->Set(Value("method"), Value(entry["method"].get<std::string>()));
            row->Set(Value("target"), Value(entry["target"].get<std::string>()));
            row->Set(Value("status"), Value(entry["status"].get<int>()));
            row->Set(Value("fault"), Value(entry["fault"].get<std::string>()));
            row->Set(Value("time"), Value(static_cast<double>(entry["time"].get<std::int64_t>())));
            list->Append(Value(std::static_pointer_cast<Table>(row)));
        }
        return std::static_pointer_cast<Table>(list);
    });
}

void Playtest::DefineFunctions()
{
    const std::shared_ptr<Table> native = lua.NewTable();
    const auto define = [&](const char* name, auto function) {
        native->Set(name, Value::From(std::function(function)));
    };

    define("step", [this] { Step(); });
    define("real_time", [this] { inRealTime = true; });
    define("end_at_once", [](int code) {
        // What the process printed is all it leaves behind of its own accord, as when the system kills it.
        std::fflush(nullptr);
        std::_Exit(code);
    });
    define("stall", [this](double seconds) {
        Step(seconds);
        // The game's own threads run in real time: they get the moment to notice the frame that took so long.
        std::this_thread::sleep_for(StallNoticeTime);
    });
    define("skip_time", [this](double seconds) {
        Clock::SkipWallTime(TimeSpan::FromSeconds(seconds));
        SaveClock();
    });
    define("screen_point", ScreenPoint);
    define("screenshot", Screenshot);
    define("draw", Draw);
    define("draw_statistics", [] {
        const DrawStatistics drawn = Graphics::Statistics();
        const auto number = [](auto value) { return static_cast<double>(value); };
        return std::map<std::string, double>{{"items", number(drawn.items)},
                                             {"draw_calls", number(drawn.drawCalls)},
                                             {"redrawn_pixels", number(drawn.redrawnPixels)},
                                             {"filled_pixels", number(drawn.filledPixels)},
                                             {"copied_layers", number(drawn.copiedLayers)}};
    });
    define("hardware_seconds", Clock::HardwareSeconds);
    define("thread_seconds", ThreadSeconds);
    define("frame_allocations", [this] { return static_cast<double>(frameAllocations); });
    define("memory_in_use", [] {
        const TextureMemory textures = Texture::MemoryInUse();
        const ProcessMemory process = ReadProcessMemory();
        const auto bytes = [](std::size_t value) { return static_cast<double>(value); };
        return std::map<std::string, double>{{"textures", bytes(textures.waiting + textures.gpu)},
                                             {"textures_waiting", bytes(textures.waiting)},
                                             {"lua", bytes(LuaState::MemoryInUse())},
                                             {"resident", bytes(process.resident)},
                                             {"anonymous", bytes(process.anonymous)},
                                             {"file_backed", bytes(process.fileBacked)},
                                             {"renderer", bytes(process.renderer)},
                                             {"program", bytes(process.program)},
                                             {"libraries", bytes(process.libraries)},
                                             {"malloc_in_use", bytes(process.mallocInUse)},
                                             {"malloc_free", bytes(process.mallocFree)},
                                             {"malloc_arenas", bytes(process.arenas)},
                                             {"shader_programs", bytes(CompiledProgramCount())}};
    });
    define("textures_in_use", [] {
        const auto list = std::make_shared<ValueTable>();
        for (const TextureUse& use : Texture::Uses())
        {
            const auto row = std::make_shared<ValueTable>();
            row->Set(Value("name"), Value(use.name));
            row->Set(Value("width"), Value(use.width));
            row->Set(Value("height"), Value(use.height));
            row->Set(Value("waiting"), Value(static_cast<double>(use.waiting)));
            row->Set(Value("gpu"), Value(static_cast<double>(use.gpu)));
            list->Append(Value(std::static_pointer_cast<Table>(row)));
        }
        return std::static_pointer_cast<Table>(list);
    });
    define("resident_by_mapping", [] {
        std::map<std::string, double> resident;
        for (const auto& [mapping, bytes] : ResidentByMapping())
        {
            resident[mapping] = static_cast<double>(bytes);
        }
        return resident;
    });
    define("press", [](int finger, Vector2 point) { Input::PressFinger(finger, point); });
    define("move", [](int finger, Vector2 point) { Input::MoveFinger(finger, point); });
    define("release", [](int finger) { Input::ReleaseFinger(finger); });
    define("key", [this](const std::string& name) {
        const auto key = name == "back" ? Key::Escape : ParseEnum<Key>(name, true);
        if (!key)
        {
            throw ScriptError("Unknown key '" + name + "'");
        }
        Input::PressKey(*key);
        Step();
    });
    define("type_text", [this](const std::string& text) {
        Input::TypeText(text);
        Step();
    });
    define("network", [](std::optional<std::string> kind) {
        // What the device reports, as a phone on its carrier's network or on none would.
        static const std::map<std::string, NetworkReachability> kinds = {
            {"none", NetworkReachability::NotReachable},
            {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
            {"local", NetworkReachability::ReachableViaLocalAreaNetwork}};
        if (kind && !kinds.contains(*kind))
        {
            throw ScriptError("Unknown network '" + *kind + "'");
        }
        Device::OverrideReachability(kind ? std::optional(kinds.at(*kind)) : std::nullopt);
    });
    define("count_writes", [] {
        WriteSteps::Begin();
        return WriteSteps::Enabled();
    });
    define("writes_counted", [] { return static_cast<double>(WriteSteps::Count()); });
    define("pause", [] { SetSuspended(true); });
    define("resume", [] { SetSuspended(false); });
    define("open_link", [](const std::string& link) {
        if (!LaunchLink::IsAcceptable(link))
        {
            throw ScriptError("Not a link that the system would hand over: '" + link + "'");
        }
        // As a link opened elsewhere does: the game comes back to the front with it.
        LaunchLink::Set(link);
        Lifecycle::SetPaused(true);
        Lifecycle::SetPaused(false);
    });
    define("arrange_cell", [](int index, const std::string& key, std::optional<std::vector<std::string>> contents) {
        auto* scenes = OrvelEngine::Container::TryGet<OrvelEngine::IScenesManager>();
        auto* board =
            scenes ? dynamic_cast<Game::MergeGames::Common::MergeGameAbstract*>(scenes->CurSceneObject()) : nullptr;
        if (!board)
        {
            throw ScriptError("No board is shown");
        }
        return board->ArrangeCell(index, key, contents);
    });
    define("expect_error", [this](std::string pattern) { errors.Expect(std::move(pattern)); });
    define("allow_error", [this](std::string pattern) { errors.Allow(std::move(pattern)); });
    define("log_count", [this](const std::string& pattern) { return errors.Count(pattern); });
    define("log_lines", [this](const std::string& pattern) { return errors.Matching(pattern); });
    define("pending_alert", [] {
        const auto alert = Alerts::Pending();
        return alert ? Value(alert->title + ": " + alert->message) : Value();
    });
    define("answer_alert", [](std::optional<bool> positive) {
        return Alerts::Answer(positive.value_or(true) ? AlertAnswer::Positive : AlertAnswer::Negative);
    });
    DefineServiceFunctions(native);

    const std::string folder = std::filesystem::absolute(options.script).parent_path().string();
    lua.SetGlobal("package.path", Format("{0}/?.lua;{0}/lib/?.lua;{0}/../lib/?.lua", folder));
    lua.SetGlobal("args", Value::From(options.arguments));
    lua.SetGlobal("native", native);
    lua.Run(Prelude, "playtest");
}

} // namespace Tools
