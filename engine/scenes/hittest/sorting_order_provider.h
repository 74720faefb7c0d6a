#pragma once

#include "engine/core/scene_utils.h"
#include "engine/scenes/base/component_init_order.h"
#include "platform/objects/component.h"

#include <optional>
#include <string>

namespace Platform
{
class Drawable;
}

namespace OrvelEngine
{
class PolygonsCache;
class SortingOrderProvider;

/// The sorting layers that scenes know, from back to front.
enum class Layer
{
    Unknown = -1,
    Default,
    Main,
    Top,
    UI,
    OverUI,
};

/// A component that has a drawing order. It stores none itself: the provider on its node does.
class ISceneOrderHandler : public virtual Object
{
public:
    static void Describe(Type<ISceneOrderHandler>& type);

    Layer SortingLayer() const;
    void SetSortingLayer(Layer value);
    int OrderInLayer() const;
    void SetOrderInLayer(int value);
    void SetDefaultOrderInLayer();

    void SetProviderInstance(SortingOrderProvider* provider);

protected:
    SortingOrderProvider& OrderProvider() const;

private:
    Ref<SortingOrderProvider> orderProvider;
};

/// The one place for a node's sorting layer and order. It applies them to the node's renderer or canvas, keeps its
/// scene's polygons sorted, and tracks the highest order in use in each scene.
class SortingOrderProvider final : public Component, public IRequireSceneInstance, public ISortingOrderProvider
{
public:
    static void Describe(Type<SortingOrderProvider>& type);

    /// Forgets all top orders. Call it before any scene loads.
    static void Initialize();
    static int GetTopOrder(const std::string& sceneName);
    static void InitTopOrder(const std::string& sceneName, int order);

    Layer SortingLayer() const;
    void SetSortingLayer(Layer value);
    int OrderInLayer() const;
    void SetOrderInLayer(int value);
    /// Back to what the node was created with.
    void SetDefaultSortingLayer();
    void SetDefaultOrderInLayer();
    int TopOrder() const;

    void SetSceneInstance(SceneBase& scene) override;
    /// Call after adding a component to the node: a new renderer takes over the stored layer and order.
    void ManualUpdate() override;

protected:
    void OnCreate() override;

private:
    Drawable* Target() const;
    void EnsureInitialized();
    void ApplyStored();

    /// When the content gives none, the renderer's own layer and order stand.
    std::optional<std::string> sortingLayer;
    std::optional<int> sortingOrder;
    Layer defLayer = Layer::Default;
    int defOrder = 0;
    bool initialized = false;
    bool isRendererExists = false;
    Ref<SceneBase> sceneInstance;
    Ref<PolygonsCache> polygonsCache;
};
} // namespace OrvelEngine
