/*
 * Keeps scene-space copies of the polygons below a node, found by node id and listed by sorting
 * order. OrderedInit builds one PolygonData per accepted outline, and CachePolygon turns its
 * node-relative paths into scene coordinates. The map owns the entries, while the sorted list only
 * points to them. The copies don't follow a moving node by themselves: UpdatePolygon has to be
 * called for paths and bounds to catch up.
 */
#include "engine/scenes/hittest/polygons_cache.h"

#include "engine/core/logger.h"
#include "engine/scenes/manager/selection_sort.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

#include <cmath>

namespace OrvelEngine
{
void PolygonData::Describe(Type<PolygonData>& type)
{
    type.Property("Id", &PolygonData::Id)
        .Property("Name", &PolygonData::Name)
        .Property("Polygon", &PolygonData::Polygon)
        .Property("Paths", &PolygonData::Paths)
        .Property("Rect", &PolygonData::Rect)
        .Property("Area", &PolygonData::Area)
        .Property("Active", &PolygonData::Active, &PolygonData::SetActive);
}

// Id, name and area are taken once, here; Update refreshes only the paths and the bounds.
PolygonData::PolygonData(OrvelEngine::Polygon& polygon)
    : id(polygon.GetNode().Id()), name(polygon.Name()), polygon(&polygon), area(polygon.Area())
{
    if (auto* owner = polygon.GetComponent<IPolygonOwner>())
    {
        ownerActive = owner->GetActivePropertyGetter();
    }
    Update(0);
}

bool PolygonData::Active() const
{
    // An owner's getter has the last word, even over an inactive node. Without an owner, a null
    // polygon counts as inactive.
    return ownerActive ? ownerActive() : polygon && polygon->GetNode().ActiveInHierarchy();
}

void PolygonData::SetActive(bool value)
{
    if (ownerActive)
    {
        EngineLog.ErrorFormat(
            "IPolygonData: Attempt to modify 'Active' property of the '{0}' polygon with specified owner", name);
        return;
    }
    polygon->GetNode().SetActive(value);
}

void PolygonData::Update(float angle)
{
    rect = PolygonsCache::CachePolygon(polygon->Paths(), polygon->GetNode().Position().XY(), angle, paths);
}

void PolygonsCache::Describe(Type<PolygonsCache>& type)
{
    type.Base<Component>()
        .Property("SortedList", &PolygonsCache::SortedList)
        .Method("ContainsKey", &PolygonsCache::ContainsKey)
        .Method("TryGetValue", &PolygonsCache::TryGetValue)
        .Method("UpdateSorting", &PolygonsCache::UpdateSorting)
        .Method("UpdatePolygon", &PolygonsCache::UpdatePolygon);
}

// Turns each point about the outline's origin, then shifts it. At 30 degrees and position (100,
// 50.5), the point (10, 0) lands on (108.66, 55.5) and is stored as (108, 55): the casts truncate
// toward zero and don't round.
Rect PolygonsCache::CachePolygon(const PolygonPaths& source, Vector2 position, float angle, PolygonPaths& destination)
{
    const double radians = angle * RadiansPerDegree;
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);

    std::optional<Rect> bounds;
    destination = source;
    for (PolygonPath& path : destination)
    {
        for (Vector2Int& point : path)
        {
            if (angle == 0)
            {
                point = {static_cast<int>(position.x + static_cast<float>(point.x)),
                         static_cast<int>(position.y + static_cast<float>(point.y))};
            }
            else
            {
                point = {static_cast<int>(point.x * cosine - point.y * sine + position.x),
                         static_cast<int>(point.x * sine + point.y * cosine + position.y)};
            }
            const Rect dot{static_cast<float>(point.x), static_cast<float>(point.y), 0, 0};
            // Starting from the first point keeps the bounds free of anything outside the outline.
            // With no points at all, the result is a default Rect.
            bounds = bounds ? bounds->Union(dot) : dot;
        }
    }
    return bounds.value_or(Rect{});
}

void PolygonsCache::OrderedInit()
{
    // The list is cleared before the map, since its pointers dangle once the map destroys the
    // entries.
    sortedList.clear();
    polygonsById.clear();
    for (Polygon* polygon : GetNode().GetComponentsInChildren<Polygon>())
    {
        const int nodeId = polygon->GetNode().Id();
        // The map holds one entry per node id, so a second outline on the same node is skipped, as
        // are empty ones.
        if (!polygon->Paths().empty() && !ContainsKey(nodeId))
        {
            sortedList.push_back((polygonsById[nodeId] = std::make_unique<PolygonData>(*polygon)).get());
        }
    }
    UpdateSorting();
}

PolygonData* PolygonsCache::TryGetValue(int id) const
{
    const auto found = polygonsById.find(id);
    return found == polygonsById.end() ? nullptr : found->second.get();
}

PolygonData& PolygonsCache::Get(int id) const
{
    PolygonData* found = TryGetValue(id);
    if (!found)
    {
        throw std::out_of_range(Format("PolygonsCache: there is no polygon with id {0}!", id));
    }
    return *found;
}

void PolygonsCache::UpdateSorting()
{
    // Entries with a null polygon have to go before the sort, whose key dereferences it. They
    // leave only the list; the map keeps them.
    std::erase_if(sortedList, [](const PolygonData* data) { return !data->Polygon(); });
    SelectionSortByOrder(sortedList, [](const PolygonData* data) { return data->Polygon()->OrderInLayer(); });
}

void PolygonsCache::UpdatePolygon(int id, float angle)
{
    // An unknown id is merely logged here, whereas Get throws for it.
    if (PolygonData* data = TryGetValue(id))
    {
        data->Update(angle);
    }
    else
    {
        EngineLog.ErrorFormat("PolygonsCache: there is no polygon with id {0}!", id);
    }
}
} // namespace OrvelEngine
