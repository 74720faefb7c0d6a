#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/types/type.h"

#include <string>

namespace Game
{

/// What the debug console can do in this game: tell the version, the player and the scene, switch the frame counter
/// and the analytics log, log an error, send reports and restart.
class ConsoleCommands final : public virtual Object
{
public:
    void Version() const;
    void PlayerId() const;
    void Scene() const;
    bool Fps() const;
    void SetFps(bool shown);
    /// 0 logs no events, 1 their names, 2 their payloads too.
    int AnalyticsLog() const { return analyticsLog; }
    void SetAnalyticsLog(int level);
    void LogError(const std::string& text) const;
    void Report() const;
    void LoadingReport() const;
    void Restart() const;

    /// Registers these, and in sandbox mode the commands that change progress or balances.
    void Register();

    static void Describe(Type<ConsoleCommands>& type);

private:
    int analyticsLog = 0;
};

/// Commands that change progress or balances; only in sandbox mode.
class SandboxConsoleCommands final : public virtual Object
{
public:
    void Cheats() const;

    static void Describe(Type<SandboxConsoleCommands>& type);
};

} // namespace Game
