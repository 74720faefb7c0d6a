#include "game/ui/loading/loading_screen_initial.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/loading/loading_screen.h"
#include "game/ui/widgets/image_spinner.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/types/type.h"

#include <algorithm>
#include <cmath>

namespace Game
{
using ResourceSystem::ResourceType;

namespace
{
const ConsoleLogger Logger("LoadingScreenInitial");
} // namespace

void LoadingScreenInitial::Describe(Platform::Type<LoadingScreenInitial>& type)
{
    type.Base<LoadingScreenView>()
        .Field("regularLoadingScreen", &LoadingScreenInitial::regularLoadingScreen)
        .Field("lsSpinner", &LoadingScreenInitial::lsSpinner)
        .Field("lsBackground", &LoadingScreenInitial::lsBackground)
        .Method("OnStartChapter", &LoadingScreenInitial::OnStartChapter)
        .Method("Destroy", &LoadingScreenInitial::Destroy);
}

void LoadingScreenInitial::ListDrawingStates(bool withBar)
{
    using Platform::RendererWarmUp;
    using Platform::WarmUpTexture;
    // The warm-up draws until the first frame needs the GPU, which then waits for the state being drawn, and a state
    // that the launch does not draw only delays it: so only this screen's own. The bar's atlas, whose width alone is a
    // power of two, comes first where it is listed, since it first shows in the middle of an update run's animation.
    // Then the backdrop, a picture of no power-of-two size that covers the screen, which the first frame draws anyway.
    const std::shared_ptr<const Platform::Material> ui = Platform::Material::BuiltIn("UI");
    if (withBar)
    {
        RendererWarmUp::Add({.material = ui, .texture = WarmUpTexture{.widthIsPowerOfTwo = true}});
    }
    RendererWarmUp::Add({.material = ui, .texture = WarmUpTexture{}, .blend = false});
}

void LoadingScreenInitial::OnCreate()
{
    lsObject->SetActive(false);
}

void LoadingScreenInitial::LoadResources()
{
    backLoadTask.emplace(ResourceType::Sprite, BackdropKey, this);
    LoadViewResources({*backLoadTask});
    LoadStrings(Name());
}

std::vector<ResourceSystem::ResourceLoadTask> LoadingScreenInitial::ResourcesToLoad()
{
    std::vector<ResourceSystem::ResourceLoadTask> tasks = ViewResources();
    tasks.emplace_back(ResourceType::Sprite, BackdropKey, this);
    return tasks;
}

void LoadingScreenInitial::OnDestroy()
{
    if (backLoadTask)
    {
        ReleaseStrings();
        backLoadTask->UnloadResource();
    }
}

void LoadingScreenInitial::ReleaseStrings()
{
    LocaleManager* locale = LocaleManager::Instance();
    if (locale && locale->IsGroupExists(Name()))
    {
        locale->DeleteGroup(Name());
    }
}

void LoadingScreenInitial::Show(LoadingScreenType type, Callback<float()> progressFunc)
{
    ++showCounter;
    shownTypes.push_back(type);
    if (type == LoadingScreenType::None)
    {
        return;
    }
    viewType = type;
    if (type == LoadingScreenType::Quick)
    {
        LogUnsupported(type);
        return;
    }

    lsBackground->SetSprite(BackdropKey, BackdropGroup, ResourceType::Sprite);
    if (type == LoadingScreenType::Endless)
    {
        ShowEndlessView();
    }
    else
    {
        ShowProgressView(std::move(progressFunc), curStage == 0);
        if (curStage + 1 < stageBounds.size())
        {
            ++curStage;
        }
    }
    ShowSpinner(type == LoadingScreenType::Endless);
}

void LoadingScreenInitial::Hide()
{
    if (showCounter == 0)
    {
        Logger.Error("'Hide' without 'Show'!");
        return;
    }
    getProgressFunc = nullptr;
    if (!shownTypes.empty())
    {
        shownTypes.pop_back();
    }
    if (--showCounter > 0 || !IsShown())
    {
        // A bar whose show has ended would stand still behind what comes next, as a failed download's dialog.
        if (IsShown() && viewType == LoadingScreenType::Progress && !shownTypes.empty() &&
            shownTypes.back() == LoadingScreenType::Endless)
        {
            viewType = LoadingScreenType::Endless;
            ShowEndlessView();
            ShowSpinner(true);
        }
        return;
    }
    shownTypes.clear();
    ShowSpinner(false);
    lsBackground->ResetSprite();
    curStage = 0;
    stageBounds.clear();
    CloseView();
}

void LoadingScreenInitial::ForceHide()
{
    showCounter = 1;
    shownTypes.clear();
    Hide();
}

void LoadingScreenInitial::SetStagedLoading(int count, const std::vector<float>& args)
{
    if (count <= 1 || (!args.empty() && std::ssize(args) != count - 1))
    {
        Logger.Error("Wrong arguments for SetStagedLoading() method!");
        return;
    }
    curStage = 0;
    stageBounds = {0};
    for (int stage = 1; stage < count; ++stage)
    {
        stageBounds.push_back(args.empty() ? static_cast<float>(stage) / static_cast<float>(count) : args[stage - 1]);
    }
    stageBounds.push_back(1);
}

float LoadingScreenInitial::BarValueFor(float progress) const
{
    return curStage > 0 ? std::lerp(stageBounds[curStage - 1], stageBounds[curStage], progress) : progress;
}

void LoadingScreenInitial::OnStartChapter()
{
    if (showCounter != 1)
    {
        Logger.ErrorFormat("_showCounter = {0}", showCounter);
    }
    ForceHide();
}

void LoadingScreenInitial::Destroy()
{
    // The regular screen reads the same file into a group of the same name.
    ReleaseStrings();
    regularLoadingScreen->LoadResources();
    Container::Get<ILoadingScreenProvider>()->SetLoadingScreen(regularLoadingScreen);
    GetNode().Destroy();
}

void LoadingScreenInitial::ShowSpinner(bool shown)
{
    lsSpinner->GetNode().SetActive(shown);
    if (shown)
    {
        lsSpinner->Show();
    }
    else
    {
        lsSpinner->Hide();
    }
}
} // namespace Game
