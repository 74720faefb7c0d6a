#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "game/ui/loading/loading_screen_view.h"
#include "platform/tweens/tween.h"

#include <optional>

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
    void OnDestroy() override;
    /// Not supported here.
    void SetStagedLoading(int stagesCount, const std::vector<float>& args) override;

private:
    void ShowQuickOverlay();
    void HideQuickOverlay();
    /// The backdrop's picture is as large as the screen, so it is loaded only while the screen shows it.
    void LoadBackdrop();
    void ReleaseBackdrop();

    Ref<Node> lsFastObject;
    Ref<Image> lsFastBackImage;
    Ref<UI::ImageSpinner> lsFastSpinner;
    /// The picture behind the progress and endless views; may be empty.
    Ref<Node> lsBackdrop;
    std::optional<ResourceSystem::ResourceLoadTask> backdropTask;
    Tween backFade;
    Tween spinnerFade;
};
} // namespace Game
