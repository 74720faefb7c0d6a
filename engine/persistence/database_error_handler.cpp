#include "engine/persistence/database_error_handler.h"

#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "platform/objects/frame.h"

namespace OrvelEngine::Database
{

void DatabaseErrorHandler::EngineInitialized()
{
    engineInitialized = true;
}

void DatabaseErrorHandler::InsufficientStorageErrorOccurred()
{
    insufficientStorageErrorOccurred = true;
    if (engineInitialized)
    {
        TryShowAlertDialog();
    }
}

bool DatabaseErrorHandler::TryShowAlertDialog()
{
    const auto plugin = insufficientStorageErrorOccurred ? Container::Get<INativePlugin>() : nullptr;
    if (!plugin)
    {
        return false;
    }
    plugin->ShowFatalErrorDialog(DialogTitle, DialogMessage, DialogOkButton, [] { Lifecycle::RequestQuit(); });
    return true;
}

} // namespace OrvelEngine::Database
