#include "platform/graphics/render_target.h"

#include <stdexcept>

#include <GLES3/gl3.h>

#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"

namespace Platform
{

RenderTarget::RenderTarget(int width, int height)
    : area{0, 0, width, height}, texture(std::make_shared<Texture>(width, height))
{
    if (!GlContext::Ensure())
    {
        throw std::runtime_error("A render target needs OpenGL");
    }
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureStore::MakeDrawable(*texture),
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

RenderTarget::~RenderTarget()
{
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
}

void RenderTarget::Blit(const Texture& source, const Material* material)
{
    Mesh quad;
    quad.AddQuad({0, 0, static_cast<float>(Width()), static_cast<float>(Height())}, {0, 0, 1, 1});
    material = material ? material : Material::Default().get();
    const DrawCommand command{.state = {.material = material->StateHash(), .bounds = area, .clip = area},
                              .mesh = &quad,
                              .texture = &source,
                              .material = material};
    Painter::Get().Repaint(*this, area, {&command, 1});
}

void RenderTarget::CopyFrom(const RenderTarget& source, const PixelBox& box)
{
    Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(box.left, box.bottom, box.right, box.top, box.left, box.bottom, box.right, box.top,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Bitmap RenderTarget::Read() const
{
    Bitmap bitmap(Width(), Height());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

void RenderTarget::Bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, Width(), Height());
    TextureStore::Touch(*texture);
}

void RenderTarget::CopyToWindow(const PixelBox& box, const PixelBox& window) const
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (box != window)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, Width(), Height(), box.left, box.bottom, box.right, box.top, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

} // namespace Platform
