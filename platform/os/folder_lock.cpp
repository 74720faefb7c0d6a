#include "platform/os/folder_lock.h"

#include "platform/os/write_steps.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform
{

FolderLock::FolderLock(const std::filesystem::path& folder)
{
    std::error_code ignored;
    // The folder holds the player's id and progress: nobody else may look in.
    if (!std::filesystem::is_directory(folder, ignored) && [&] {
            const WriteSteps::Step step(WriteSteps::Kind::Create, folder.native());
            return std::filesystem::create_directories(folder, ignored);
        }())
    {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    }
    // A browser that the game opens must not inherit the claim.
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    heldElsewhere = descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock()
{
    if (descriptor >= 0)
    {
        close(descriptor);
    }
}

} // namespace Platform
