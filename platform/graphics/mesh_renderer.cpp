/*
 * Adds one entry for the component to the draw list, holding plain pointers to the mesh and
 * material that don't extend their lives.
 */
#include "platform/graphics/mesh_renderer.h"

#include "platform/graphics/draw_list.h"
#include "platform/types/type.h"

namespace Platform
{

void MeshRenderer::Describe(Type<MeshRenderer>& type)
{
    type.Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

void MeshRenderer::Submit(DrawList& list)
{
    if (GetMaterial())
    {
        list.Add({.mesh = mesh.get(), .transform = GetNode().LocalToWorld(), .material = GetMaterial().get()});
    }
}

} // namespace Platform
