/*
 * Stops the game for the length of a full-screen ad and starts it again afterwards. Begin pauses
 * first and then covers the screen; End goes the other way round, so the game runs again only once
 * the cover has been told to hide. The two fields carry state from one to the other, and each
 * PauseGame needs one UnPauseGame, as the controls' state is pushed and popped without a check.
 */
#include "engine/store/ads/ad_pause.h"

#include "engine/core/app_global.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scenes/switching/loading_screen.h"
#include "platform/graphics/screen.h"

#include <utility>

namespace OrvelEngine
{

void AdPause::Begin(ILoadingScreenProvider* loadingScreens, IScenesManager* scenes)
{
    PauseGame(scenes);
    ShowLoadingScreen(loadingScreens);
    Screen::SetSleepTimeout(Screen::NeverSleep);
}

void AdPause::End(ILoadingScreenProvider* loadingScreens)
{
    Screen::SetSleepTimeout(Screen::SystemSetting);
    HideLoadingScreen(loadingScreens);
    UnPauseGame();
}

void AdPause::PauseGame(IScenesManager* scenes)
{
    AppGlobal::UserControlsPushState();
    AppGlobal::SetUserControlsEnabled(false);
    if (scenes)
    {
        scenes->PushToLostFocus();
    }
    focusTakenFrom = scenes;
    AppGlobal::PauseAllAudio(true);
}

void AdPause::UnPauseGame()
{
    if (IScenesManager* scenes = std::exchange(focusTakenFrom, nullptr).Get())
    {
        scenes->PopFromLostFocus();
    }
    AppGlobal::UserControlsPopState();
    AppGlobal::PauseAllAudio(false);
}

void AdPause::ShowLoadingScreen(ILoadingScreenProvider* loadingScreens)
{
    ILoadingScreen* screen = loadingScreens ? loadingScreens->Current() : nullptr;
    // Shows the screen again when the flag is set but something else has hidden it since.
    if (screen && !(loadingScreenShown && screen->IsShown()))
    {
        screen->Show(LoadingScreenType::Quick);
        loadingScreenShown = true;
    }
}

void AdPause::HideLoadingScreen(ILoadingScreenProvider* loadingScreens)
{
    loadingScreenShown = false;
    ILoadingScreen* screen = loadingScreens ? loadingScreens->Current() : nullptr;
    if (screen && screen->IsShown())
    {
        screen->Hide();
    }
}

} // namespace OrvelEngine
