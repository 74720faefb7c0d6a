#include "engine/core/app_info.h"

#include "platform/app/version.h"
#include "platform/os/device.h"

namespace OrvelEngine
{

std::string AppInfo::Version()
{
    return ProgramVersion();
}

std::string AppInfo::ProductName()
{
    return "Orvel Merge";
}

std::string AppInfo::Identifier()
{
    return "com.orvel.merge";
}

std::string AppInfo::InstallerName()
{
    return {};
}

std::string AppInfo::DeviceUniqueIdentifier()
{
    return Device::UniqueIdentifier();
}

} // namespace OrvelEngine
