#include "platform/graphics/render_target.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

/// Enough for a blur chain of two sizes, as while the window is resized.
constexpr std::size_t PoolSize = 6;

std::vector<std::unique_ptr<RenderTarget>>& Pool()
{
    static auto& pool = *new std::vector<std::unique_ptr<RenderTarget>>;
    return pool;
}

} // namespace

/// A stencil buffer of one size, which lives as long as a target of that size uses it.
struct RenderTarget::Stencil
{
    Stencil(int width, int height) : width(width), height(height)
    {
        glGenRenderbuffers(1, &handle);
        glBindRenderbuffer(GL_RENDERBUFFER, handle);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    }
    Stencil(const Stencil&) = delete;
    ~Stencil()
    {
        GlContext::Ensure();
        glDeleteRenderbuffers(1, &handle);
    }

    int width;
    int height;
    unsigned handle = 0;
};

RenderTarget::RenderTarget(int width, int height)
    : area{0, 0, width, height}, texture(std::make_shared<Texture>(width, height))
{
    if (!GlContext::Ensure())
    {
        throw std::runtime_error("A render target needs OpenGL");
    }
    texture->SetName(TextureName);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, TextureStore::MakeDrawable(*texture),
                           0);
    // Every target has one, even one that never masks: a software driver generates the code of a drawing apart for a
    // target without, which the warm-up would not have drawn.
    AttachStencil();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

RenderTarget::~RenderTarget()
{
    // A target may go while a warm-up aside has the GPU, as with the screen that drew into it.
    GlContext::Ensure();
    glDeleteFramebuffers(1, &framebuffer);
}

void RenderTarget::AttachStencil()
{
    // Only the thread that has the GPU uses them.
    static auto& stencils = *new std::vector<std::weak_ptr<Stencil>>;
    std::erase_if(stencils, [](const std::weak_ptr<Stencil>& shared) { return shared.expired(); });
    for (const std::weak_ptr<Stencil>& shared : stencils)
    {
        if (std::shared_ptr<Stencil> candidate = shared.lock();
            candidate->width == Width() && candidate->height == Height())
        {
            stencil = std::move(candidate);
            break;
        }
    }
    if (!stencil)
    {
        stencil = std::make_shared<Stencil>(Width(), Height());
        stencils.push_back(stencil);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil->handle);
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

void RenderTarget::BlitMultiTap(const Texture& source, Material& material, const Taps& taps)
{
    static const ShaderProperty firstPair = "_MultiTap01";
    static const ShaderProperty secondPair = "_MultiTap23";
    const Vector2 texel{1.0f / static_cast<float>(source.Width()), 1.0f / static_cast<float>(source.Height())};
    const auto pair = [&texel](Vector2 a, Vector2 b) {
        return Vector4{a.x * texel.x, a.y * texel.y, b.x * texel.x, b.y * texel.y};
    };
    material.SetVector(firstPair, pair(taps[0], taps[1]));
    material.SetVector(secondPair, pair(taps[2], taps[3]));
    Blit(source, &material);
}

std::unique_ptr<RenderTarget> RenderTarget::GetTemporary(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto& pool = Pool();
    const auto fitting = std::ranges::find_if(pool.rbegin(), pool.rend(), [&](const auto& target) {
        return target->Width() == width && target->Height() == height;
    });
    if (fitting == pool.rend())
    {
        return std::make_unique<RenderTarget>(width, height);
    }
    std::unique_ptr<RenderTarget> target = std::move(*fitting);
    pool.erase(std::next(fitting).base());
    return target;
}

void RenderTarget::ReleaseTemporary(std::unique_ptr<RenderTarget> target)
{
    auto& pool = Pool();
    if (!target)
    {
        return;
    }
    pool.push_back(std::move(target));
    if (pool.size() > PoolSize)
    {
        pool.erase(pool.begin());
    }
}

std::size_t RenderTarget::PooledCount()
{
    return Pool().size();
}

void RenderTarget::EmptyPool()
{
    Pool().clear();
}

void RenderTarget::CopyFrom(const RenderTarget& source, const PixelBox& box)
{
    Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(box.left, box.bottom, box.right, box.top, box.left, box.bottom, box.right, box.top,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::StretchFrom(const RenderTarget& source)
{
    StretchFrom(source, area);
}

void RenderTarget::StretchFrom(const RenderTarget& source, const PixelBox& part)
{
    // A quad through the default material rather than a scaled framebuffer blit, whose code a software driver
    // generates apart the first time, in the middle of a frame. The whole quad, cut to the part, so that each pixel is
    // filtered as in the whole.
    Mesh quad;
    quad.AddQuad({0, 0, static_cast<float>(Width()), static_cast<float>(Height())}, {0, 0, 1, 1});
    const Material& material = *Material::Default();
    const DrawCommand command{.state = {.material = material.StateHash(), .bounds = area, .clip = part},
                              .mesh = &quad,
                              .texture = source.texture.get(),
                              .material = &material,
                              .opaqueTexture = true};
    Painter::Get().PaintOver(*this, part, {&command, 1});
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
