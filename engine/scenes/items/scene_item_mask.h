#pragma once

#include "engine/scenes/hittest/polygon.h"
#include "engine/scenes/items/scene_item_abstract.h"

namespace OrvelEngine
{
/// An invisible item that takes touches through the Polygon on its node, unless it is disabled.
class SceneItemMask : public SceneItemAbstract, public IPolygonOwner
{
public:
    static void Describe(Platform::Type<SceneItemMask>& type);

    SceneItemType Type() const override { return SceneItemType::Mask; }
    void OrderedInit() override;
    /// The polygon's bounds when the scene was loaded.
    Vector2 NativeSize() const override { return polygonSize; }
    Callback<bool()> GetActivePropertyGetter() override;

protected:
    void OnPoseChanged() override;

private:
    Ref<PolygonsCache> polygonsCache;
    Vector2 polygonSize;
};
} // namespace OrvelEngine
