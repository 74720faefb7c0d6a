#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine::Database
{

/// Tells the player that progress cannot be saved for lack of storage, and quits.
class IDatabaseErrorHandler : public virtual Object
{
public:
    /// From now on a storage failure shows the alert at once. Until then it is only recorded.
    virtual void EngineInitialized() = 0;
    virtual void InsufficientStorageErrorOccurred() = 0;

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
    bool TryShowAlertDialog() override;

private:
    bool engineInitialized = false;
    bool insufficientStorageErrorOccurred = false;
};

} // namespace OrvelEngine::Database
