/*
 * Gathers a location's items, exposes them and their touch events to the type system, and works
 * out the top sorting order. CustomProcessing decides which items are accepted and tracks the
 * highest order on the Main layer; OnCreate then hands that order to SortingOrderProvider.
 */
#include "engine/scenes/items/scene_items_collection.h"

#include "platform/types/type.h"

namespace OrvelEngine
{
void SceneItemsCollection::Describe(Type<SceneItemsCollection>& type)
{
    using Self = SceneItemsCollection;
    type.Base<Component>()
        .Property("onClickEvent", &Self::onClickEvent)
        .Property("onDragBeginEvent", &Self::onDragBeginEvent)
        .Property("onDragEndEvent", &Self::onDragEndEvent)
        .Property("PolygonsController", &Self::PolygonsController)
        .Property("Objects", &Self::Objects)
        .Property("Count", &Self::Count)
        .Method("Get", [](Self& self, int id) { return self.Get(id); })
        .Method("Get", [](Self& self, const std::string& name) { return self.Get(name); })
        .Method("TryGet", [](Self& self, int id) { return self.TryGet(id); })
        .Method("TryGet", [](Self& self, const std::string& name) { return self.TryGet(name); })
        .Method("Contains", [](Self& self, int id) { return self.Contains(id); })
        .Method("Contains", [](Self& self, const std::string& name) { return self.Contains(name); });
}

void SceneItemsCollection::OnCreate()
{
    ClickableObjectsCollectionTemplate::OnCreate();
    // Has to follow the base call, so that orders gathered during it count. With no item on the
    // Main layer, the order is 0.
    SortingOrderProvider::InitTopOrder(Name(), maxOrderInLayer.value_or(0));
}

bool SceneItemsCollection::CustomProcessing(SceneItemAbstract& item)
{
    if (!item.GetNode().ActiveInHierarchy())
    {
        return false;
    }
    if (item.SortingLayer() == Layer::Main)
    {
        // An empty optional compares less than any value, so a first order of -5 gives -5, not 0.
        maxOrderInLayer = std::max(maxOrderInLayer, std::optional(item.OrderInLayer()));
    }
    return true;
}
} // namespace OrvelEngine
