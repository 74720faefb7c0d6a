#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/scene.h"

#include <string>

namespace OrvelEngine
{
/// Finds a scene's root, and moves whole trees between the layers that cameras draw.
class SceneTools
{
public:
    static constexpr const char* SceneRootObjName = "Scene";
    /// The scene item that gives a location its size.
    static constexpr const char* BackgroungLayerName = "background";

    static void Describe(Type<SceneTools>& type);

    static Node* GetActiveSceneRoot();
    /// The only root, or of several the one named as the scene. Null, after an error line, when there is none.
    static Node* GetSceneRoot(const Scene& scene);

    static void SetLayer(Node& root, const std::string& layerName);
    static void SetLayerForCamera(Node& root, const std::string& cameraName);
    static void SetActiveCameraLayer(Node& root);
};
} // namespace OrvelEngine
