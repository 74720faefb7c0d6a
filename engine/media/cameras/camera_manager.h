#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/camera.h"

#include <string>
#include <vector>

namespace OrvelEngine::CameraTools
{

/// Knows the content's cameras by name, and which of them is the main and which the active one: the camera that input
/// and scene logic use. A name that is not registered is logged as an error, and the call then does nothing or gives
/// its neutral value.
class CameraManager : public Component
{
public:
    struct CameraInfo
    {
        Ref<Camera> camera;
        int layer = -1; ///< The lowest layer in the culling mask.
    };

    static void Describe(Type<CameraManager>& type);

    explicit CameraManager(std::vector<Ref<Camera>> cameras = {}) : cameras(std::move(cameras)) {}

    static Camera* MainCamera();
    static Camera* ActiveCamera();
    static const std::string& ActiveCameraName();

    /// Switches the camera and nothing else; the other two also bring the touch tolerances up to date.
    static void SetActiveCamera(Camera& camera);
    static void SetActiveCamera(const std::string& cameraName);
    static void SetMainCameraAsActive();

    static Camera* GetCamera(const std::string& cameraName);
    /// -1 for an unknown name.
    static int GetCameraLayer(const std::string& cameraName);
    /// 0 when the active camera is not registered.
    static int GetActiveCameraLayer();
    static Camera* GetCameraForLayer(int layer);

    /// These give a camera the position and size of another.
    static void AdjustToMainCamera(const std::string& cameraName);
    static void AdjustToMainCamera(Camera& camera);
    static void AdjustCameras(const Camera& source, Camera& target);
    static void AdjustCameras(const std::string& sourceCamera, const std::string& targetCamera);

    static void SetOrthographicSize(Camera& camera, float size);
    static void SetViewportRect(Camera& camera, Rect viewport);

    static void SetCameraFlip(Camera& camera, bool hor, bool vert = false);
    static void SetCameraFlip(const std::string& cameraName, bool hor, bool vert = false);
    static void SetActiveCameraFlip(bool hor, bool vert = false);
    /// -1 on a mirrored axis, else 1.
    static Vector2 GetCameraFlip(const Camera& camera);
    static Vector2 GetCameraFlip(const std::string& cameraName);
    static Vector2 GetActiveCameraFlip();

    /// Without a name, through the active camera.
    static Vector2 ScreenToWorldPoint(Vector2 position);
    static Vector2 ScreenToWorldPoint(const std::string& cameraName, Vector2 position);
    static Vector2 WorldToScreenPoint(Vector2 position);
    static Vector2 WorldToScreenPoint(const std::string& cameraName, Vector2 position);

    struct ScaledPosition
    {
        Vector2 position;
        float scale = 1; ///< Keeps a thing's size on the screen.
    };

    /// The point of the target camera's world that lies where the source camera shows `sourcePosition`.
    static Vector2 TransformPosition(const std::string& sourceCamera, const std::string& targetCamera,
                                     Vector2 sourcePosition);
    static ScaledPosition TransformPositionAndScale(const std::string& sourceCamera, const std::string& targetCamera,
                                                    Vector2 sourcePosition);

    static Rect GetCameraWorldRect(const Camera& camera);
    static Rect GetCameraWorldRect(const std::string& cameraName);

    /// The nearest position at which the view stays inside the scene; the limits are whole numbers. Nothing is moved.
    [[nodiscard]] static Vector3 ValidateCameraPosition(Vector3 position, float camHalfWidth, float camHalfHeight,
                                                        Vector2 sceneSize);
    [[nodiscard]] static Vector3 ValidateCameraPosition(Vector3 position, float camHalfWidth, float camHalfHeight,
                                                        Rect sceneRect);
    [[nodiscard]] static Vector3 ValidateCameraPosition(const Camera& camera, Vector2 sceneSize);

    /// Before the canvases that ask for their cameras.
    int ExecutionOrder() const override { return -1000; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Ref<Camera>> cameras;
};

} // namespace OrvelEngine::CameraTools
