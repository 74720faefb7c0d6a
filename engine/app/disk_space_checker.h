#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <cstdint>

namespace OrvelEngine
{
class INativePlugin;

/// Holds the game back while the device is short of storage. It may be a temporary.
class DiskSpaceChecker
{
public:
    static constexpr std::int64_t FreeSpaceRequirement = 100 * 1024 * 1024;

    /// Needs the native plugin to be registered.
    DiskSpaceChecker();

    bool IsEnough() const;
    /// Runs `onEnoughSpace` at once, or gives false and shows a dialog. Its answer checks again, or quits when it comes
    /// before any strings are loaded.
    bool Check(Callback<void()> onEnoughSpace = {}) const;

private:
    Ref<INativePlugin> nativePlugin;
};
} // namespace OrvelEngine
