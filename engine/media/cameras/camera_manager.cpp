/*
 * Serves camera lookup, switching, sizing, flipping and coordinate conversion through static calls
 * that share one registry. The first manager to wake fills it from its camera list and makes the
 * main camera active; destroying that manager drops the cameras again. Calls by name look the
 * camera up with GetCamera and do nothing more when it gives null. Changes of size or viewport end
 * in UpdateDependentValues, which fits the touch tolerances to the active camera. Flips and
 * conversions without a name dereference the active camera, so one must be set first.
 */
#include "engine/media/cameras/camera_manager.h"

#include "engine/core/app_global.h"
#include "engine/media/cameras/camera_flip.h"
#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/text/maps.h"
#include "platform/types/type.h"

#include <bit>
#include <cmath>
#include <limits>

namespace OrvelEngine::CameraTools
{
namespace
{

using CameraInfo = CameraManager::CameraInfo;

// State behind the static methods of CameraManager. `instance` marks the manager that filled it,
// so that only this one clears it.
struct Registry
{
    Ref<CameraManager> instance;
    OrderedMap<std::string, CameraInfo> cameras;
    // Orthographic size times viewport height at the last tolerance update. No camera with a
    // non-negative size and height gives -1, so that value forces the next update for the active
    // camera.
    float lastCameraKey = -1;
    Ref<Camera> mainCamera;
    Ref<Camera> activeCamera;
    std::string activeCameraName;
};

Registry registry;

// Logs an unknown name here, so callers only have to test for null. The result points into the
// registry and must not be kept across a change of it.
const CameraInfo* FindInfo(const std::string& cameraName)
{
    const CameraInfo* info = FindValue(registry.cameras, cameraName);
    if (!info)
    {
        Console::Error(Format("{0}: There is no registered camera with name '{1}'!", "CameraManager", cameraName));
    }
    return info;
}

// Counts the zero bits below the lowest set one: mask 40 is binary 101000 and gives layer 3. The
// cast is needed because std::countr_zero takes only unsigned types; a mask with just the top bit
// set gives 31. An empty mask gives -1 instead of the count of 32.
int LowestLayer(std::int32_t cullingMask)
{
    return cullingMask != 0 ? std::countr_zero(static_cast<std::uint32_t>(cullingMask)) : -1;
}

/// The touch tolerances are in world units, so they follow the active camera's zoom.
void UpdateDependentValues(const Camera& camera)
{
    const float key = camera.OrthographicSize() * camera.Viewport().height;
    // A change to a camera that isn't active must not touch the tolerances or the stored key, and
    // an unchanged key saves the recalculation.
    if (&camera != registry.activeCamera.Get() || key == registry.lastCameraKey)
    {
        return;
    }
    registry.lastCameraKey = key;
    const float pixelHeight = camera.PixelRect().height;
    // A view that fills no row of the screen gives no units per pixel; the tolerances stay until it opens again.
    if (pixelHeight <= 0)
    {
        return;
    }
    // The orthographic size is half the height of the view: a size of 5 over 1000 pixel rows
    // passes on 10 units and 1000 pixels, which is 0.01 units per pixel.
    const float worldHeight = 2 * camera.OrthographicSize();
    AppGlobal::CalcFingerShift(worldHeight, pixelHeight);
    AppGlobal::CalcTouchPoly(worldHeight, pixelHeight);
}

// Switches first, because UpdateDependentValues ignores a camera that is not the active one.
void Activate(Camera& camera)
{
    CameraManager::SetActiveCamera(camera);
    UpdateDependentValues(camera);
}

// Limits one axis so that half a view fits on either side of the position, with the limits rounded
// inwards to whole numbers. For a scene from 0 to 20 and a half view of 3.5, low is ceil(3.5) = 4
// and high is trunc(16.5) = 16: position 2 becomes 4, 18 becomes 16, and 10.3 stays as it is,
// unrounded.
float ClampAxis(float position, float halfView, float sceneMin, float sceneMax)
{
    const float low = std::ceil(sceneMin + halfView);
    if (position < low)
    {
        return low;
    }
    const float room = sceneMax - halfView;
    const float high = std::isinf(room) ? static_cast<float>(std::numeric_limits<int>::min()) : std::trunc(room);
    return position > high ? high : position;
}

} // namespace

void CameraManager::Describe(Type<CameraManager>& type)
{
    using Name = const std::string&;
    // The lambdas pick one overload each, since the bare name of an overloaded method is ambiguous
    // here. Function pointers carry no default arguments, so the `false` for `vert` is given again
    // with each flip method.
    type.Base<Component>()
        .Field("cameras", &CameraManager::cameras)
        .StaticProperty("MainCamera", &MainCamera)
        .StaticProperty("ActiveCamera", &ActiveCamera, [](Camera& camera) { SetActiveCamera(camera); })
        .StaticProperty("ActiveCameraName", &ActiveCameraName)
        .StaticMethod("SetActiveCamera", [](Name name) { SetActiveCamera(name); })
        .StaticMethod("SetMainCameraAsActive", &SetMainCameraAsActive)
        .StaticMethod("GetCamera", &GetCamera)
        .StaticMethod("GetCameraLayer", &GetCameraLayer)
        .StaticMethod("GetActiveCameraLayer", &GetActiveCameraLayer)
        .StaticMethod("GetCameraForLayer", &GetCameraForLayer)
        .StaticMethod("AdjustToMainCamera", [](Name name) { AdjustToMainCamera(name); })
        .StaticMethod("AdjustToMainCamera", [](Camera& camera) { AdjustToMainCamera(camera); })
        .StaticMethod("AdjustCameras", [](Name source, Name target) { AdjustCameras(source, target); })
        .StaticMethod("AdjustCameras", [](const Camera& source, Camera& target) { AdjustCameras(source, target); })
        .StaticMethod("SetOrthographicSize", &SetOrthographicSize)
        .StaticMethod("SetViewportRect", &SetViewportRect)
        .StaticMethod("SetCameraFlip", [](Name name, bool hor, bool vert) { SetCameraFlip(name, hor, vert); }, {false})
        .StaticMethod("SetCameraFlip", [](Camera& camera, bool hor, bool vert) { SetCameraFlip(camera, hor, vert); },
                      {false})
        .StaticMethod("SetActiveCameraFlip", &SetActiveCameraFlip, {false})
        .StaticMethod("GetCameraFlip", [](Name name) { return GetCameraFlip(name); })
        .StaticMethod("GetCameraFlip", [](const Camera& camera) { return GetCameraFlip(camera); })
        .StaticMethod("GetActiveCameraFlip", &GetActiveCameraFlip)
        .StaticMethod("ScreenToWorldPoint", [](Name name, Vector2 point) { return ScreenToWorldPoint(name, point); })
        .StaticMethod("ScreenToWorldPoint", [](Vector2 point) { return ScreenToWorldPoint(point); })
        .StaticMethod("WorldToScreenPoint", [](Name name, Vector2 point) { return WorldToScreenPoint(name, point); })
        .StaticMethod("WorldToScreenPoint", [](Vector2 point) { return WorldToScreenPoint(point); })
        .StaticMethod("TransformPosition",
                      [](Name source, Name target, Vector2 point) {
                          // Hands the struct over as two separate values, position first and scale
                          // second.
                          const auto [position, scale] = TransformPositionAndScale(source, target, point);
                          return VarArgs{Value::From(position), Value(scale)};
                      })
        .StaticMethod("GetCameraWorldRect", [](Name name) { return GetCameraWorldRect(name); })
        .StaticMethod("GetCameraWorldRect", [](const Camera& camera) { return GetCameraWorldRect(camera); })
        .StaticMethod("ValidateCameraPosition", [](const Camera& camera, Vector2 sceneSize) {
            return ValidateCameraPosition(camera, sceneSize);
        });
}

// Fills the registry from the camera list, skipping empty entries, and then activates the main
// camera. A further manager logs an error and registers none of its cameras while the first one
// holds the registry.
void CameraManager::OnCreate()
{
    if (registry.instance)
    {
        Console::Error("Only one instance of 'CameraManager' allowed!");
        return;
    }
    registry.instance = this;
    // OnDestroy carries the old key over, so without this reset a new main camera with the same
    // key would get no tolerance update.
    registry.lastCameraKey = -1;
    for (Camera* camera : cameras)
    {
        if (!camera)
        {
            continue;
        }
        // The name is the key of the registry, so a second camera with it would replace the first;
        // the exception prevents that.
        if (FindValue(registry.cameras, camera->Name()))
        {
            throw std::invalid_argument("Two cameras are named '" + camera->Name() + "'");
        }
        // Name and layer are taken once, at this moment. Renaming the camera or changing its
        // culling mask later doesn't alter the entry.
        registry.cameras[camera->Name()] = {camera, LowestLayer(camera->CullingMask())};
        // The cameras wake after the manager, so Camera::Main doesn't know them yet.
        if (!registry.mainCamera && camera->Enabled() && camera->GetNode().Tag() == Camera::MainTag)
        {
            // The first enabled camera with the main tag wins; later ones are registered but don't
            // replace it.
            registry.mainCamera = camera;
        }
    }
    // Dereferences the main camera, so the list has to hold an enabled camera with the main tag.
    SetMainCameraAsActive();
}

void CameraManager::OnDestroy()
{
    // A manager that was refused in OnCreate must not clear the registry of the one in charge.
    if (registry.instance == this)
    {
        // Members not named here return to their defaults, which empties the camera map and the
        // references. The active camera's name survives, so ActiveCameraName still gives it
        // afterwards.
        registry = {.lastCameraKey = registry.lastCameraKey, .activeCameraName = registry.activeCameraName};
    }
}

Camera* CameraManager::MainCamera()
{
    return registry.mainCamera;
}

Camera* CameraManager::ActiveCamera()
{
    return registry.activeCamera;
}

const std::string& CameraManager::ActiveCameraName()
{
    return registry.activeCameraName;
}

// Accepts a camera that isn't registered. The name is copied now, and GetActiveCameraLayer later
// searches by that copy.
void CameraManager::SetActiveCamera(Camera& camera)
{
    registry.activeCamera = &camera;
    registry.activeCameraName = camera.Name();
}

void CameraManager::SetActiveCamera(const std::string& cameraName)
{
    if (Camera* camera = GetCamera(cameraName))
    {
        Activate(*camera);
    }
}

void CameraManager::SetMainCameraAsActive()
{
    Activate(*registry.mainCamera);
}

Camera* CameraManager::GetCamera(const std::string& cameraName)
{
    const CameraInfo* info = FindInfo(cameraName);
    return info ? info->camera.Get() : nullptr;
}

int CameraManager::GetCameraLayer(const std::string& cameraName)
{
    const CameraInfo* info = FindInfo(cameraName);
    return info ? info->layer : -1;
}

int CameraManager::GetActiveCameraLayer()
{
    const CameraInfo* info = FindInfo(registry.activeCameraName);
    return info ? info->layer : 0;
}

// Compares only the lowest layer of each camera: one that draws layers 3 and 5 is found for 3 but
// not for 5. When several match, the first in the map's order is returned; when none does, the
// result is null and nothing is logged.
Camera* CameraManager::GetCameraForLayer(int layer)
{
    for (const auto& [name, info] : registry.cameras)
    {
        if (info.layer == layer)
        {
            return info.camera;
        }
    }
    return nullptr;
}

void CameraManager::AdjustToMainCamera(const std::string& cameraName)
{
    if (Camera* camera = GetCamera(cameraName))
    {
        AdjustToMainCamera(*camera);
    }
}

void CameraManager::AdjustToMainCamera(Camera& camera)
{
    AdjustCameras(*registry.mainCamera, camera);
}

// Copies position and size but neither viewport nor flip. The size goes through
// SetOrthographicSize, so the tolerances follow when the target is the active camera.
void CameraManager::AdjustCameras(const Camera& source, Camera& target)
{
    target.GetNode().SetPosition(source.GetNode().Position());
    SetOrthographicSize(target, source.OrthographicSize());
}

void CameraManager::AdjustCameras(const std::string& sourceCamera, const std::string& targetCamera)
{
    // Both names are looked up before the test, so two unknown names log two errors.
    const Camera* source = GetCamera(sourceCamera);
    Camera* target = GetCamera(targetCamera);
    if (source && target)
    {
        AdjustCameras(*source, *target);
    }
}

void CameraManager::SetOrthographicSize(Camera& camera, float size)
{
    camera.SetOrthographicSize(size);
    UpdateDependentValues(camera);
}

void CameraManager::SetViewportRect(Camera& camera, Rect viewport)
{
    camera.SetViewport(viewport);
    UpdateDependentValues(camera);
}

void CameraManager::SetCameraFlip(Camera& camera, bool hor, bool vert)
{
    // Clearing the flip of a camera that never had one adds no component. An existing component
    // still gets the call, because that is what switches it off.
    if (hor || vert || camera.GetComponent<CameraFlip>())
    {
        camera.GetNode().GetOrAddComponent<CameraFlip>().SetCameraFlip(hor, vert);
    }
}

void CameraManager::SetCameraFlip(const std::string& cameraName, bool hor, bool vert)
{
    if (Camera* camera = GetCamera(cameraName))
    {
        SetCameraFlip(*camera, hor, vert);
    }
}

void CameraManager::SetActiveCameraFlip(bool hor, bool vert)
{
    SetCameraFlip(*registry.activeCamera, hor, vert);
}

// A component switched off by SetCameraFlip reads as unflipped, because its vector is back at 1 on
// both axes.
Vector2 CameraManager::GetCameraFlip(const Camera& camera)
{
    const CameraFlip* flip = camera.GetComponent<CameraFlip>();
    return flip ? flip->FlipVector() : CameraFlip::Unflipped;
}

Vector2 CameraManager::GetCameraFlip(const std::string& cameraName)
{
    const Camera* camera = GetCamera(cameraName);
    return camera ? GetCameraFlip(*camera) : CameraFlip::Unflipped;
}

Vector2 CameraManager::GetActiveCameraFlip()
{
    return GetCameraFlip(*registry.activeCamera);
}

Vector2 CameraManager::ScreenToWorldPoint(Vector2 position)
{
    return registry.activeCamera->ScreenToWorldPoint(position);
}

Vector2 CameraManager::ScreenToWorldPoint(const std::string& cameraName, Vector2 position)
{
    const Camera* camera = GetCamera(cameraName);
    return camera ? camera->ScreenToWorldPoint(position) : Vector2{};
}

Vector2 CameraManager::WorldToScreenPoint(Vector2 position)
{
    return registry.activeCamera->WorldToScreenPoint(position);
}

Vector2 CameraManager::WorldToScreenPoint(const std::string& cameraName, Vector2 position)
{
    const Camera* camera = GetCamera(cameraName);
    return camera ? camera->WorldToScreenPoint(position) : Vector2{};
}

Vector2 CameraManager::TransformPosition(const std::string& sourceCamera, const std::string& targetCamera,
                                         Vector2 sourcePosition)
{
    return TransformPositionAndScale(sourceCamera, targetCamera, sourcePosition).position;
}

// Goes through the screen: the source camera turns the world point into a screen point, and the
// target camera turns that into a point of its own world. With sizes 5 for the source and 10 for
// the target the scale is 2, so at equal viewport heights a thing must be twice as large to look
// the same. If either camera is unknown, the scale stays 1.
CameraManager::ScaledPosition CameraManager::TransformPositionAndScale(const std::string& sourceCamera,
                                                                       const std::string& targetCamera,
                                                                       Vector2 sourcePosition)
{
    const Camera* source = GetCamera(sourceCamera);
    const Camera* target = GetCamera(targetCamera);
    if (!source || !target)
    {
        return {};
    }
    return {target->ScreenToWorldPoint(source->WorldToScreenPoint(sourcePosition)),
            target->OrthographicSize() / source->OrthographicSize()};
}

Rect CameraManager::GetCameraWorldRect(const Camera& camera)
{
    const Rect viewport = camera.Viewport();
    const float halfHeight = camera.OrthographicSize();
    // The screen's aspect ratio is corrected by the shape of the viewport. With size 5, screen
    // aspect 2 and a viewport 0.5 wide and 1 high, halfWidth is 5 * 2 * 0.5 = 5; centred on (3,
    // 0), the rectangle starts at (-2, -5) and measures 10 by 10.
    const float halfWidth = halfHeight * AppGlobal::ScreenAspectRatio() * (viewport.width / viewport.height);
    const Vector3 centre = camera.GetNode().Position();
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Rect CameraManager::GetCameraWorldRect(const std::string& cameraName)
{
    const Camera* camera = GetCamera(cameraName);
    return camera ? GetCameraWorldRect(*camera) : Rect{};
}

// Takes the scene to start at the origin; a scene that lies elsewhere needs the overload with a
// rectangle.
Vector3 CameraManager::ValidateCameraPosition(Vector3 position, float camHalfWidth, float camHalfHeight,
                                              Vector2 sceneSize)
{
    return ValidateCameraPosition(position, camHalfWidth, camHalfHeight, Rect{0, 0, sceneSize.x, sceneSize.y});
}

// Limits x and y independently and passes z through, so the camera keeps its depth.
Vector3 CameraManager::ValidateCameraPosition(Vector3 position, float camHalfWidth, float camHalfHeight, Rect sceneRect)
{
    return {ClampAxis(position.x, camHalfWidth, sceneRect.x, sceneRect.XMax()),
            ClampAxis(position.y, camHalfHeight, sceneRect.y, sceneRect.YMax()), position.z};
}

Vector3 CameraManager::ValidateCameraPosition(const Camera& camera, Vector2 sceneSize)
{
    const Rect view = GetCameraWorldRect(camera);
    return ValidateCameraPosition(camera.GetNode().Position(), view.width / 2, view.height / 2, sceneSize);
}

} // namespace OrvelEngine::CameraTools
