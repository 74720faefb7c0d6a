#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <string>

namespace OrvelEngine::Database
{

/// Why progress can no longer be saved. The first one met is the one the player is told.
enum class StorageFailure
{
    /// The disk, or the user's quota, is full.
    Full,
    /// The save itself cannot be read back: a damaged page, a file that is no database, a failing device.
    Damaged,
    /// The data folder or one of its files may not be written.
    Unwritable,
    /// Something that is no file, such as a folder, lies where the save goes.
    NotAFile,
    /// The save was last brought up to date by a newer version of the game, which this one cannot play. It is kept.
    Newer,
};

/// Tells the player that progress cannot be saved, and why, and quits. The connection declares it, so that it needs
/// nothing of the alert that the engine shows.
class IDatabaseErrorHandler : public virtual Object
{
public:
    /// From now on a storage failure shows the alert at once. Until then it is only recorded.
    virtual void EngineInitialized() = 0;
    /// A full disk.
    virtual void InsufficientStorageErrorOccurred() = 0;
    /// `path` is the file or folder that failed; `keptAs` where a damaged save has been set aside, if it has.
    virtual void StorageFailureOccurred(StorageFailure failure, const std::string& path,
                                        const std::string& keptAs = {}) = 0;

    /// Shows the alert if a storage failure has been recorded, and says whether it did.
    virtual bool TryShowAlertDialog() = 0;
};

} // namespace OrvelEngine::Database
