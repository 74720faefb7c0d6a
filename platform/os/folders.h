#pragma once

#include <filesystem>

namespace Platform
{

/// Where the application keeps its files. Set them before it starts; an empty path restores the default.
/// Paths are absolute and have no trailing slash.
class Folders
{
public:
    /// Saves, settings and logs. By default "orvel-merge" in the user's XDG data folder.
    static std::filesystem::path Data();
    static void SetData(const std::filesystem::path& folder);

    /// The built, read-only content packs. By default "content" beside the program.
    static std::filesystem::path Content();
    static void SetContent(const std::filesystem::path& folder);

    /// Files that may be lost at any time: "cache" in the data folder.
    static std::filesystem::path Cache();

    /// The folder of the running program.
    static std::filesystem::path Program();
};

} // namespace Platform
