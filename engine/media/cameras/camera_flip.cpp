/*
 * Mirrors a camera's picture by replacing its projection matrix. SetCameraFlip stores the signs
 * and switches the component on or off; enabling hooks MirrorProjection to the camera's pre-cull
 * event, and disabling unhooks it and resets the projection. flipScale outlives a disable, so
 * enabling again restores the same mirror, while flipVector goes back to Unflipped.
 */
#include "engine/media/cameras/camera_flip.h"

#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/types/type.h"

namespace OrvelEngine::CameraTools
{

void CameraFlip::Describe(Type<CameraFlip>& type)
{
    type.Base<Component>()
        .Property("FlipVector", &CameraFlip::FlipVector, &CameraFlip::SetFlipVector)
        .Method("SetCameraFlip", &CameraFlip::SetCameraFlip);
}

void CameraFlip::SetCameraFlip(bool hor, bool vert)
{
    if (!FindCamera())
    {
        return;
    }
    flipScale = {hor ? -1.0f : 1.0f, vert ? -1.0f : 1.0f};
    flipVector = flipScale;
    SetEnabled(hor || vert);
}

void CameraFlip::OnCreate()
{
    if (!FindCamera())
    {
        SetEnabled(false);
    }
}

void CameraFlip::OnEnable()
{
    flipVector = flipScale;
    if (camera)
    {
        camera->OnPreCull.AddListener(this, &CameraFlip::MirrorProjection);
    }
}

void CameraFlip::OnDisable()
{
    flipVector = Unflipped;
    if (camera)
    {
        camera->OnPreCull.RemoveListenersOf(this);
        camera->ResetProjectionMatrix();
    }
}

Camera* CameraFlip::FindCamera()
{
    if (!camera && !(camera = GetComponent<Camera>()))
    {
        Console::Error(Format("{0}: Camera component required!", "CameraFlip"));
    }
    return camera;
}

// Runs in the late update too, because pointer positions must be mirrored even in frames that are not drawn.
void CameraFlip::MirrorProjection()
{
    if (camera)
    {
        // Starts from the fitted matrix and not the current one, so a second run in the same frame
        // doesn't undo the first: -1 times -1 would give 1.
        camera->SetProjectionMatrix(camera->FittedProjectionMatrix() *
                                    Affine{.xAxis = {flipScale.x, 0}, .yAxis = {0, flipScale.y}});
    }
}

} // namespace OrvelEngine::CameraTools
