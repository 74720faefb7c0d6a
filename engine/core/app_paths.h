#pragma once

#include "engine/core/vocabulary.h"

#include <string>

namespace OrvelEngine
{

/// The well-known folders and files of the installed application.
class AppPaths
{
public:
    /// The read-only files that ship with the program.
    static std::string StreamingAssets();
    /// Saves, settings, logs and downloaded content.
    static std::string PersistentData();
    static std::string TemporaryCache();
    static std::string UpdatableData();
    static std::string DatabaseFile();
    /// "scripts/", with the slash.
    static std::string LuaScriptsFolderName();
    /// The prefix of script paths inside the scripts pack.
    static std::string LuaScripts();
};

} // namespace OrvelEngine
