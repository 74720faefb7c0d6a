/*
 * Scales an item by the view's size over its native size and moves it to the view's minimum
 * corner.
 */
#include "engine/scenes/items/scene_size_fitter.h"

#include "engine/media/cameras/camera_manager.h"
#include "engine/scenes/items/scene_item.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using CameraTools::CameraManager;

void SceneSizeFitter::Describe(Type<SceneSizeFitter>& type)
{
    type.Base<Component>();
}

void SceneSizeFitter::OnEnable()
{
    auto* item = GetComponent<ISceneItem>();
    const Vector2 native = item ? item->NativeSize() : Vector2();
    // Covers a missing item as well, and keeps the divisions below from dividing by zero.
    if (native.x > 0 && native.y > 0)
    {
        const Rect view = CameraManager::GetCameraWorldRect(*CameraManager::ActiveCamera());
        // A view of 16 by 9 and a native size of 8 by 3 give a scale of 2 by 3, so proportions are
        // not kept.
        item->SetScale({view.width / native.x, view.height / native.y});
        item->SetPosition(view.Min());
    }
}

} // namespace OrvelEngine
