/*
 * Shows the regular loading screen in one of three looks, and holds its pictures from a show until
 * the next hide. Show records the look in viewType, loads what it needs and turns to the base's
 * endless or progress view; the quick look adds a fading shade and a spinner on top of the endless
 * view. Hide takes down the overlay, then the view, and lets go of the pictures last.
 * LoadResources has to run before a progress view, as it fetches the percentage text.
 */
#include "game/ui/loading/loading_screen.h"

#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/image.h"

namespace Game
{
namespace
{
constexpr float BackAlpha = 0.7f;
constexpr float BackFadeInDelay = 0.1f;
constexpr float BackFadeInTime = 1.5f;
constexpr float BackFadeOutTime = 0.2f;
constexpr float SpinnerFadeInTime = 0.3f;
} // namespace

void LoadingScreen::Describe(Platform::Type<LoadingScreen>& type)
{
    type.Base<LoadingScreenView>()
        .Field("lsFastObject", &LoadingScreen::lsFastObject)
        .Field("lsFastBackImage", &LoadingScreen::lsFastBackImage)
        .Field("lsFastSpinner", &LoadingScreen::lsFastSpinner)
        .Field("lsBackdrop", &LoadingScreen::lsBackdrop);
}

void LoadingScreen::LoadResources()
{
    // The pictures are loaded as the screen shows and let go as it hides: between scenes it is seldom seen.
    constexpr const char* StringsGroup = "LoadingScreenInitial";
    // The base copies the one string it needs into a member, so the group can be deleted straight
    // away.
    LoadStrings(StringsGroup);
    LocaleManager::Instance()->DeleteGroup(StringsGroup);
}

// A show may follow another without a hide between them: the new look replaces the old, and
// pictures already held are not loaded twice.
void LoadingScreen::Show(LoadingScreenType type, Callback<float()> progressFunc)
{
    if (type == LoadingScreenType::None)
    {
        return;
    }
    const bool quick = type == LoadingScreenType::Quick;
    if (viewType == LoadingScreenType::Quick && !quick)
    {
        // Otherwise nothing would ever take the overlay away.
        HideQuickOverlay();
    }
    viewType = type;
    LoadViewResources();
    if (lsBackdrop)
    {
        // The quick look leaves the game visible behind its shade, so the backdrop must be off.
        lsBackdrop->SetActive(!quick);
    }
    if (!quick)
    {
        LoadBackdrop();
    }
    if (type == LoadingScreenType::Progress)
    {
        // There are no stages here, so each progress show starts the bar at 0.
        ShowProgressView(std::move(progressFunc), true);
        return;
    }
    ShowEndlessView();
    if (quick)
    {
        ShowQuickOverlay();
    }
}

void LoadingScreen::Hide()
{
    // Tested before CloseView, which resets viewType to None.
    if (viewType == LoadingScreenType::Quick)
    {
        HideQuickOverlay();
    }
    if (IsShown())
    {
        CloseView();
    }
    // Both releases do nothing when nothing is held, so a hide without a show passes through.
    ReleaseBackdrop();
    ReleaseViewResources();
}

// Gives back the pictures if the screen is destroyed while shown; the view is not closed, so the
// onHide callback does not run.
void LoadingScreen::OnDestroy()
{
    ReleaseBackdrop();
    ReleaseViewResources();
}

void LoadingScreen::SetStagedLoading(int, const std::vector<float>&)
{
    EngineLog.ErrorFormat("{0}: Method '{1}' is not supported!", "LoadingScreen", "SetStagedLoading");
}

void LoadingScreen::LoadBackdrop()
{
    auto* image = lsBackdrop ? lsBackdrop->GetComponent<OrvelEngine::UI::OrvelImage>() : nullptr;
    // The task doubles as the mark that the picture is held. A change from the endless to the
    // progress look finds it set and loads nothing.
    if (!image || backdropTask)
    {
        return;
    }
    backdropTask.emplace(ResourceSystem::ResourceType::Sprite, BackdropKey, this);
    backdropTask->Load();
    image->SetSprite(BackdropKey, BackdropGroup, ResourceSystem::ResourceType::Sprite);
}

void LoadingScreen::ReleaseBackdrop()
{
    if (!backdropTask)
    {
        return;
    }
    if (auto* image = lsBackdrop ? lsBackdrop->GetComponent<OrvelEngine::UI::OrvelImage>() : nullptr)
    {
        // The image drops the sprite before the resource under it is unloaded.
        image->ResetSprite();
    }
    backdropTask->UnloadResource();
    backdropTask.reset();
}

void LoadingScreen::ShowQuickOverlay()
{
    // The fade-out of an earlier overlay may still be running, and would hide this one when it ends.
    backFade.Cancel();
    spinnerFade.Cancel();

    lsFastObject->SetActive(true);
    lsFastBackImage->SetColor(lsFastBackImage->GetColor().WithAlpha(0));
    // The shade is full after 0.1 + 1.5 = 1.6, while the spinner, which has no delay, is full
    // after 0.3. A short wait therefore shows little more than the spinner.
    backFade = Tween::Alpha(lsFastBackImage, BackAlpha, BackFadeInTime).Delay(BackFadeInDelay);

    lsFastSpinner->GetNode().SetActive(true);
    lsFastSpinner->Show();
    const Callback<void(float)> setAlpha(
        this, [this](float alpha) { lsFastSpinner->SetImageColor(lsFastSpinner->ImageColor().WithAlpha(alpha)); });
    // Makes the spinner transparent before the tween takes its first step, so it does not flash at
    // its old alpha.
    setAlpha(0);
    spinnerFade = Tween::Value(this, 0.0f, 1.0f, SpinnerFadeInTime, setAlpha);
}

// The spinner goes at once, but the shade fades from whatever alpha it had reached, so the overlay
// stays active a little beyond the hide.
void LoadingScreen::HideQuickOverlay()
{
    spinnerFade.Cancel();
    lsFastSpinner->Hide();
    lsFastSpinner->GetNode().SetActive(false);
    backFade.Cancel();
    backFade =
        Tween::Alpha(lsFastBackImage, 0, BackFadeOutTime).OnComplete(this, [this] { lsFastObject->SetActive(false); });
}
} // namespace Game
