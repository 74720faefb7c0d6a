#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/screen_changes.h"
#include "platform/objects/component.h"

namespace Platform
{

template <typename T>
class Type;

/// The sorting layers, from back to front: "Default", "SceneMain", "SceneTop", "UI" and "OverUI". A layer's id is its
/// place in that list.
class SortingLayers
{
public:
    static const std::vector<std::string>& Names();

    /// 0, the default layer, for an unknown name.
    static int IdOf(std::string_view name);
};

/// A component with a place in the drawing order: first by sorting layer, then by order in the layer.
class Sortable : public Component
{
public:
    static void Describe(Type<Sortable>& type);

    const std::string& SortingLayerName() const { return SortingLayers::Names()[sortingLayer]; }
    void SetSortingLayerName(const std::string& name) { ScreenChanges::Set(sortingLayer, SortingLayers::IdOf(name)); }
    int SortingLayerId() const { return sortingLayer; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { ScreenChanges::Set(sortingOrder, order); }

private:
    int sortingLayer = 0;
    int sortingOrder = 0;
};

/// Makes the renderers on and below its node draw together, at the group's own layer and order.
class SortingGroup : public Sortable
{
public:
    static void Describe(Type<SortingGroup>& type);

    SortingGroup();
    ~SortingGroup() override;

    /// Lets the renderer skip looking for groups.
    static bool AnyExists();
};

} // namespace Platform
