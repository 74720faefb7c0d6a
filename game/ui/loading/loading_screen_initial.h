#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "game/ui/loading/loading_screen_view.h"

#include <optional>
#include <vector>

namespace OrvelEngine::UI
{
class OrvelImage;
}

namespace Game
{
class LoadingScreen;
namespace UI
{
class ImageSpinner;
}

/// The loading screen of start-up. It stays until it has been hidden as often as shown, and start-up leaves one show
/// open: the application script ends it with `OnStartChapter` and `Destroy`.
class LoadingScreenInitial final : public LoadingScreenView
{
public:
    static void Describe(Platform::Type<LoadingScreenInitial>& type);

    /// Lists for the renderer's warm-up what this screen draws first: its backdrop, and with `withBar` its progress
    /// bar, which only an update run shows.
    static void ListDrawingStates(bool withBar);

    void LoadResources() override;
    /// What LoadResources loads.
    std::vector<ResourceSystem::ResourceLoadTask> ResourcesToLoad();
    void Show(LoadingScreenType type, Callback<float()> progressFunc = {}) override;
    void Hide() override;
    void ForceHide() override;
    /// Spreads the bar over the next `count` progress shows. `args` are the values at which one stage ends and the
    /// next begins; without any, the stages are equal.
    void SetStagedLoading(int count, const std::vector<float>& args) override;

    /// Closes the last open show.
    void OnStartChapter();
    /// Hands over to the regular loading screen, and destroys this one's node.
    void Destroy();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    float BarValueFor(float progress) const override;

private:
    void ShowSpinner(bool shown);
    void ReleaseStrings();

    Ref<LoadingScreen> regularLoadingScreen;
    Ref<UI::ImageSpinner> lsSpinner;
    Ref<OrvelEngine::UI::OrvelImage> lsBackground;

    /// Present once the resources are loaded.
    std::optional<ResourceSystem::ResourceLoadTask> backLoadTask;
    int showCounter = 0;
    /// The type of each open show, the last one's last: a hide shows again what the show below it showed.
    std::vector<LoadingScreenType> shownTypes;
    /// Counts from 1; 0 until the first stage is shown.
    std::size_t curStage = 0;
    /// From 0 to 1, one more than there are stages; empty without staging.
    std::vector<float> stageBounds;
};
} // namespace Game
