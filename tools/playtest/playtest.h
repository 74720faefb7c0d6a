#pragma once

#include "platform/app/application.h"
#include "platform/lua/lua_state.h"
#include "platform/os/error_watch.h"
#include "platform/time/date_time.h"
#include "tools/playtest/services_control.h"
#include "tools/services/local_services.h"

namespace Platform
{
class Node;
}

namespace Tools
{

struct PlaytestOptions
{
    std::filesystem::path script;
    Platform::ApplicationOptions application;
    std::uint64_t seed = 1;
    /// Where the clock starts. Without it, the clock goes on from where the data folder's last run left it.
    std::optional<Platform::DateTime> now;
    /// The script's `args`.
    std::vector<std::string> arguments;
    /// Starts the local services on a fresh store beside the data folder and hands the game their client file.
    bool services = false;
    /// Keeps the store that an earlier run left beside the data folder, so that a restart meets the same service.
    bool keepServices = false;
    /// The published content tree that those services serve as the content server; empty for none.
    std::filesystem::path published;
    /// The client file of local services that run in a process of their own, which the game and the script use in
    /// place of a copy in this process; empty for none.
    std::filesystem::path servicesClientFile;
};

/// Runs the real game without a display, on a stepped clock, under a Lua script. See docs/playtest.md.
class Playtest : public virtual Platform::Object
{
public:
    explicit Playtest(PlaytestOptions options);

    /// Runs the script and shuts the game down. Gives what went wrong; nothing when the test passed.
    std::vector<std::string> Run();

private:
    void StartClock();
    void SaveClock();
    void Step(double seconds = 1.0 / 60);
    void DefineFunctions();
    void DefineServiceFunctions(const std::shared_ptr<Platform::Table>& native);
    bool StartServices(std::vector<std::string>& problems);

    PlaytestOptions options;
    Platform::ErrorWatch errors;
    /// The runner's own scripts may use every library; the game's scripts run in states of their own.
    Platform::LuaState lua{Platform::LuaLibraries::All};
    bool isStepping = false;
    /// Each frame lasts at least its own time on the machine's clock too, as in a window.
    bool inRealTime = false;
    /// The heap blocks that the game's thread took in the last frame stepped.
    std::int64_t frameAllocations = 0;
    std::unique_ptr<Services::LocalServices> services;
    /// The services that the script reaches, in this process or in their own; null without either.
    std::unique_ptr<ServicesControl> control;
};

} // namespace Tools
