/*
 * Supplies script text from one of two places: a zip pack of scripts, or plain files of the
 * device. Both strip the byte-order mark from what they read, and both give a Lua state a callback
 * that looks in the `modules` folder when a script requires a module. The zip version finds its
 * pack through the catalogue when it is constructed and holds it until Dispose; without a pack it
 * logs an error and then has no files or folders. It brings the paths it is asked for into one
 * form before looking them up.
 */
#include "engine/scripting/lua_scripts_file_systems.h"

#include "engine/core/app_paths.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/resource_files_info.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "platform/core/console.h"
#include "platform/lua/lua_state.h"
#include "platform/os/files.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"

namespace OrvelEngine
{

using namespace ResourceSystem;

ZipLuaScriptsFileSystem::ZipLuaScriptsFileSystem()
{
    // With a folder name of `Lua/`, the pack looked for is `_Lua.zip`.
    const std::string name = Format("_{0}.zip", Strings::TrimEnd(AppPaths::LuaScriptsFolderName(), PathDelimiters));
    const auto catalogue = AssetBundlesManager::ResFilesInfo();
    if (const auto* record = catalogue ? catalogue->GetFileInfo(name) : nullptr)
    {
        zipPack = ZipPacksManager::TryLoadZipPack(record->Name, this);
    }
    if (!zipPack)
    {
        Console::Error("ZipLuaScriptsFileSystem: Scripts zip file '" + name + "' was not found!");
        return;
    }

    for (const std::string& entry : zipPack->EntriesNames())
    {
        // Each delimiter ends a folder name, so `ui/parts/row.lua` records `ui` and `ui/parts` but
        // not the file. Starting at 1 keeps a leading delimiter from recording an empty name.
        for (std::size_t end = 0; (end = entry.find_first_of(PathDelimiters, end + 1)) != std::string::npos;)
        {
            folders[entry.substr(0, end)] = true;
        }
    }
}

std::string ZipLuaScriptsFileSystem::Origin() const
{
    return zipPack ? zipPack->Path() : std::string();
}

ZipLuaScriptsFileSystem::~ZipLuaScriptsFileSystem()
{
    Dispose();
}

void ZipLuaScriptsFileSystem::Dispose()
{
    // The exchange lets a second call, such as the destructor's after an explicit Dispose, find
    // nothing to unload. `this` must be the same holder that the constructor passed when loading.
    if (const auto pack = std::exchange(zipPack, nullptr))
    {
        ZipPacksManager::TryUnLoadZipPack(pack, this);
    }
    folders.clear();
}

std::string ZipLuaScriptsFileSystem::ToPackPath(std::string_view path)
{
    std::vector<std::string> kept;
    for (std::string& part : Strings::SplitAny(path, PathDelimiters, Strings::SplitOptions::RemoveEmpty))
    {
        // `/ui/../common/a.lua` becomes `common/a.lua`. A `..` with nothing before it is dropped,
        // so it cannot climb above the pack's root.
        if (part != "..")
        {
            kept.push_back(std::move(part));
        }
        else if (!kept.empty())
        {
            kept.pop_back();
        }
    }
    return Strings::Join(kept, "/");
}

std::optional<std::string> ZipLuaScriptsFileSystem::ReadFileToBytes(std::string_view filePath)
{
    const auto bytes = zipPack ? zipPack->TryGetEntryData(ToPackPath(filePath)) : std::nullopt;
    if (!bytes)
    {
        return std::nullopt;
    }
    return WithoutByteOrderMark({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

bool ZipLuaScriptsFileSystem::DirectoryExists(std::string_view directoryPath)
{
    return folders.contains(ToPackPath(directoryPath));
}

bool ZipLuaScriptsFileSystem::FileExists(std::string_view filePath)
{
    return zipPack && zipPack->HasEntry(ToPackPath(filePath));
}

std::vector<std::string> ZipLuaScriptsFileSystem::GetDirectories(std::string_view path)
{
    // The slash keeps `ui` from matching `ui2/icons`. Folders at every depth below are found, not
    // only direct children.
    const std::string prefix = ToPackPath(path) + "/";
    std::vector<std::string> found;
    for (const auto& entry : folders)
    {
        if (entry.first.starts_with(prefix))
        {
            found.push_back(entry.first);
        }
    }
    return found;
}

void ZipLuaScriptsFileSystem::AddModuleSearch(LuaState& state)
{
    // Otherwise a file in the working folder, or on LUA_PATH, would run as game code.
    state.SetGlobal("package.path", "");
    state.SetGlobal("package.cpath", "");
    state.SetModuleSearch({this, &ZipLuaScriptsFileSystem::ReadModule});
}

void ZipLuaScriptsFileSystem::RemoveModuleSearch(LuaState& state)
{
    // The callback is bound to this object, so the state has to let go of it.
    state.SetModuleSearch(nullptr);
}

std::optional<std::string> ZipLuaScriptsFileSystem::ReadModule(const std::string& name)
{
    auto source = ReadFileToBytes("modules/" + name + ".lua");
    // An empty module counts as missing.
    return source && !source->empty() ? source : std::nullopt;
}

std::optional<std::string> NativeLuaScriptsFileSystem::ReadFileToBytes(std::string_view filePath)
{
    const Result<std::string> bytes = Files::ReadText(filePath);
    if (bytes)
    {
        return WithoutByteOrderMark(*bytes);
    }
    Console::Error(
        Format("{0}: Error read file '{1}' to string {2}", "NativeLuaScriptsFileSystem", filePath, bytes.Error()));
    return std::nullopt;
}

bool NativeLuaScriptsFileSystem::DirectoryExists(std::string_view directoryPath)
{
    return Files::IsFolder(directoryPath);
}

bool NativeLuaScriptsFileSystem::FileExists(std::string_view filePath)
{
    return Files::IsFile(filePath);
}

std::vector<std::string> NativeLuaScriptsFileSystem::GetDirectories(std::string_view path)
{
    const auto folders = Files::ListFolders(path);
    return {folders.begin(), folders.end()};
}

void NativeLuaScriptsFileSystem::AddModuleSearch(LuaState& state)
{
    state.SetModuleSearch({this, &NativeLuaScriptsFileSystem::ReadModule});
}

void NativeLuaScriptsFileSystem::RemoveModuleSearch(LuaState& state)
{
    state.SetModuleSearch(nullptr);
}

std::optional<std::string> NativeLuaScriptsFileSystem::ReadModule(const std::string& name)
{
    const std::string path = AppPaths::LuaScripts() + "/modules/" + name + ".lua";
    // Asking first means that a missing module is simply not found, with no read error logged.
    return FileExists(path) ? ReadFileToBytes(path) : std::nullopt;
}

} // namespace OrvelEngine
