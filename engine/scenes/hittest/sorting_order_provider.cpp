/*
 * Holds one sorting layer and order per node and passes them on to the node's drawable, if it has
 * one. ISceneOrderHandler components forward their sorting calls to a provider, so
 * SetProviderInstance must come before any of them. Setting a new order also re-sorts the cached
 * polygons and may raise the scene's recorded top order. Those records sit in one table shared by
 * the providers: InitTopOrder has to enter a scene before it is tracked, and Initialize empties
 * the table.
 */
#include "engine/scenes/hittest/sorting_order_provider.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/hittest/polygons_cache.h"
#include "platform/graphics/drawable.h"
#include "platform/text/maps.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("SortingOrderProvider");
constexpr int MaxTopOrder = 32767;

StringMap<int>& TopSceneLayers()
{
    static StringMap<int> topOrders;
    return topOrders;
}

Layer LayerOf(const std::string& name)
{
    using Constants = AppGlobal::Constants;
    // Built on the first call, so the project's sorting layers must be known by then. The first of
    // them counts as Default whatever its name is.
    static const StringMap<Layer> layers{{SortingLayers::Names().front(), Layer::Default},
                                         {Constants::SceneMainLayer, Layer::Main},
                                         {Constants::SceneTopLayer, Layer::Top},
                                         {Constants::UI, Layer::UI},
                                         {Constants::OverUI, Layer::OverUI}};
    const Layer* found = FindValue(layers, name);
    return found ? *found : Layer::Unknown;
}
} // namespace

void ISceneOrderHandler::Describe(Type<ISceneOrderHandler>& type)
{
    using Self = ISceneOrderHandler;
    type.Property("SortingLayer", &Self::SortingLayer, &Self::SetSortingLayer)
        .Property("OrderInLayer", &Self::OrderInLayer, &Self::SetOrderInLayer)
        .Method("SetDefaultOrderInLayer", &Self::SetDefaultOrderInLayer);
}

Layer ISceneOrderHandler::SortingLayer() const
{
    return orderProvider->SortingLayer();
}

void ISceneOrderHandler::SetSortingLayer(Layer value)
{
    orderProvider->SetSortingLayer(value);
}

int ISceneOrderHandler::OrderInLayer() const
{
    return orderProvider->OrderInLayer();
}

void ISceneOrderHandler::SetOrderInLayer(int value)
{
    orderProvider->SetOrderInLayer(value);
}

void ISceneOrderHandler::SetDefaultOrderInLayer()
{
    orderProvider->SetDefaultOrderInLayer();
}

void ISceneOrderHandler::SetProviderInstance(SortingOrderProvider* provider)
{
    orderProvider = provider;
}

SortingOrderProvider& ISceneOrderHandler::OrderProvider() const
{
    return *orderProvider;
}

void SortingOrderProvider::Describe(Type<SortingOrderProvider>& type)
{
    using Self = SortingOrderProvider;
    type.Base<Component>()
        .Field("sortingLayer", &Self::sortingLayer)
        .Field("sortingOrder", &Self::sortingOrder)
        .Property("SortingLayer", &Self::SortingLayer, &Self::SetSortingLayer)
        .Property("OrderInLayer", &Self::OrderInLayer, &Self::SetOrderInLayer)
        .Property("TopOrder", &Self::TopOrder)
        .Method("SetDefaultSortingLayer", &Self::SetDefaultSortingLayer)
        .Method("SetDefaultOrderInLayer", &Self::SetDefaultOrderInLayer)
        .Method("ManualUpdate", &Self::ManualUpdate)
        .StaticMethod("GetTopOrder", &Self::GetTopOrder);
}

void SortingOrderProvider::Initialize()
{
    TopSceneLayers().clear();
}

int SortingOrderProvider::GetTopOrder(const std::string& sceneName)
{
    if (const int* top = FindValue(TopSceneLayers(), sceneName))
    {
        return *top;
    }
    Logger.ErrorFormat("top order for scene '{0}' is not defined!", sceneName);
    return 0;
}

void SortingOrderProvider::InitTopOrder(const std::string& sceneName, int order)
{
    TopSceneLayers()[sceneName] = order;
}

int SortingOrderProvider::TopOrder() const
{
    return GetTopOrder(sceneInstance->SceneName());
}

Layer SortingOrderProvider::SortingLayer() const
{
    // The drawable's own layer takes precedence over the stored one, which serves only nodes
    // without a drawable.
    const Drawable* target = Target();
    return LayerOf(target ? target->SortingLayerName() : sortingLayer.value_or(SortingLayers::Names().front()));
}

