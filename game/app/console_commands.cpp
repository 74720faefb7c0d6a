/*
 * Ties the debug console to the running game: the Describe functions list members by name and mark
 * them with a command word and a help text, and Register hands the objects over. Commands that
 * need a service look it up in the container on the spot and keep no pointer between calls, so a
 * missing service means no output or a warning. Reports give their outcome later, through a
 * callback that posts to the main thread.
 */
#include "game/app/console_commands.h"

#include "engine/app/restart_engine_component.h"
#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/diagnostics/counters.h"
#include "engine/diagnostics/reports/load_watchdog.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/debug_console/debug_console.h"
#include "engine/ui/windows/windows_manager.h"
#include "game/ui/dialogs/win_cheats.h"
#include "platform/core/console.h"
#include "platform/routines/workers.h"

#include <algorithm>

namespace Game
{

namespace
{

/// Tells the outcome on the main thread, as a line of the console.
std::function<void(bool)> Outcome(std::string what)
{
    // Both closures hold their own copy of the text, since the answer may come after the command
    // has returned. "The support report" with false gives "The support report could not be sent".
    return [what](bool sent) {
        Workers::PostToMainThread([what, sent] { Console::Log(what + (sent ? " was sent" : " could not be sent")); });
    };
}

} // namespace

void ConsoleCommands::Describe(Type<ConsoleCommands>& type)
{
    using Self = ConsoleCommands;
    type.Method("Version", &Self::Version)
        .Method("PlayerId", &Self::PlayerId)
        .Method("Scene", &Self::Scene)
        .Property("Fps", &Self::Fps, &Self::SetFps)
        .Property("AnalyticsLog", &Self::AnalyticsLog, &Self::SetAnalyticsLog)
        .Method("LogError", &Self::LogError)
        .Method("Report", &Self::Report)
        .Method("LoadingReport", &Self::LoadingReport)
        .Method("Restart", &Self::Restart);
    // The first name repeats one from the chain above, so a member renamed there has to be renamed
    // here as well.
    DCHandler::Mark(type, "Version", "version", "The game's version");
    DCHandler::Mark(type, "PlayerId", "player_id", "The player's id");
    DCHandler::Mark(type, "Scene", "scene", "The scene in front");
    DCHandler::Mark(type, "Fps", "fps", "The frame counter: true or false");
    DCHandler::Mark(type, "AnalyticsLog", "analytics_log", "Analytics in the log: 0 none, 1 names, 2 payloads");
    DCHandler::Mark(type, "LogError", "log_error", "Logs an error with the text");
    DCHandler::Mark(type, "Report", "report", "Sends a support report");
    DCHandler::Mark(type, "LoadingReport", "loading_report", "Sends a loading report now");
    DCHandler::Mark(type, "Restart", "restart", "Restarts the game");
}

void ConsoleCommands::Register()
{
    DebugConsole::RegisterCommands(*this);
    if (AppGlobal::IsSandbox())
    {
        // Static, so the object outlives this call, and a later Register in the same process hands
        // over the same one.
        static SandboxConsoleCommands sandbox;
        DebugConsole::RegisterCommands(sandbox);
    }
}

void ConsoleCommands::Version() const
{
    Console::Log("version " + AppInfo::Version());
}

void ConsoleCommands::PlayerId() const
{
    if (const auto* holder = Container::TryGet<IPlayerIdHolder>())
    {
        Console::Log("player_id " + holder->Id());
    }
}

void ConsoleCommands::Scene() const
{
    if (const auto* scenes = Container::TryGet<IScenesManager>())
    {
        Console::Log("scene " + scenes->CurSceneName());
    }
}

bool ConsoleCommands::Fps() const
{
    const FPSCounter* counter = FPSCounter::Instance();
    // A missing counter reads as false, the same as a hidden one.
    return counter != nullptr && counter->IsActive();
}

void ConsoleCommands::SetFps(bool shown)
{
    if (FPSCounter* counter = FPSCounter::Instance())
    {
        shown ? counter->Show() : counter->Hide();
    }
}

void ConsoleCommands::SetAnalyticsLog(int level)
{
    // Clamping keeps the cast below within the three levels: 7 becomes 2 and -1 becomes 0. The
    // level is stored even when no manager is registered, so the getter returns it either way.
    analyticsLog = std::clamp(level, 0, 2);
    if (auto* analytics = Container::TryGet<Analytics::IAnalyticsManager>())
    {
        analytics->SetLogLevel(static_cast<Analytics::LogLevel>(analyticsLog));
    }
}

void ConsoleCommands::LogError(const std::string& text) const
{
    Console::Error(text);
}

void ConsoleCommands::Report() const
{
    if (auto* watchdog = Container::TryGet<OrvelEngine::Analytics::ILoadWatchdog>();
        watchdog && watchdog->HasReportService())
    {
        // The service is checked for beforehand because no result of this call is looked at; the
        // outcome comes only through the callback.
        watchdog->CreateAndSendSupportReport({}, Outcome("The support report"));
        return;
    }
    Console::Warning("There is no report service in this run");
}

void ConsoleCommands::LoadingReport() const
{
    auto* watchdog = Container::TryGet<OrvelEngine::Analytics::ILoadWatchdog>();
    // Unlike in Report, the call's own result decides: a missing watchdog and a false return both
    // lead to the warning.
    if (!watchdog || !watchdog->CreateAndSendReport(true, {}, Outcome("The loading report")))
    {
        Console::Warning("There is no report service in this run");
    }
}

void ConsoleCommands::Restart() const
{
    RestartEngineComponent::Restart();
}

void SandboxConsoleCommands::Describe(Type<SandboxConsoleCommands>& type)
{
    type.Method("Cheats", &SandboxConsoleCommands::Cheats);
    DCHandler::Mark(type, "Cheats", "cheats", "Opens the developer controls");
}

void SandboxConsoleCommands::Cheats() const
{
    if (auto* windows = Container::TryGet<IWindowsManager>())
    {
        windows->OpenWindow<Windows::WinCheats>();
    }
}

} // namespace Game
