#pragma once

#include "engine/persistence/sqlite/storage_failure.h"

#include <optional>
#include <string>

namespace OrvelEngine::Database
{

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