void SortingOrderProvider::SetSortingLayer(Layer value)
{
    // Has to come before the search: LayerOf gives Unknown for each unmapped name, so find could
    // match such a layer and assign it.
    if (value == Layer::Unknown)
    {
        Logger.Error("couldn't set Sorting layer to Unknown!");
        return;
    }
    const std::vector<std::string>& names = SortingLayers::Names();
    // LayerOf is the projection, so this finds the first name that maps to the wanted layer.
    const auto name = std::ranges::find(names, value, LayerOf);
    if (name == names.end())
    {
        Logger.ErrorFormat("layer '{0}' is not set up among the project's sorting layers!", value);
        return;
    }
    // Records the defaults before the first change, or SetDefaultSortingLayer would restore the
    // new value.
    EnsureInitialized();
    sortingLayer = *name;
    if (Drawable* target = Target())
    {
        target->SetSortingLayerName(*name);
    }
}

int SortingOrderProvider::OrderInLayer() const
{
    const Drawable* target = Target();
    return target ? target->SortingOrder() : sortingOrder.value_or(0);
}

void SortingOrderProvider::SetOrderInLayer(int value)
{
    EnsureInitialized();
    // After EnsureInitialized sortingOrder holds a value, and an unchanged one spares the re-sort
    // below.
    if (value == sortingOrder)
    {
        return;
    }
    sortingOrder = value;
    if (Drawable* target = Target())
    {
        target->SetSortingOrder(value);
    }
    // The cache reads the order back through the polygon's provider, so it can be sorted only
    // after the new value is in place.
    if (polygonsCache)
    {
        polygonsCache->UpdateSorting();
    }

    int* top = sceneInstance ? FindValue(TopSceneLayers(), sceneInstance->SceneName()) : nullptr;
    // The record only grows: from 40, an order of 55 raises it to 55, and a later 10 leaves it
    // there. A scene without an entry is left untracked.
    if (!top || *top >= value)
    {
        return;
    }
    if (value > MaxTopOrder)
    {
        EngineLog.Error("Maximum OrderInLayer has reached!");
        return;
    }
    *top = value;
}

void SortingOrderProvider::SetDefaultSortingLayer()
{
    EnsureInitialized();
    SetSortingLayer(defLayer);
}

void SortingOrderProvider::SetDefaultOrderInLayer()
{
    EnsureInitialized();
    SetOrderInLayer(defOrder);
}

void SortingOrderProvider::SetSceneInstance(SceneBase& scene)
{
    // The polygons are sorted before the scene's root is switched on, and so before OnCreate.
    EnsureInitialized();
    sceneInstance = &scene;
    // Only a node with a Polygon keeps the cache, so order changes on other nodes don't trigger a
    // re-sort.
    if (GetComponent<Polygon>())
    {
        polygonsCache = scene.GetComponent<PolygonsCache>();
    }
}

// For nodes whose components changed after initialisation: a drawable that wasn't there before
// receives the stored layer and order, and the handlers now on the node are pointed at this
// provider.
void SortingOrderProvider::ManualUpdate()
{
    EnsureInitialized();
    if (!isRendererExists)
    {
        ApplyStored();
    }
    for (ISceneOrderHandler* handler : GetNode().GetComponents<ISceneOrderHandler>())
    {
        handler->SetProviderInstance(this);
    }
}

void SortingOrderProvider::OnCreate()
{
    EnsureInitialized();
}

Drawable* SortingOrderProvider::Target() const
{
    // A Renderer is preferred where the node carries other drawables too.
    Drawable* renderer = GetComponent<Renderer>();
    return renderer ? renderer : GetComponent<Drawable>();
}

void SortingOrderProvider::EnsureInitialized()
{
    if (std::exchange(initialized, true))
    {
        return;
    }
    // Stored values reach the drawable first, so the defaults read next reflect them. A stored
    // order of 7 over a drawable at 3 makes the default 7; with none stored it is 3.
    ApplyStored();
    defLayer = SortingLayer();
    defOrder = OrderInLayer();
    sortingOrder = defOrder;
}

void SortingOrderProvider::ApplyStored()
{
    Drawable* target = Target();
    // Remembered so that ManualUpdate can tell whether a drawable has already received the stored
    // values.
    isRendererExists = target != nullptr;
    if (target)
    {
        target->SetSortingLayerName(sortingLayer.value_or(target->SortingLayerName()));
        target->SetSortingOrder(sortingOrder.value_or(target->SortingOrder()));
    }
}
} // namespace OrvelEngine
