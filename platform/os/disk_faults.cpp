/*
 * Keeps a locked list of marked folders and answers whether a step on a path must fail as on a
 * full disk.
 */
#include "platform/os/disk_faults.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::DiskFaults
{
namespace
{

struct Mark
{
    std::string folder;
    Step step;
};

std::atomic<bool> anyMarked = false;
std::mutex mutex;
std::vector<Mark> marks;

} // namespace

void MarkFull(std::string_view folder, Step step)
{
    const std::lock_guard lock(mutex);
    marks.push_back({std::string(folder), step});
    anyMarked = true;
}

void FreeAll()
{
    const std::lock_guard lock(mutex);
    marks.clear();
    anyMarked = false;
}

bool Refuses(std::string_view path, Step step)
{
    // The flag only spares callers the lock; the marks themselves are read under the mutex.
    if (!anyMarked.load(std::memory_order_relaxed)) [[likely]]
    {
        return false;
    }
    const std::lock_guard lock(mutex);
    for (const Mark& mark : marks)
    {
        // A plain text prefix: the folder's own path matches too, as FolderSync needs.
        if (mark.step == step && path.starts_with(mark.folder))
        {
            errno = ENOSPC;
            return true;
        }
    }
    return false;
}

} // namespace Platform::DiskFaults
