/*
 * Holds back a continuation until the device has enough free space, asking the player to retry as
 * long as it has not.
 */
#include "engine/app/disk_space_checker.h"

#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/message_box.h"
#include "platform/objects/frame.h"

#include <cstdlib>

namespace OrvelEngine
{
// Needs the native plugin to be registered already.
DiskSpaceChecker::DiskSpaceChecker() : nativePlugin(Container::Get<INativePlugin>()) {}

bool DiskSpaceChecker::IsEnough() const
{
    return nativePlugin->FreeFileSystemSizeInBytes() >= FreeSpaceRequirement;
}

// True means the continuation has already run, inside this call; false means a dialog is open and
// it may run later.
bool DiskSpaceChecker::Check(Callback<void()> onEnoughSpace) const
{
    if (IsEnough())
    {
        onEnoughSpace();
        return true;
    }
    EngineLog.WarningFormat("Not enough space on the device, only {0}bytes is free!",
                            nativePlugin->FreeFileSystemSizeInBytes());

    // Captures a copy of the checker, because callers use a temporary that is gone by the time the
    // player answers.
    const Callback<void()> onAnswer(nativePlugin.Get(), [checker = *this, onEnoughSpace] {
        if (LocaleManager::Instance())
        {
            checker.Check(onEnoughSpace);
        }
        else
        {
            // Before the locale manager exists the dialog offers no retry, so its answer ends the
            // application.
            Lifecycle::RequestQuit(EXIT_FAILURE);
        }
    });
    if (const LocaleManager* locale = LocaleManager::Instance())
    {
        MessageBoxNative().Message({}, locale->GetString("preload", "NO_SPACE_ERROR"),
                                   locale->GetString("preload", "BTN_RETRY"), onAnswer);
    }
    else
    {
        MessageBoxNative().Message("Critical error",
                                   "Not enough space on the device to play the game.\n"
                                   "Consider deleting apps or content you no longer need and try again.",
                                   "OK", onAnswer);
    }
    return false;
}
} // namespace OrvelEngine
