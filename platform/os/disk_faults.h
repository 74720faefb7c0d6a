#pragma once

#include <string_view>

/// A disk that runs full, for tests: while a folder is marked, the file door's writes or syncs of the files under it,
/// or the syncs of the folders themselves, fail as they do on a full device (ENOSPC), and work again once the folder is
/// freed. Nothing is marked outside tests, and a check then costs one load.
namespace Platform::DiskFaults
{

enum class Step
{
    /// Writing new bytes: the device has no room for them.
    Write,
    /// Putting written bytes on the device: the room promised for them is not there after all.
    Sync,
    /// Putting a folder's changed entries, such as a file renamed into it, on the device.
    FolderSync,
};

/// From now on `step` fails for every file under `folder` (a path prefix).
void MarkFull(std::string_view folder, Step step);
/// Every folder works again.
void FreeAll();

/// True, with errno set to ENOSPC, when `step` of the file at `path` must fail.
bool Refuses(std::string_view path, Step step);

} // namespace Platform::DiskFaults
