#pragma once

#include "engine/scenes/items/objects_collection.h"
#include "engine/scenes/items/scene_item_abstract.h"

namespace OrvelEngine
{
/// On a location's root: the items that were active when the scene was loaded. Its events carry the touched item, or
/// null for a touch that hit none.
class SceneItemsCollection final : public ClickableObjectsCollectionTemplate<SceneItemAbstract>
{
public:
    static void Describe(Type<SceneItemsCollection>& type);

    Events::OrvelEvent<ISceneItem*> onClickEvent;
    Events::OrvelEvent<ISceneItem*> onDragBeginEvent;
    Events::OrvelEvent<ISceneItem*> onDragEndEvent;

protected:
    void OnCreate() override;
    bool CustomProcessing(SceneItemAbstract& item) override;

    void OnClick(int polygonId) override { onClickEvent.Invoke(TryGet(polygonId)); }
    void OnDragBegin(int polygonId) override { onDragBeginEvent.Invoke(TryGet(polygonId)); }
    void OnDragEnd(int polygonId) override { onDragEndEvent.Invoke(TryGet(polygonId)); }

private:
    std::optional<int> maxOrderInLayer;
};
} // namespace OrvelEngine
