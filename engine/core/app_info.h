#pragma once

#include "engine/core/vocabulary.h"

#include <string>

namespace OrvelEngine
{

/// What identifies the installed application.
class AppInfo
{
public:
    /// Numbers joined by dots.
    static std::string Version();
    static std::string Identifier();
    static std::string ProductName();
    /// The store application that installed this one; empty when none did.
    static std::string InstallerName();
    static std::string DeviceUniqueIdentifier();
};

} // namespace OrvelEngine
