#include "engine/core/app_paths.h"

#include "engine/core/paths.h"
#include "platform/os/folders.h"

namespace OrvelEngine
{
namespace
{

constexpr const char* UpdatableFolderName = ".updatable/";
constexpr const char* ScriptsFolderName = "scripts/";
constexpr const char* DatabaseFileName = "data.db";

} // namespace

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
