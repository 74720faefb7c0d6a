#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

#include <string>

namespace OrvelEngine::CameraTools
{

/// Binds the canvas on its node to a camera of the camera manager, which must exist by then.
class CanvasCameraSetup : public Component
{
public:
    static void Describe(Type<CanvasCameraSetup>& type);

protected:
    void OnCreate() override;

private:
    bool forceScreenSpace = false;
    std::string cameraName;   ///< Empty for the main camera.
    std::string sortingLayer; ///< Empty keeps the canvas's own.
};

} // namespace OrvelEngine::CameraTools
