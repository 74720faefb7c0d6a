#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content_builder/content_error.h"
#include "tools/content_builder/files.h"

namespace Content
{

/// One file of the content's sources.
struct Source
{
    /// Its path from the content's root, such as "windows/WinPause.lua".
    std::filesystem::path name;
    /// Where it lies on disk.
    std::filesystem::path file;

    Bytes Read() const { return ReadFile(file); }
    /// Without the byte-order mark that some editors write.
    std::string ReadText() const;
    bool IsLua() const { return name.extension() == ".lua"; }
    /// A Lua file whose name starts with "_" is only there to be required.
    bool IsModule() const { return IsLua() && name.filename().string().starts_with('_'); }
    /// The name without its first `folders` folders.
    std::filesystem::path Below(int folders) const;
    /// The folder at `depth` in the name, counting from 0. A file that lies higher up is a mistake.
    std::string Folder(int depth) const;

    /// An error at the line where `word` first stands in the file, or else at its first line.
    ContentError Error(const std::string& reason, std::string_view word = {}) const;
};

/// The files that make up one pack: those of its own folder, and those it borrows from a base folder.
class SourceTree
{
public:
    /// With a `base`, modules are also looked for there.
    explicit SourceTree(std::filesystem::path root, std::filesystem::path base = {});

    /// Adds a file or folder of the base. The pack's own files win. False if the base has no such thing.
    bool Borrow(const std::string& name);

    /// Every file below `folder`, in name order.
    std::vector<Source> List(const std::string& folder) const;

    /// The file of that name in the pack or, borrowed or not, in its base.
    std::optional<Source> Find(const std::string& name) const;

private:
    void AddFolder(const std::filesystem::path& from, const std::filesystem::path& folder);

    std::filesystem::path root;
    std::filesystem::path base;
    std::map<std::string, std::filesystem::path> files;
};

} // namespace Content
