/*
 * Works out the program's folders from the environment and /proc/self/exe, unless a setter has put
 * another in place. One mutex guards both overrides, and an empty override stands for the default.
 * It is not recursive, so Program(), which Content() calls under the lock, must not take it.
 */
#include "platform/os/folders.h"

#include <cstdlib>
#include <mutex>

namespace Platform
{
namespace
{

namespace fs = std::filesystem;

constexpr const char* ApplicationFolder = "orvel-merge";

std::mutex foldersMutex;
fs::path dataFolder;
fs::path contentFolder;

fs::path Normalized(const fs::path& folder)
{
    // The appended empty part ends the path in a slash, which parent_path() then cuts off instead
    // of the last name: "/a/b/../c" becomes "/a/b/../c/", then "/a/c/", then "/a/c".
    return folder.empty() ? folder : (fs::absolute(folder) / "").lexically_normal().parent_path();
}

fs::path UserDataFolder()
{
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/')
    {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local" / "share";
}

} // namespace

fs::path Folders::Data()
{
    const std::lock_guard lock(foldersMutex);
    return dataFolder.empty() ? Normalized(UserDataFolder() / ApplicationFolder) : dataFolder;
}

void Folders::SetData(const fs::path& folder)
{
    const std::lock_guard lock(foldersMutex);
    dataFolder = Normalized(folder);
}

fs::path Folders::Content()
{
    const std::lock_guard lock(foldersMutex);
    return contentFolder.empty() ? Program() / "content" : contentFolder;
}

void Folders::SetContent(const fs::path& folder)
{
    const std::lock_guard lock(foldersMutex);
    contentFolder = Normalized(folder);
}

fs::path Folders::Cache()
{
    return Data() / "cache";
}

fs::path Folders::Program()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

} // namespace Platform
