#pragma once

#include "engine/core/vocabulary.h"
#include "platform/graphics/camera.h"

namespace OrvelEngine::CameraTools
{

/// Mirrors the picture of the camera on its node while it is enabled.
class CameraFlip : public Component
{
public:
    static constexpr Vector2 Unflipped{1, 1};

    static void Describe(Type<CameraFlip>& type);

    /// -1 on a mirrored axis, else 1.
    Vector2 FlipVector() const { return flipVector; }
    void SetFlipVector(Vector2 value) { flipVector = value; }

    void SetCameraFlip(bool hor, bool vert);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override { MirrorProjection(); }
    void OnDisable() override;

private:
    Camera* FindCamera();
    void MirrorProjection();

    Vector2 flipVector = Unflipped;
    Ref<Camera> camera;
    Vector2 flipScale = Unflipped;
};

} // namespace OrvelEngine::CameraTools
