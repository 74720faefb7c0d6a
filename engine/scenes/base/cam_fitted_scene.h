#pragma once

#include "engine/scenes/base/scene_base.h"

#include <vector>

namespace Platform
{
class Camera;
}

namespace OrvelEngine
{
/// A scene whose camera may have a fixed height, and looks at a point chosen for the screen's aspect ratio.
class CamFittedScene : public SceneBase
{
public:
    struct SceneCameraParam
    {
        static void Describe(Type<SceneCameraParam>& type);

        /// The screens that the entry is for; see AspectRatioKey.
        float aspectRatio = 0;
        /// Whether the entry overrides the focus point.
        bool ofp = false;
        Vector2 focusPoint;
    };

    static void Describe(Type<CamFittedScene>& type);

    /// The screen's aspect ratio to two decimal places.
    static float AspectRatioKey();

    void SetupCamera() override;
    float CameraMaxSize() override;

    /// The camera's offset from the scene's centre.
    Vector2 GetFocusPoint() const;
    Vector3 CalcCameraPosition(Vector2 sceneSize, const Camera& camera) const;

private:
    std::vector<SceneCameraParam> cameraParams;
    bool overrideDefaultSize = false;
    int cameraHeight = 0;
    Vector2 focusPoint;
};
} // namespace OrvelEngine
