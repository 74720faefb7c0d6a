/*
 * Points the canvas on the same node at a camera when the component is created. It relies on the
 * manager's lower execution order, which lets the registry fill first.
 */
#include "engine/media/cameras/canvas_camera_setup.h"

#include "engine/media/cameras/camera_manager.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace OrvelEngine::CameraTools
{

void CanvasCameraSetup::Describe(Type<CanvasCameraSetup>& type)
{
    type.Base<Component>()
        .Field("forceScreenSpace", &CanvasCameraSetup::forceScreenSpace)
        .Field("cameraName", &CanvasCameraSetup::cameraName)
        .Field("sortingLayer", &CanvasCameraSetup::sortingLayer);
}

void CanvasCameraSetup::OnCreate()
{
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    if (forceScreenSpace)
    {
        canvas->SetMode(CanvasMode::Camera);
    }
    // An unknown name is logged by GetCamera, and the canvas is then given null, not the main
    // camera.
    canvas->SetWorldCamera(cameraName.empty() ? CameraManager::MainCamera() : CameraManager::GetCamera(cameraName));
    if (!sortingLayer.empty())
    {
        canvas->SetSortingLayerName(sortingLayer);
    }
}

} // namespace OrvelEngine::CameraTools
