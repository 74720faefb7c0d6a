#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
class ILoadingScreenProvider;
class IScenesManager;

/// Holds the game still behind the quick loading screen while a full-screen ad plays: the player's controls, the
/// scenes' focus and the sound are off, and the screen does not sleep.
class AdPause
{
public:
    /// `PauseGame`, `ShowLoadingScreen`, and the screen kept awake.
    void Begin(ILoadingScreenProvider* loadingScreens, IScenesManager* scenes);
    /// The screen's sleep back to the system, `HideLoadingScreen`, `UnPauseGame`.
    void End(ILoadingScreenProvider* loadingScreens);

    /// The player's controls off, the scenes' focus taken, all sound paused.
    void PauseGame(IScenesManager* scenes);
    /// Gives the focus back only to the scene manager that this pause took it from, once, and not at all when that
    /// manager has gone with a restart since: the next run's has nothing of this pause to give back.
    void UnPauseGame();
    /// The quick loading screen, unless this pause shows it already.
    void ShowLoadingScreen(ILoadingScreenProvider* loadingScreens);
    void HideLoadingScreen(ILoadingScreenProvider* loadingScreens);

    /// Shown by this pause and not yet hidden.
    bool IsLoadingScreenShown() const { return loadingScreenShown; }

private:
    bool loadingScreenShown = false;
    Ref<IScenesManager> focusTakenFrom;
};

} // namespace OrvelEngine
