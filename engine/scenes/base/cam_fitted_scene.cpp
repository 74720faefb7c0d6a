/*
 * Places the camera for scenes that may fix their own view height and shift the view by a focus
 * point. SetupCamera first sets the orthographic size and then the position, which depends on it.
 * The focus point comes from the entry for the current screen ratio, or else from the scene's
 * general setting.
 */
#include "engine/scenes/base/cam_fitted_scene.h"

#include "engine/core/app_global.h"
#include "engine/media/cameras/camera_manager.h"
#include "platform/graphics/camera.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
using CameraTools::CameraManager;

void CamFittedScene::SceneCameraParam::Describe(Type<SceneCameraParam>& type)
{
    type.Field("aspectRatio", &SceneCameraParam::aspectRatio)
        .Field("ofp", &SceneCameraParam::ofp)
        .Field("focusPoint", &SceneCameraParam::focusPoint);
}

void CamFittedScene::Describe(Type<CamFittedScene>& type)
{
    type.Base<SceneBase>()
        .Field("cameraParams", &CamFittedScene::cameraParams)
        .Field("overrideDefaultSize", &CamFittedScene::overrideDefaultSize)
        .Field("cameraHeight", &CamFittedScene::cameraHeight)
        .Field("focusPoint", &CamFittedScene::focusPoint)
        .Method("GetFocusPoint", &CamFittedScene::GetFocusPoint)
        .Method("CalcCameraPosition", &CamFittedScene::CalcCameraPosition)
        .StaticProperty("AspectRatioKey", &AspectRatioKey);
}

float CamFittedScene::AspectRatioKey()
{
    // A 16:9 screen gives 1.777..., then 178 after scaling and rounding, and so 1.78.
    return static_cast<float>(std::nearbyint(AppGlobal::ScreenAspectRatio() * 100.0) / 100.0);
}

void CamFittedScene::SetupCamera()
{
    Camera& camera = *CameraManager::ActiveCamera();
    // Goes first, because CalcCameraPosition reads the size back from the camera to validate the
    // position.
    CameraManager::SetOrthographicSize(camera, CameraMaxSize());
    camera.GetNode().SetPosition(CalcCameraPosition(Size(), camera));
}

float CamFittedScene::CameraMaxSize()
{
    // The orthographic size is half the height, so a cameraHeight of 15 gives 7.5. A height of 0
    // counts as not set.
    return overrideDefaultSize && cameraHeight != 0 ? static_cast<float>(cameraHeight) / 2 : SceneBase::CameraMaxSize();
}

Vector2 CamFittedScene::GetFocusPoint() const
{
    // The comparison is exact, so an entry must hold the rounded ratio: 1.78 matches, 1.777 does
    // not. The first match decides, even when its ofp is off.
    const auto entry = std::ranges::find(cameraParams, AspectRatioKey(), &SceneCameraParam::aspectRatio);
    return entry != cameraParams.end() && entry->ofp ? entry->focusPoint : focusPoint;
}

Vector3 CamFittedScene::CalcCameraPosition(Vector2 sceneSize, const Camera& camera) const
{
    const Vector3 position(sceneSize / 2 + GetFocusPoint(), camera.GetNode().Position().z);
    // Half the scene's width, not the view's: the focus point moves the view only up and down.
    return CameraManager::ValidateCameraPosition(position, sceneSize.x / 2, camera.OrthographicSize(), sceneSize);
}
} // namespace OrvelEngine
