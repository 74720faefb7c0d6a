#include "engine/core/app_paths.h"

#include "engine/core/paths.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <string_view>

namespace OrvelEngine
{
namespace
{

constexpr const char* UpdatableFolderName = ".updatable/";
constexpr const char* ScriptsFolderName = "scripts/";
constexpr const char* DatabaseFileName = "data.db";

/// A name that `Random::NewGuid` gives, in its length and where its dashes stand.
bool StartsWithGuid(std::string_view name)
{
    constexpr std::size_t GuidLength = 36;
    if (name.size() < GuidLength)
    {
        return false;
    }
    for (std::size_t i = 0; i < GuidLength; ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = name[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
        {
            return false;
        }
    }
    return true;
}

/// Whether `name`, after `stem`, is one of the names of a database: the file or one of SQLite's beside it.
bool IsDatabaseOf(std::string_view name, std::string_view stem)
{
    if (!name.starts_with(stem))
    {
        return false;
    }
    constexpr std::array<std::string_view, 4> Suffixes = {"", "-wal", "-shm", "-journal"};
    const std::string_view rest = name.substr(stem.size());
    return std::ranges::find(Suffixes, rest) != Suffixes.end();
}

/// The archives of an upload (GUID.zip) and the downloads of the cloud (GUID.bin), a restored save before it takes
/// the save's place (GUID.db, GUID-download.db), and the copies of the save that an upload and a report pack.
bool IsLeftByARun(std::string_view name)
{
    if (StartsWithGuid(name))
    {
        const std::string_view rest = name.substr(36);
        return rest == ".zip" || rest == ".bin" || IsDatabaseOf(rest, ".db") || IsDatabaseOf(rest, "-download.db");
    }
    return IsDatabaseOf(name, DatabaseFileName);
}

} // namespace

void AppPaths::RemoveCacheLeftovers()
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    const std::string folder = TemporaryCache();
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(folder).second)
        {
            return;
        }
    }
    Files::SweepLeftTemporaries(folder);
    for (const Files::Path& file : Files::ListFiles(folder))
    {
        if (IsLeftByARun(file.filename().native()))
        {
            (void)Files::Remove(file);
        }
    }
}

std::string AppPaths::StreamingAssets()
{
    return Folders::Content().string();
}

std::string AppPaths::PersistentData()
{
    return Folders::Data().string();
}

std::string AppPaths::TemporaryCache()
{
    return Folders::Cache().string();
}

std::string AppPaths::UpdatableData()
{
    return Utils::PathCombine(PersistentData(), UpdatableFolderName);
}

std::string AppPaths::DatabaseFile()
{
    return Utils::PathCombine(PersistentData(), DatabaseFileName);
}

std::string AppPaths::LuaScriptsFolderName()
{
    return ScriptsFolderName;
}

std::string AppPaths::LuaScripts()
{
    return {};
}

} // namespace OrvelEngine
