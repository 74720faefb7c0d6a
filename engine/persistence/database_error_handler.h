#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <optional>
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

/// What the storage alert says. A damaged save and a folder that cannot be written are told in the player's
/// language, English or Russian, from texts built in, since the failure may come before any strings are loaded.
struct StorageAlert
{
    std::string title;
    std::string message;
    std::string button;

    /// `path` is the file or folder concerned. For a damaged save, `keptAs` is where it has been set aside; empty
    /// while the game still runs on it.
    static StorageAlert For(StorageFailure failure, const std::string& path, const std::string& keptAs = {});
};

/// Tells the player that progress cannot be saved, and why, and quits.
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

class DatabaseErrorHandler final : public IDatabaseErrorHandler
{
public:
    // In English, since the failure may come before any strings are loaded.
    static constexpr const char* DialogTitle = "Insufficient storage";
    static constexpr const char* DialogMessage =
        "Not enough space on the device to play the game.\n"
        "Consider deleting apps or content you no longer need and restart the game.";
    static constexpr const char* DialogOkButton = "Quit";

    void EngineInitialized() override;
    void InsufficientStorageErrorOccurred() override;
    void StorageFailureOccurred(StorageFailure failure, const std::string& path,
                                const std::string& keptAs = {}) override;
    bool TryShowAlertDialog() override;

private:
    struct Recorded
    {
        StorageFailure failure;
        std::string path;
        std::string keptAs;
    };

    bool engineInitialized = false;
    std::optional<Recorded> recorded;
};

} // namespace OrvelEngine::Database
