/*
 * Decides whether a command's pixels replace those below, and whether it covers an area so fully
 * that nothing drawn earlier can show there. The second test tries the recorder's opaque box
 * first, then the edges of an opaque, unrotated rectangle.
 */
#include "platform/graphics/render/draw_command.h"

#include <algorithm>

#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"

namespace Platform
{

bool DrawCommand::IsOpaque() const
{
    return state.tint.a == 255 && (opaqueTexture || texture->IsOpaque()) && mesh->IsOpaque() &&
           state.maskAction == MaskAction::None && state.material == Material::Default()->StateHash();
}

bool DrawCommand::Hides(const PixelBox& area) const
{
    if (opaque.Contains(area) && !area.IsEmpty() && state.maskAction == MaskAction::None)
    {
        return true;
    }
    const Affine& transform = state.transform;
    if (!state.bounds.Contains(area) || state.maskDepth > 0 || !mesh->IsRectangle() || transform.xAxis.y != 0 ||
        transform.yAxis.x != 0 || !IsOpaque())
    {
        return false;
    }
    // A pixel is drawn when its centre is covered.
    constexpr float slack = 0.25f;
    const Vector2 a = transform.Apply(mesh->Bounds().Min());
    const Vector2 b = transform.Apply(mesh->Bounds().Max());
    // An edge at 10.25 still covers an area that starts at 10, since the first centre is at 10.5;
    // an edge at 10.3 is refused.
    return std::min(a.x, b.x) <= area.left + slack && std::max(a.x, b.x) >= area.right - slack &&
           std::min(a.y, b.y) <= area.bottom + slack && std::max(a.y, b.y) >= area.top - slack;
}

} // namespace Platform
