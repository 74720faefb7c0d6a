/*
 * Detects that the previous run broke off, by means of a file whose mere presence is the signal.
 * The constructor reads what the last run left; after that the pause, quit and destroy events of
 * IAppMain create or remove the file, until OnEnd detaches from them. A failed write or removal is
 * only logged.
 */
#include "engine/diagnostics/crash_logger.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "platform/os/files.h"
#include "platform/types/type.h"

#include <stdexcept>

namespace OrvelEngine::Analytics
{
namespace
{

const ConsoleLogger Logger("CrashLogger");
Ref<CrashLogger> oneInstance;

} // namespace

void ICrashLogger::Describe(Type<ICrashLogger>& type)
{
    type.Property("WasThereCrash", &ICrashLogger::WasThereCrash);
}

CrashLogger::CrashLogger() : crashFilePath(Utils::PathCombine(AppPaths::PersistentData(), "crash"))
{
    if (oneInstance)
    {
        throw std::logic_error("Only one instance of CrashLogger is allowed");
    }
    oneInstance = this;

    appMain = Container::Get<IAppMain>();
    appMain->OnApplicationPauseUnsafeEvent.AddListener(this, &CrashLogger::OnPause);
    appMain->OnApplicationQuitEvent.AddListener(this, &CrashLogger::OnEnd);
    appMain->OnDestroyEvent.AddListener(this, &CrashLogger::OnEnd);

    Logger.InfoFormat("crash file path = '{0}'", crashFilePath);
    // Read before this run writes its own marker, which would look just like a leftover.
    wasThereCrash = Files::IsFile(crashFilePath);
    if (wasThereCrash)
    {
        Logger.Info("Was there crash.");
    }
    else
    {
        // Needed only here: after a crash the old file is still in place and serves this run.
        SetMarker(true);
    }
}

void CrashLogger::OnPause(bool paused)
{
    SetMarker(!paused);
}

void CrashLogger::OnEnd()
{
    SetMarker(false);
    oneInstance = nullptr;
    // Quit and destroy both lead here, so whichever comes first detaches from the other.
    appMain->OnApplicationPauseUnsafeEvent.RemoveListener(this, &CrashLogger::OnPause);
    appMain->OnApplicationQuitEvent.RemoveListener(this, &CrashLogger::OnEnd);
    appMain->OnDestroyEvent.RemoveListener(this, &CrashLogger::OnEnd);
}

void CrashLogger::SetMarker(bool present) const
{
    if (const Result<> changed = present ? Files::Write(crashFilePath, "") : Files::Remove(crashFilePath); !changed)
    {
        EngineLog.Error(changed.Error());
    }
}

} // namespace OrvelEngine::Analytics
