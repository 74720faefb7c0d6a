/*
 * Runs a scene's life cycle and works out its size and camera. OrderedInit loads the entry count
 * and hands the scene to the components that need it. After that, the methods ending in Base guard
 * the hooks with two flags, active and inFocus, so that repeated calls do not run a hook twice.
 * Size and camera size are computed when first asked for and then kept.
 */
#include "engine/scenes/base/scene_base.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/graph_profile.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/persistence/data_access.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/graphics/camera.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

#include <cmath>

namespace OrvelEngine
{
using CameraTools::CameraManager;
using namespace ResourceSystem;

namespace
{
constexpr const char* EntryCountValueName = "entryCount";

void LogFromScript(SceneBase& scene, const std::string& message, LogType kind, const VarArgs& args)
{
    // Without arguments the message is passed on unformatted, so braces in it stay as they are.
    const std::vector<FormatArgument> arguments(args.begin(), args.end());
    scene.Log(args.empty() ? message : FormatList(message, arguments), kind);
}
} // namespace

void SceneBase::Describe(Type<SceneBase>& type)
{
    type.Base<Component>()
        .Property("SceneName", &SceneBase::SceneName)
        .Property("Active", &SceneBase::Active)
        .Property("InFocus", &SceneBase::InFocus)
        .Property("EntryCount", &SceneBase::EntryCount)
        .Property("ViewportAspectRatio", &SceneBase::ViewportAspectRatio)
        .Property("CameraMaxSize", &SceneBase::CameraMaxSize)
        .Property("Size", &SceneBase::Size)
        .Property("ScenesManager", &SceneBase::ScenesManager)
        .Property("ChaptersManager", &SceneBase::ChaptersManager)
        .Method("SetupCamera", &SceneBase::SetupCamera)
        .Method("BeforeFadeIn", &SceneBase::BeforeFadeIn)
        .Method("AfterFadeOut", &SceneBase::AfterFadeOut)
        .Method("OnActivateBase", &SceneBase::OnActivateBase)
        .Method("OnDeactivateBase", &SceneBase::OnDeactivateBase)
        .Method("OnFocusBase", &SceneBase::OnFocusBase)
        .Method("OnFocusLostBase", &SceneBase::OnFocusLostBase)
        .Method("Log", &LogFromScript, {LogType::Error})
        .StaticMethod("GetDefaultSize", &GetDefaultSize)
        .StaticMethod("GetOptimalCamHeight", &GetOptimalCamHeight);
}

Vector2 SceneBase::GetDefaultSize(const std::string& sceneName)
{
    const auto* sprites = ResManagerProvider::Get<IGraphGroupResource>(ResourceType::SceneSprite);
    const auto profile = sprites->HasResource(sceneName) ? sprites->GetResource(sceneName)->LoadedProfile() : nullptr;
    // A resolution of 2000 by 1500 with a Ppu of 100 gives a size of 20 by 15. A scene with no
    // sprite group or no loaded profile gets the default size.
    return profile ? profile->Resolution / static_cast<float>(profile->Ppu) : AppGlobal::Constants::DefaultSceneSize;
}

float SceneBase::GetOptimalCamHeight(Vector2 sceneSize, float aspectRatio)
{
    // On a screen wider than the scene, the height shrinks until the view's width fits. A 20 by 15
    // scene at ratio 1.6 gives 12.5, floored to 12, and the view is then 19.2 wide. On a narrower
    // screen the full height of 15 is used.
    return aspectRatio > sceneSize.x / sceneSize.y ? std::floor(sceneSize.x / aspectRatio) : sceneSize.y;
}

float SceneBase::CameraMaxSize()
{
    // A positive value is used as it stands. Once computed it is kept, so a later change of the
    // ratio has no effect on it.
    if (cameraMaxSize <= 0)
    {
        cameraMaxSize = GetOptimalCamHeight(Size(), ViewportAspectRatio()) / 2;
    }
    return cameraMaxSize;
}

Vector2 SceneBase::Size()
{
    // Kept from the first call on, so the sprite group's profile should be loaded by then;
    // otherwise the default size stays.
    if (!defaultSize)
    {
        defaultSize = GetDefaultSize(SceneName());
    }
    return *defaultSize;
}

IScenesManager* SceneBase::ScenesManager() const
{
    return Container::Get<IScenesManager>();
}

Chapters::IChaptersManager* SceneBase::ChaptersManager() const
{
    return Container::TryGet<Chapters::IChaptersManager>();
}

std::string SceneBase::ChapterName() const
{
    const auto* chapters = ChaptersManager();
    // Without a chapters manager the name is empty, and entry counts are stored under that empty
    // chapter name.
    return chapters ? chapters->CurChapterName() : std::string();
}

void SceneBase::OrderedInit()
{
    const DbValue stored = DataAccess::Instance()->SceneValueGet(ChapterName(), SceneName(), EntryCountValueName);
    // A scene that has no stored number yet starts at 0.
    entryCount = stored.As<int>().value_or(0);
    for (IRequireSceneInstance* component : GetNode().GetComponentsInChildren<IRequireSceneInstance>(true))
    {
        component->SetSceneInstance(*this);
    }
    viewportAspectRatio = GetViewportAspectRatio();
}

float SceneBase::GetViewportAspectRatio() const
{
    return AppGlobal::ScreenAspectRatio();
}

void SceneBase::SetupCamera()
{
    Camera& camera = *CameraManager::ActiveCamera();
    CameraManager::SetOrthographicSize(camera, CameraMaxSize());
    camera.GetNode().SetPosition({Size() / 2, camera.GetNode().Position().z});
}

void SceneBase::OnActivateBase()
{
    if (active)
    {
        return;
    }
    // The hook may load another chapter, under which this visit must not be counted.
    const std::string chapterName = ChapterName();
    // Both flags are set before the hook, so a nested activation returns at once and the hook may
    // already give up focus through OnFocusLostBase.
    inFocus = true;
    active = true;
    OnActivate();

    // Counted after the hook: on a third visit OnActivate still runs with entryCount at 2, and 3
    // is stored afterwards.
    DataAccess::Instance()->SceneValueSet(chapterName, SceneName(), EntryCountValueName, ++entryCount);
    // Skipped if the hook lost the focus in the meantime.
    if (inFocus)
    {
        OnFocus();
    }
}

void SceneBase::OnDeactivateBase()
{
    if (active)
    {
        // Cleared before the hook, so a nested call does nothing. Focus changes are ignored from
        // here until the next activation.
        active = false;
        OnDeactivate();
    }
}

void SceneBase::OnFocusBase()
{
    if (active && !inFocus)
    {
        inFocus = true;
        OnFocus();
    }
}

void SceneBase::OnFocusLostBase()
{
    if (active && inFocus)
    {
        inFocus = false;
        OnFocusLost();
    }
}

void SceneBase::Log(const std::string& message, LogType kind) const
{
    // Kinds other than Log and Warning are all written as Error.
    const bool isError = kind != LogType::Log && kind != LogType::Warning;
    Console::Write(isError ? LogType::Error : kind,
                   Format("{0} '{1}': {2}", SimpleClassName(typeid(*this)), SceneName(), message));
}
} // namespace OrvelEngine
