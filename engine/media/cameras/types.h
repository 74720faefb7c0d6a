/*
 * Declares the one call that registers the camera component types.
 */
#pragma once

namespace OrvelEngine::CameraTools
{

void RegisterCameraTypes();

} // namespace OrvelEngine::CameraTools
