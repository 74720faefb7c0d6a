/*
 * Ties an item to the polygon stored under its Id: OrderedInit looks it up and notes its size, and
 * later pose changes pass the item's angle to the cache.
 */
#include "engine/scenes/items/scene_item_mask.h"

#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/hittest/polygons_cache.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void SceneItemMask::Describe(Platform::Type<SceneItemMask>& type)
{
    type.Base<SceneItemAbstract>();
}

void SceneItemMask::OrderedInit()
{
    SceneItemAbstract::OrderedInit();
    auto* cache = Scene() ? Scene()->GetComponent<PolygonsCache>() : nullptr;
    if (const PolygonData* polygon = cache ? cache->TryGetValue(Id()) : nullptr)
    {
        polygonsCache = cache;
        polygonSize = polygon->Rect().Size();
    }
}

Callback<bool()> SceneItemMask::GetActivePropertyGetter()
{
    return {this, [this] { return !Disabled(); }};
}

void SceneItemMask::OnPoseChanged()
{
    // Null until OrderedInit has found a polygon, so earlier pose changes are ignored.
    if (polygonsCache)
    {
        polygonsCache->UpdatePolygon(Id(), Angle());
    }
}
} // namespace OrvelEngine
