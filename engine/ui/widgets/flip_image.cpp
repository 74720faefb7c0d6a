/*
 * Reflects the vertices of a mesh about the centre of the node's rectangle, on the axes that the
 * flip type selects.
 */
#include "engine/ui/widgets/flip_image.h"

#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void FlipImage::Describe(Type<FlipImage>& type)
{
    // Both names write through the setter, so a value set by name marks the vertices dirty too.
    type.Base<UiComponent>()
        .Field("_flipType", &FlipImage::FlipType, &FlipImage::SetFlipType)
        .Property("FlipType", &FlipImage::FlipType, &FlipImage::SetFlipType);
}

void FlipImage::SetFlipType(FlipTypeEnum value)
{
    flipType = value;
    SetVerticesDirty();
}

bool FlipImage::Flips(int axis) const
{
    return flipType == FlipTypeEnum::HorizontalVertical ||
           flipType == (axis == 0 ? FlipTypeEnum::Horizontal : FlipTypeEnum::Vertical);
}

void FlipImage::ModifyMesh(Mesh& mesh)
{
    const Vector2 center = GetRectTransform().LocalRect().Center();
    for (const int axis : {0, 1})
    {
        if (!Flips(axis))
        {
            continue;
        }
        for (Vertex& vertex : mesh.EditVertices())
        {
            // With the centre at 50, a vertex at 10 goes to 90 and one at 50 stays. The axes are
            // independent, so flipping both is two passes.
            vertex.position[axis] = 2 * center[axis] - vertex.position[axis];
        }
    }
}

} // namespace OrvelEngine::UI
