#pragma once

#include "engine/core/disposable.h"
#include "engine/scripting/lua_file_system.h"
#include "platform/text/maps.h"

namespace OrvelEngine
{

namespace ResourceSystem
{
class ZipPack;
}

/// Serves every script from the content's scripts pack. Without that pack, every file is missing.
class ZipLuaScriptsFileSystem final : public ILuaFileSystem, public IDisposable
{
public:
    ZipLuaScriptsFileSystem();
    ~ZipLuaScriptsFileSystem() override;

    std::optional<std::string> ReadFileToBytes(std::string_view filePath) override;
    bool DirectoryExists(std::string_view directoryPath) override;
    bool FileExists(std::string_view filePath) override;
    /// Gives the folders at every depth.
    std::vector<std::string> GetDirectories(std::string_view path) override;
    std::string Origin() const override;
    /// Modules come from "modules/" in the pack and from nowhere else.
    void AddModuleSearch(LuaState& state) override;
    void RemoveModuleSearch(LuaState& state) override;
    void Dispose() override;

private:
    static std::string ToPackPath(std::string_view path);
    std::optional<std::string> ReadModule(const std::string& name);

    std::shared_ptr<ResourceSystem::ZipPack> zipPack;
    /// Used as an ordered set.
    IgnoreCaseMap<bool> folders;
};

/// Serves scripts as plain files of the device.
class NativeLuaScriptsFileSystem final : public ILuaFileSystem
{
public:
    std::optional<std::string> ReadFileToBytes(std::string_view filePath) override;
    bool DirectoryExists(std::string_view directoryPath) override;
    bool FileExists(std::string_view filePath) override;
    /// Gives the immediate subfolders only.
    std::vector<std::string> GetDirectories(std::string_view path) override;
    /// Modules come from "modules/" in the scripts' folder.
    void AddModuleSearch(LuaState& state) override;
    void RemoveModuleSearch(LuaState& state) override;

private:
    std::optional<std::string> ReadModule(const std::string& name);
};

} // namespace OrvelEngine
