/*
 * Describes an authored touch outline and, on attach, links it to the SortingOrderProvider of its
 * node, which then answers for its order.
 */
#include "engine/scenes/hittest/polygon.h"

#include "platform/types/type.h"

#include <cmath>

namespace OrvelEngine
{
void Polygon::Describe(Type<Polygon>& type)
{
    type.Base<Component>()
        .Base<ISceneOrderHandler>()
        .Field("polyPaths", &Polygon::polyPaths)
        .Field("rotated", &Polygon::rotated)
        .Field("area", &Polygon::area)
        .Property("Rotated", &Polygon::Rotated)
        .Property("Area", &Polygon::Area)
        .StaticMethod("CalcArea", &Polygon::CalcArea);
}

double Polygon::Area() const
{
    // CalcArea is signed, so without abs an outline drawn clockwise would give a negative area.
    return area > 0 ? area : std::abs(CalcArea(polyPaths));
}

void Polygon::OnAttach()
{
    SetProviderInstance(&GetNode().GetOrAddComponent<SortingOrderProvider>());
}
} // namespace OrvelEngine
