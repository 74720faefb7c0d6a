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
    /// Removes what runs that were ended left in the cache of the files that they make there for themselves and remove
    /// as they finish: an archive or a download named by a fresh GUID, a copy of the save, a temporary file of a
    /// replacement. Once in a process for each cache folder, before anything of this run writes there; the cached
    /// profile picture and the reports that wait to be sent stay.
    static void RemoveCacheLeftovers();
    static std::string UpdatableData();
    static std::string DatabaseFile();
    /// "scripts/", with the slash.
    static std::string LuaScriptsFolderName();
    /// The prefix of script paths inside the scripts pack.
    static std::string LuaScripts();
};

} // namespace OrvelEngine
