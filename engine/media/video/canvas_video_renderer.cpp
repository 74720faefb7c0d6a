/*
 * Draws a canvas graphic through functions set from outside; without them it skips the rebuild and
 * the mesh, and shows white.
 */
#include "engine/media/video/canvas_video_renderer.h"

#include "platform/graphics/texture.h"
#include "platform/types/type.h"

namespace OrvelEngine::Video
{

void CanvasVideoRenderer::Describe(Type<CanvasVideoRenderer>& type)
{
    type.Base<Graphic>();
}

void CanvasVideoRenderer::SetVerticesDirty()
{
    if (rebuild && rebuild())
    {
        Graphic::SetVerticesDirty();
    }
}

const Texture* CanvasVideoRenderer::MainTexture() const
{
    // Asked anew at each call, which may free the texture behind an earlier pointer.
    shown = texture ? texture() : nullptr;
    return shown ? shown.get() : Texture::White().get();
}

void CanvasVideoRenderer::PopulateMesh(Mesh& target)
{
    if (populateMesh)
    {
        populateMesh(target);
    }
}

} // namespace OrvelEngine::Video
