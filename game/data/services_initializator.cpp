/*
 * Holds the pending result of the SDK's dependency check, logs it on arrival and lets callers
 * await it as a yes or no.
 */
#include "game/data/services_initializator.h"

#include "engine/core/logger.h"
#include "platform/text/enum_names.h"

namespace Game
{
namespace
{
const ConsoleLogger Logger("FirebaseServicesInitializator");

void LogStatus(const DependencyStatus& status)
{
    if (status == DependencyStatus::Available)
    {
        Logger.InfoFormat("Initialization status: {0}", EnumName(status));
    }
    else
    {
        Logger.ErrorFormat("Could not resolve all dependencies: {0}", EnumName(status));
    }
}
} // namespace

FirebaseServicesInitializator::FirebaseServicesInitializator(Completion<DependencyStatus> dependencyCheck)
    : status(std::move(dependencyCheck))
{
    status.Then(&LogStatus);
}

Routine<bool> FirebaseServicesInitializator::IsInitialized()
{
    // Only Available gives true; any other status gives false, on which GameRemoteConfig abandons
    // its start.
    co_return co_await status == DependencyStatus::Available;
}
} // namespace Game
