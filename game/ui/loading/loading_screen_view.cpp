/*
 * Drives the parts that both loading screens have in common: labels, bar, percentage and the
 * pictures of the view. A derived screen sets viewType, loads the resources and strings, and calls
 * one of the Show methods; OnUpdate then polls the progress function until CloseView resets the
 * state. The flag viewResourcesHeld pairs each load of the screen's own list with one release. The
 * derived screens decide when to load and release.
 */
#include "game/ui/loading/loading_screen_view.h"

#include "engine/core/logger.h"
#include "engine/core/text/text_utils.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"
#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/widgets/orvel_image.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "platform/types/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/text/text.h"

#include <utility>

namespace Game
{
namespace
{
const ConsoleLogger Logger("LoadingScreen");

void SetLabel(Text& label, const std::string& text)
{
    label.SetText(text);
    label.GetNode().SetActive(!text.empty());
}
} // namespace

void LoadingScreenView::Describe(Platform::Type<LoadingScreenView>& type)
{
    type.Base<Component>()
        .Base<ILoadingScreen>()
        .Field("lsObject", &LoadingScreenView::lsObject)
        .Field("lsCaption", &LoadingScreenView::lsCaption)
        .Field("lsInfoText", &LoadingScreenView::lsInfoText)
        .Field("lsBar", &LoadingScreenView::lsBar)
        .Field("lsPercentage", &LoadingScreenView::lsPercentage);
}

void LoadingScreenView::SetCaptionText(const std::string& text)
{
    SetLabel(*lsCaption, text);
}

void LoadingScreenView::SetInfoText(const std::string& text)
{
    SetLabel(*lsInfoText, text);
}

// The derived screen may map the value first. In the start-up screen with four equal stages,
// progress 0.5 in the second stage becomes 0.375, halfway between 0.25 and 0.5.
void LoadingScreenView::OnUpdate()
{
    if (IsShown() && getProgressFunc)
    {
        SetBarValue(BarValueFor(getProgressFunc()));
    }
}

bool LoadingScreenView::LoadViewResources(const std::vector<ResourceSystem::ResourceLoadTask>& alongside)
{
    auto* loadingQueueBuilder = lsObject->GetComponent<ResourceSystem::ILoadingQueueBuilder>();
    if (!loadingQueueBuilder)
    {
        Logger.Error("Can't found resources for loading.");
    }
    // What it holds already is not loaded again, and the pictures of what it loads are looked up again afterwards.
    const bool loadsOwn = loadingQueueBuilder && !std::exchange(viewResourcesHeld, true);
    // On a repeated call the own list is left out and just the caller's tasks remain.
    std::vector<ResourceSystem::ResourceLoadTask> tasks =
        loadsOwn ? ViewResources() : std::vector<ResourceSystem::ResourceLoadTask>();
    tasks.insert(tasks.end(), alongside.begin(), alongside.end());
    // The screen shows nothing until all of it is there, so the pictures are decoded at once rather than in turn.
    const ResourceSystem::AtlasPicturesAhead pictures(tasks);
    // The pictures object above is made before this loop and lives until the method returns, so it
    // spans all the loads.
    for (const ResourceSystem::ResourceLoadTask& task : tasks)
    {
        task.Load();
    }
    if (loadsOwn)
    {
        OrvelEngine::UI::OrvelImageResLoader::ChildWalker(GetNode(), OrvelEngine::UI::OrvelImageResLoader::ApplyAll);
    }
    // Tells whether there is a list, not whether the loads succeeded.
    return loadingQueueBuilder != nullptr;
}

std::vector<ResourceSystem::ResourceLoadTask> LoadingScreenView::ViewResources()
{
    // ReleaseViewResources makes the same test of lsObject, since it is also reached while the
    // screen is being destroyed.
    auto* loadingQueueBuilder = lsObject ? lsObject->GetComponent<ResourceSystem::ILoadingQueueBuilder>() : nullptr;
    return loadingQueueBuilder ? loadingQueueBuilder->GetResourcesForLoading()
                               : std::vector<ResourceSystem::ResourceLoadTask>();
}

void LoadingScreenView::ReleaseViewResources()
{
    auto* loadingQueueBuilder = lsObject ? lsObject->GetComponent<ResourceSystem::ILoadingQueueBuilder>() : nullptr;
    // The flag is cleared in the test itself, so a second release returns here and nothing is
    // unloaded twice.
    if (!loadingQueueBuilder || !std::exchange(viewResourcesHeld, false))
    {
        return;
    }
    // Covers the screen's own list alone. Tasks passed as alongside stay with the caller, as the
    // start-up screen does with its backdrop.
    for (const ResourceSystem::ResourceLoadTask& task : loadingQueueBuilder->GetResourcesForLoading())
    {
        task.UnloadResource();
    }
    // The pictures that showed them keep their names, which are looked up again at the next load, and let go of the
    // textures, whose sprites the unload emptied.
    OrvelEngine::UI::OrvelImageResLoader::ChildWalker(GetNode(), [](Node& node) {
        if (auto* image = node.GetComponent<OrvelEngine::UI::OrvelImage>(); image && image->GetLoadedSprite())
        {
            image->SetSprite(image->GetLoadedSprite());
        }
    });
}

// The group stays in the locale manager until the caller deletes it; the percentage template is a
// separate string and outlives it.
void LoadingScreenView::LoadStrings(const std::string& groupName)
{
    LocaleManager& locale = *LocaleManager::Instance();
    locale.LoadStrings("Assets/GameData/_scenes/ui/_locale/LoadingScreenInitial", groupName);
    percentageTemplate = locale.GetString(groupName, "PERCENT");
}

// Clears both texts, so a caption for this view has to be set after the show.
void LoadingScreenView::ShowEndlessView()
{
    lsObject->SetActive(true);
    ShowBar(false);
    SetCaptionText({});
    SetInfoText({});
}

void LoadingScreenView::ShowProgressView(Callback<float()> progressFunc, bool fromTheStart)
{
    lsObject->SetActive(true);
    ShowBar(true);
    // A later stage skips this, so the texts stay and the bar goes on from where it stood instead
    // of dropping to 0.
    if (fromTheStart)
    {
        SetCaptionText({});
        SetInfoText({});
        SetBarValue(0);
    }
    getProgressFunc = std::move(progressFunc);
    // Tests the member, as the parameter has been moved from. Without a function OnUpdate leaves
    // the bar alone, and it stays where it is.
    if (!getProgressFunc)
    {
        Logger.Warning("Please specify getProgress function.");
    }
}

void LoadingScreenView::CloseView()
{
    lsObject->SetActive(false);
    viewType = LoadingScreenType::None;
    getProgressFunc = nullptr;
    // The callback is taken out before it runs, so it runs for one close only, and one that it
    // sets itself is kept. By then the screen already counts as hidden.
    std::exchange(onHide, {})();
}

void LoadingScreenView::LogUnsupported(LoadingScreenType type)
{
    Logger.ErrorFormat("Not supported view type {0}", EnumName(type));
}

void LoadingScreenView::ShowBar(bool shown)
{
    lsBar->GetNode().SetActive(shown);
    lsPercentage->GetNode().SetActive(shown);
}

void LoadingScreenView::SetBarValue(float value)
{
    lsBar->SetValue(value);
    // Read back from the bar, so the text agrees with what the bar holds. The cast drops the
    // fraction: 0.375 gives 37.
    lsPercentage->SetText(TextUtils::FArgs(percentageTemplate, static_cast<int>(lsBar->GetValue() * 100)));
}
} // namespace Game
