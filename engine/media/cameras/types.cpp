/*
 * Registers the camera components and camera effects with the type system in a single call. A new
 * camera type needs its own line in RegisterCameraTypes and its header included here.
 */
#include "engine/media/cameras/types.h"

#include "engine/media/cameras/camera_effects.h"
#include "engine/media/cameras/camera_flip.h"
#include "engine/media/cameras/camera_manager.h"
#include "engine/media/cameras/canvas_camera_setup.h"
#include "platform/types/type.h"

namespace OrvelEngine::CameraTools
{

void RegisterCameraTypes()
{
    RegisterType<CameraManager>();
    RegisterType<CameraFlip>();
    RegisterType<CanvasCameraSetup>();
    RegisterType<CameraEffectAbstract>();
    RegisterType<CameraEffects>();
    RegisterType<FlashlightEffect>();
    RegisterType<GrayscaleEffect>();
    RegisterType<BlurEffect>();
}

} // namespace OrvelEngine::CameraTools
