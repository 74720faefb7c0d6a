// How the player pans and zooms a location.

#include "engine/core/app_global.h"
#include "engine/input/input_manager.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/base/scene_tools.h"
#include "engine/scenes/items/scene_items_collection.h"
#include "engine/scenes/location/location_scene.h"
#include "engine/scripting/lua_script_helper.h"
#include "platform/graphics/camera.h"

#include <cmath>

namespace OrvelEngine
{
using CameraTools::CameraManager;
using InputSystem::InputManagerEvent;

namespace
{
/// A view this close to the scene's width counts as exactly as wide, so that rounding leaves it no play.
constexpr float SameWidthTolerance = 2;
} // namespace

// The first result is kept for good, so the items must be in the collection before anyone asks,
// and a later change of the background's size has no effect.
Vector2 LocationScene::Size()
{
    if (sceneSize)
    {
        return *sceneSize;
    }
    const ISceneItem* background = SceneItemsCollection()->TryGet(SceneTools::BackgroungLayerName);
    return *(sceneSize = background ? background->Size() : CamFittedScene::Size());
}

Camera* LocationScene::SceneCamera()
{
    // The camera is kept until the node's layer changes. The stored layer starts at -1, so that
    // the first call does the lookup.
    if (const int layer = GetNode().Layer(); layer != sceneCameraLayer)
    {
        sceneCameraLayer = layer;
        sceneCamera = CameraManager::GetCameraForLayer(layer);
    }
    return sceneCamera;
}

// Compares half the scene's height with half the height that the camera shows: a scene 1000 high
// seen at an orthographic size of 250 has a scale of 500 / 250 = 2.
float LocationScene::Scale()
{
    return Size().y / 2 / Ref(SceneCamera())->OrthographicSize();
}

void LocationScene::SetScale(float value)
{
    // The inverse of Scale, so the value must not be zero. The limits are not applied here, and
    // the camera's position is not corrected.
    CameraManager::SetOrthographicSize(*Ref(SceneCamera()), Size().y / 2 / value);
}

float LocationScene::ScaleMin()
{
    return Size().y / 2 / CameraMaxSize();
}

float LocationScene::ScaleMax()
{
    // A field of zero or less means the default, and one between 0 and 1 is raised to 1, so 0.5
    // gives 1 and 2.5 stays. An answer from the script replaces this and is taken as it is.
    const float authored =
        maxSceneScale <= 0 ? AppGlobal::Constants::MaxSceneScaleDefault : std::max(maxSceneScale, 1.0f);
    return luaHelper->CallFunction<float>("extern_GetMaxSceneScale").value_or(authored);
}

void LocationScene::InitScaleLimits()
{
    const float scaleMax = ScaleMax();
    // With a maximum of 1 or less there is nothing to zoom into, and OnLateUpdate then ignores
    // pinches.
    scaleDisabled = scaleMax <= 1;
    if (!scaleDisabled)
    {
        // Rounding down lets the zoom go slightly past the maximum: a largest size of 500 and a
        // scale of 3 give 166, not 166.67.
        cameraMinSize = std::floor(CameraMaxSize() / scaleMax);
    }
}

bool LocationScene::IsSceneDragEnabled()
{
    return luaHelper->CallFunction<bool>(externIsSceneDragEnabled).value_or(true);
}

bool LocationScene::CutByVisibleArea()
{
    if (!cutByVisibleArea)
    {
        cutByVisibleArea = luaHelper->CallFunction<bool>("extern_IsCutByVisibleArea").value_or(false);
    }
    return *cutByVisibleArea;
}

void LocationScene::UpdateVisibleRect()
{
    if (!CutByVisibleArea())
    {
        visibleRect = Rect::FromCorners({}, Size());
        return;
    }
    const Rect view = CameraManager::GetCameraWorldRect(*CameraManager::ActiveCamera());
    // Rounded outwards, so that the area holds the whole view: edges at -10.4 and 10.4 become -11
    // and 11.
    visibleRect =
        Rect::FromCorners({std::floor(view.x), std::floor(view.y)}, {std::ceil(view.XMax()), std::ceil(view.YMax())});
}

void LocationScene::OnLateUpdate()
{
    const auto* input = InputSystem::InputManager::Instance();
    // Despite its name, IsSceneDragEnabled switches off pinching as well as dragging.
    if (!InFocus() || !IsSceneDragEnabled() || !input)
    {
        return;
    }
    const auto& event = input->CurrentEvent();
    const auto& drag = event.GetDragEventData();
    const auto& pinch = event.GetPinchEventData();
    // While an item is being dragged, the same movement must not pan the scene beneath it.
    const bool dragsItem = IsItemOnCursor() && carried.itemGotByDrag;
    if (event.ContainsEvent(InputManagerEvent::Drag) && drag && !drag->DragStartedOverUi && !dragsItem)
    {
        OnSceneDrag(drag->Delta);
    }
    else if (!scaleDisabled && event.ContainsEvent(InputManagerEvent::Pinch) && pinch && !pinch->PinchStartedOverUi)
    {
        OnSceneScale(pinch->Center, pinch->Distance);
    }
}

void LocationScene::DoSceneDrag(Vector2 delta)
{
    Camera& camera = *Ref(SceneCamera());
    const float halfHeight = camera.OrthographicSize();
    const float viewHalfWidth = halfHeight * ViewportAspectRatio();
    // For a scene 960 wide and a view of 959, the difference of 1 is within the tolerance and the
    // half width becomes exactly 480.
    const float halfWidth = std::abs(2 * viewHalfWidth - Size().x) < SameWidthTolerance ? Size().x / 2 : viewHalfWidth;

    // Converts pixels to world units: at a half height of 270 on 1080 pixels, one pixel is 0.5
    // units. The shift is subtracted below, since the camera moves against the finger for the
    // scene to follow it.
    const Vector2 shift = delta * CameraManager::GetCameraFlip(camera) * (2 * halfHeight) / camera.PixelRect().height;
    Vector3 position = camera.GetNode().Position() - shift;
    position = CameraManager::ValidateCameraPosition(position, halfWidth, halfHeight, VisibleRect());
    camera.GetNode().SetPosition(position);
}

void LocationScene::DoSceneScale(Vector2 center, float distance)
{
    Camera& camera = *Ref(SceneCamera());
    const float before = camera.OrthographicSize();
    // A positive distance zooms in: from 500, a distance of 108 on 1080 pixels gives 500 - 1000 *
    // 108 / 1080 = 400.
    const float wanted = before - 2 * before * distance / camera.PixelRect().height;
    const float halfHeight = wanted > CameraMaxSize() ? CameraMaxSize() : std::max(wanted, cameraMinSize);

    // The world point between the fingers stays where it is.
    const Vector3 from = camera.GetNode().Position();
    // Uses the limited size, so at either limit the ratio is 1 and the camera doesn't drift. Going
    // from 500 to 400, an offset of 100 from the center shrinks to 80.
    Vector3 position(center + (from.XY() - center) * (halfHeight / before), from.z);
    // Checked against the new size, which the camera doesn't have yet. Near the scene's edge this
    // correction takes precedence over keeping the center still.
    position =
        CameraManager::ValidateCameraPosition(position, halfHeight * ViewportAspectRatio(), halfHeight, VisibleRect());
    camera.GetNode().SetPosition(position);
    CameraManager::SetOrthographicSize(camera, halfHeight);
}
} // namespace OrvelEngine
