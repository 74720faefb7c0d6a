#pragma once

#include "engine/scenes/hittest/polygon.h"
#include "platform/math/rect.h"

#include <map>
#include <memory>
#include <vector>

namespace OrvelEngine
{
/// One polygon in scene coordinates.
class PolygonData final : public virtual Object
{
public:
    static void Describe(Type<PolygonData>& type);

    explicit PolygonData(OrvelEngine::Polygon& polygon);

    /// The id of the polygon's node.
    int Id() const { return id; }
    const std::string& Name() const { return name; }
    OrvelEngine::Polygon* Polygon() const { return polygon; }
    const PolygonPaths& Paths() const { return paths; }
    Platform::Rect Rect() const { return rect; }
    double Area() const { return area; }

    /// Whether it takes touches: as its owner says, else whether its node is active.
    bool Active() const;
    void SetActive(bool value);

    /// Recomputes the paths from the node's position.
    void Update(float angle);

private:
    int id;
    std::string name;
    Ref<OrvelEngine::Polygon> polygon;
    PolygonPaths paths;
    Platform::Rect rect;
    double area;
    Callback<bool()> ownerActive;
};

/// On a scene's root: the polygons that were active when the scene was initialised.
class PolygonsCache final : public Component, public IComponentInitOrder
{
public:
    static void Describe(Type<PolygonsCache>& type);

    /// Writes `source`, turned by `angle` degrees and moved to `position`, into `destination`. Gives the bounds.
    static Rect CachePolygon(const PolygonPaths& source, Vector2 position, float angle, PolygonPaths& destination);

    InitOrderList Order() const override { return InitOrderList::SceneCommonComponents; }
    void OrderedInit() override;

    /// Ascending by order in layer, so the last is on top.
    const std::vector<PolygonData*>& SortedList() const { return sortedList; }
    bool ContainsKey(int id) const { return polygonsById.contains(id); }
    PolygonData* TryGetValue(int id) const;
    /// Throws std::out_of_range for an unknown id.
    PolygonData& Get(int id) const;

    void UpdateSorting();
    void UpdatePolygon(int id, float angle);

private:
    std::map<int, std::unique_ptr<PolygonData>> polygonsById;
    std::vector<PolygonData*> sortedList;
};
} // namespace OrvelEngine
