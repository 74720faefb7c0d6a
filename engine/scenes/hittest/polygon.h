#pragma once

#include "engine/scenes/hittest/polygon_clipper.h"
#include "engine/scenes/hittest/sorting_order_provider.h"
#include "platform/core/callback.h"

namespace OrvelEngine
{
/// The outline by which touches find a node.
class Polygon final : public Component, public ISceneOrderHandler
{
public:
    static void Describe(Type<Polygon>& type);

    static double CalcArea(const PolygonPaths& paths) { return PolygonClipper::Area(paths); }

    /// Offsets from the node's position, neither rotated nor scaled.
    const PolygonPaths& Paths() const { return polyPaths; }
    void SetPaths(PolygonPaths paths) { polyPaths = std::move(paths); }
    bool Rotated() const { return rotated; }
    /// As authored; that of the paths when the content gives none.
    double Area() const;

protected:
    void OnAttach() override;

private:
    PolygonPaths polyPaths;
    bool rotated = false;
    double area = 0;
};

/// A component that decides when the polygon on its node takes touches.
class IPolygonOwner : public virtual Object
{
public:
    virtual Callback<bool()> GetActivePropertyGetter() = 0;
};
} // namespace OrvelEngine
