#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class LuaState;
}

namespace OrvelEngine
{

/// Where scripts and their modules are read from.
class ILuaFileSystem : public virtual Object
{
public:
    /// The file's content without a UTF-8 byte-order mark, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadFileToBytes(std::string_view filePath) = 0;
    /// Scripts are UTF-8, as our texts are, so their text is their bytes.
    std::optional<std::string> ReadFileToString(std::string_view filePath) { return ReadFileToBytes(filePath); }

    virtual bool DirectoryExists(std::string_view directoryPath) = 0;
    virtual bool FileExists(std::string_view filePath) = 0;
    /// The paths of the folders below `path`.
    virtual std::vector<std::string> GetDirectories(std::string_view path) = 0;
    /// The last component of `path`.
    std::string GetDirectoryName(std::string_view path) const;

    /// The pack that the files come from, which error lines name; empty for files of the device.
    virtual std::string Origin() const { return {}; }

    /// Lets `require` find this file system's modules in a state, and takes that back.
    virtual void AddModuleSearch(LuaState& state) = 0;
    virtual void RemoveModuleSearch(LuaState& state) = 0;

    static void Describe(Type<ILuaFileSystem>& type);

protected:
    static constexpr std::string_view PathDelimiters = "/\\";

    static std::string WithoutByteOrderMark(std::string_view bytes);
};

} // namespace OrvelEngine
