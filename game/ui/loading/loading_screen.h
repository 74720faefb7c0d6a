#pragma once

#include "game/ui/loading/loading_screen_view.h"
#include "platform/tweens/tween.h"

namespace Platform
{
class Image;
}

namespace Game
{
namespace UI
{
class ImageSpinner;
}

/// The loading screen after start-up. It does not count its shows: every `Hide` is final. Its quick view only shades
/// the game and turns a spinner.
class LoadingScreen final : public LoadingScreenView
{
public:
    static void Describe(Platform::Type<LoadingScreen>& type);

    void LoadResources() override;
    void Show(LoadingScreenType type, Callback<float()> progressFunc = {}) override;
    void Hide() override;
    void ForceHide() override { Hide(); }
    /// Not supported here.
    void SetStagedLoading(int stagesCount, const std::vector<float>& args) override;

private:
    void ShowQuickOverlay();
    void HideQuickOverlay();

    Ref<Node> lsFastObject;
    Ref<Image> lsFastBackImage;
    Ref<UI::ImageSpinner> lsFastSpinner;
    /// The picture behind the progress and endless views; may be empty.
    Ref<Node> lsBackdrop;
    Tween backFade;
    Tween spinnerFade;
};
} // namespace Game
