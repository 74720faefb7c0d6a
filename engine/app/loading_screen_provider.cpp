/*
 * Counts nested shows and hides while no real screen is set, and hides the old screen when another
 * takes over.
 */
#include "engine/app/loading_screen_provider.h"

#include <algorithm>
#include <utility>

namespace OrvelEngine
{
void LoadingScreenPlaceholder::Show(LoadingScreenType viewType, Callback<float()>)
{
    ++showCounter;
    isShown = true;
    type = viewType;
}

void LoadingScreenPlaceholder::Hide()
{
    showCounter = std::max(showCounter - 1, 0);
    if (showCounter == 0)
    {
        isShown = false;
        // Moved out before the call, so it runs once and may itself set a new `onHide`.
        std::exchange(onHide, {})();
    }
}

void LoadingScreenPlaceholder::ForceHide()
{
    // After three shows the count goes from 3 to 1, so a single `Hide` ends them all.
    showCounter = 1;
    Hide();
}

void LoadingScreenProvider::SetLoadingScreen(ILoadingScreen* loadingScreen)
{
    ILoadingScreen* outgoing = Current();
    if (loadingScreen == outgoing)
    {
        return;
    }
    if (outgoing->IsShown())
    {
        outgoing->Hide();
    }
    current = loadingScreen;
    placeholder = std::make_shared<LoadingScreenPlaceholder>();
}
} // namespace OrvelEngine
