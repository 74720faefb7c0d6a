#pragma once

#include "engine/core/vocabulary.h"

namespace OrvelEngine
{
class ILoadingScreenProvider;
class IScenesManager;

/// Holds the game still behind the quick loading screen while a full-screen ad plays: the player's controls, the
/// scenes' focus and the sound are off, and the screen does not sleep.
class AdPause
{
public:
    void Begin(ILoadingScreenProvider* loadingScreens, IScenesManager* scenes);
    void End(ILoadingScreenProvider* loadingScreens, IScenesManager* scenes);

    /// Shown by this pause and not yet hidden.
    bool IsLoadingScreenShown() const { return loadingScreenShown; }

private:
    bool loadingScreenShown = false;
};

} // namespace OrvelEngine
