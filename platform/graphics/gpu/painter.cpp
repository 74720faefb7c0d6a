#include "platform/graphics/gpu/painter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <GLES3/gl3.h>

#include "platform/graphics/gpu/texture_store.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

// Both in the order of their enumerations.
constexpr std::array<GLenum, 11> BlendFactors{GL_ZERO,
                                              GL_ONE,
                                              GL_DST_COLOR,
                                              GL_SRC_COLOR,
                                              GL_ONE_MINUS_DST_COLOR,
                                              GL_SRC_ALPHA,
                                              GL_ONE_MINUS_SRC_COLOR,
                                              GL_DST_ALPHA,
                                              GL_ONE_MINUS_DST_ALPHA,
                                              GL_SRC_ALPHA_SATURATE,
                                              GL_ONE_MINUS_SRC_ALPHA};
constexpr std::array<GLenum, 9> Comparisons{GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                            GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

/// The entry of a table that a material's property selects.
GLenum Choose(std::span<const GLenum> table, const Material& material, ShaderProperty property, GLenum fallback)
{
    const auto index = static_cast<std::size_t>(material.GetInt(property));
    return material.HasProperty(property) && index < table.size() ? table[index] : fallback;
}

void SetEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

void SetScissor(const PixelBox& box)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.left, box.bottom, box.Width(), box.Height());
}

void SetBlending(const Batch& batch)
{
    static const ShaderProperty sourceFactor = "_SrcFactor";
    static const ShaderProperty destinationFactor = "_DstFactor";
    SetEnabled(GL_BLEND, batch.key.blend);
    glBlendFuncSeparate(Choose(BlendFactors, *batch.material, sourceFactor, GL_ONE),
                        Choose(BlendFactors, *batch.material, destinationFactor, GL_ONE_MINUS_SRC_ALPHA), GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

/// The stencil buffer counts the masks that cover each pixel.
void SetMasking(const Batch& batch)
{
    static const ShaderProperty comparison = "_StencilComp";
    const BatchKey& key = batch.key;
    const bool shows = key.maskAction == MaskAction::None;
    SetEnabled(GL_STENCIL_TEST, key.maskDepth > 0 || !shows);
    glColorMask(shows, shows, shows, shows);
    glStencilFunc(shows ? Choose(Comparisons, *batch.material, comparison, GL_EQUAL) : GL_EQUAL, key.maskDepth, 0xff);
    const GLenum count = key.maskAction == MaskAction::Enter ? GL_INCR : GL_DECR;
    glStencilOp(GL_KEEP, GL_KEEP, shows ? GL_KEEP : count);
}

/// Up to this many texels a pixel, the shaders read the finest level of a texture's mipmaps.
constexpr float FinestLevelReach = 1.9f;

/// The first vertex is at `first`: an offset into the bound buffer, or with no buffer bound, an address in the
/// program's memory.
void DescribeAttributes(std::uintptr_t first)
{
    const auto describe = [first](GLuint location, GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(first + offset));
    };
    describe(0, 2, GL_FLOAT, offsetof(BatchVertex, position));
    describe(1, 2, GL_FLOAT, offsetof(BatchVertex, uv));
    describe(2, 4, GL_UNSIGNED_BYTE, offsetof(BatchVertex, color));
}

} // namespace

void DescribeBatchVertex()
{
    DescribeAttributes(0);
}

Painter& Painter::Get()
{
    static Painter painter;
    return painter;
}

Painter::Painter()
{
    glDisable(GL_DITHER);
    glGenSamplers(2, finestLevel);
    glGenSamplers(2, nearestTexel);
    for (int i = 0; i < 2; ++i)
    {
        const GLint wrap = i == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        for (const auto& [sampler, filter] :
             {std::pair(finestLevel[i], GL_LINEAR), std::pair(nearestTexel[i], GL_NEAREST)})
        {
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
        }
    }
}

void Painter::SampleFinestLevel(const Batch& batch)
{
    // Reading one level is cheaper than choosing between levels for each pixel, the more so on a software renderer.
    const Texture& texture = *batch.texture;
    const int wrap = texture.Wrap() == WrapMode::Repeat ? 1 : 0;
    if (texture.Filter() == FilterMode::Point || batch.texelsPerPixel > FinestLevelReach)
    {
        glBindSampler(0, 0);
        return;
    }
    // A software renderer reads one texel in place of four, and no weights; the pixels stay the same.
    glBindSampler(0, batch.texelsOnPixels ? nearestTexel[wrap] : finestLevel[wrap]);
}

int Painter::Repaint(RenderTarget& target, const PixelBox& area, std::span<const DrawCommand> commands)
{
    const auto hiding = std::find_if(commands.rbegin(), commands.rend(),
                                     [&area](const DrawCommand& command) { return command.Hides(area); });
    if (hiding != commands.rend())
    {
        return PaintOver(target, area, commands.last(hiding - commands.rbegin() + 1));
    }
    target.Bind();
    SetScissor(area);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return PaintOver(target, area, commands);
}

int Painter::PaintOver(RenderTarget& target, const PixelBox& area, std::span<const DrawCommand> commands)
{
    batcher.Build(commands, area, target.Area());
    filledPixels += batcher.FilledPixels();
    const std::span batches = batcher.Batches();
    target.Bind();
    if (std::ranges::any_of(batches, [](const Batch& batch) { return batch.key.variant.cutout; }))
    {
        SetScissor(area);
        glClear(GL_STENCIL_BUFFER_BIT);
    }

    // Each draw call reads its vertices and indices from the batcher's own memory as it is made, through the default
    // vertex array: a buffer filled anew for each repaint would take blocks of the driver's heap every time.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DescribeAttributes(reinterpret_cast<std::uintptr_t>(batcher.Vertices().data()));
    const std::span<const std::uint32_t> indices = batcher.Indices();

    for (const Batch& batch : batches)
    {
        if (UseProgram(*batch.material, batch.key.variant, Vector2(target.Width(), target.Height())))
        {
            glBindTexture(GL_TEXTURE_2D, batch.key.texture);
            SampleFinestLevel(batch);
            SetScissor(batch.key.clip);
            SetBlending(batch);
            SetMasking(batch);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           indices.subspan(batch.firstIndex).data());
        }
    }
    glBindSampler(0, 0);
    glColorMask(true, true, true, true);
    glDisable(GL_SCISSOR_TEST);
    TextureStore::ReleaseOutgrownPages();
    return static_cast<int>(batches.size());
}

} // namespace Platform
