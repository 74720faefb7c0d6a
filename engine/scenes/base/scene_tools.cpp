/*
 * Finds the root node of a scene and sets the layer of a whole tree of nodes. The layer comes from
 * a fixed list of names, from a named camera or from the active camera, and the three setters then
 * share SetTreeLayer. Failures are logged or passed over, and the tree keeps its layers.
 */
#include "engine/scenes/base/scene_tools.h"

#include "engine/core/logger.h"
#include "engine/core/scene_utils.h"
#include "engine/media/cameras/camera_manager.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
using CameraTools::CameraManager;

namespace
{
/// By number. content/kit/scenes.lua has the same list.
constexpr std::string_view LayerNames[] = {"Default", "SceneUI", "Closeup", "Top"};

void SetTreeLayer(Node& root, int layer)
{
    for (Node* node : Utils::AllObjectsOf(root, true))
    {
        node->SetLayer(layer);
    }
}
} // namespace

void SceneTools::Describe(Type<SceneTools>& type)
{
    type.Constant("SceneRootObjName", SceneRootObjName)
        .Constant("BackgroungLayerName", BackgroungLayerName)
        .StaticMethod("GetActiveSceneRoot", &GetActiveSceneRoot)
        .StaticMethod("GetSceneRoot", &GetSceneRoot)
        .StaticMethod("SetLayer", &SetLayer)
        .StaticMethod("SetLayerForCamera", &SetLayerForCamera)
        .StaticMethod("SetActiveCameraLayer", &SetActiveCameraLayer);
}

Node* SceneTools::GetActiveSceneRoot()
{
    return GetSceneRoot(Scenes::Active());
}

Node* SceneTools::GetSceneRoot(const Scene& scene)
{
    const std::vector<Node*> roots = scene.Roots();
    if (roots.empty())
    {
        EngineLog.Error("SceneTools: Scene '" + scene.Name() + "' has no root objects!");
        return nullptr;
    }
    // A single root is taken whatever its name is. The name decides only among several, where the
    // first match wins; with none, the search ends at roots.end().
    const auto root = roots.size() == 1 ? roots.begin() : std::ranges::find(roots, scene.Name(), &Node::Name);
    if (root == roots.end())
    {
        EngineLog.Error("SceneTools: Couldn't determine root object in the scene '" + scene.Name() + "'!");
        return nullptr;
    }
    return *root;
}

void SceneTools::SetLayer(Node& root, const std::string& layerName)
{
    // The comparison is exact, so "closeup" does not find "Closeup".
    const auto* found = std::ranges::find(LayerNames, layerName);
    if (found == std::end(LayerNames))
    {
        EngineLog.ErrorFormat("SetLayer for '{0}': There is no layer with name '{1}'!", root.Name(), layerName);
        return;
    }
    // The position in LayerNames is the layer number: "Closeup" is the third entry and gives 2.
    // Reordering the list therefore renumbers the layers.
    SetTreeLayer(root, static_cast<int>(found - LayerNames));
}

void SceneTools::SetLayerForCamera(Node& root, const std::string& cameraName)
{
    // A negative number means that there is no layer to use, and the tree stays as it is.
    if (const int layer = CameraManager::GetCameraLayer(cameraName); layer >= 0)
    {
        SetTreeLayer(root, layer);
    }
}

void SceneTools::SetActiveCameraLayer(Node& root)
{
    SetTreeLayer(root, CameraManager::GetActiveCameraLayer());
}
} // namespace OrvelEngine
