#pragma once

#include <filesystem>

namespace Platform
{

/// Claims a folder for as long as it lives, so that two copies of the program do not work on the same files. The system
/// drops the claim when the process ends, however it ends.
class FolderLock
{
public:
    /// Creates the folder when it is missing. Never waits.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Somebody else had the folder first. False also where the storage knows no locks.
    bool IsHeldElsewhere() const { return heldElsewhere; }

private:
    int descriptor = -1;
    bool heldElsewhere = false;
};

} // namespace Platform
