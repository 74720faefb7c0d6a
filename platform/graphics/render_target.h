#pragma once

#include <array>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixel_box.h"
#include "platform/math/vector.h"

namespace Platform
{

class Material;
class Texture;

/// A texture that the GPU draws into. Making one makes the GL context, and throws std::runtime_error without GL.
class RenderTarget
{
public:
    /// Four offsets, in texels of the source, for BlitMultiTap.
    using Taps = std::array<Vector2, 4>;

    /// The name of every target's texture, by which the memory figures tell them from the rest.
    static constexpr const char* TextureName = "render target";

    RenderTarget(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    int Width() const { return area.Width(); }
    int Height() const { return area.Height(); }
    const PixelBox& Area() const { return area; }

    /// Replaces the picture with `source`, stretched to fit and drawn through the material over black.
    void Blit(const Texture& source, const Material* material = nullptr);

    /// Replaces the picture with `source` stretched to fit, drawn once through `material`, which averages its four
    /// samples. The offsets reach it in the source's UV units: taps 0 and 1 as the vector "_MultiTap01" (x0, y0, x1,
    /// y1), taps 2 and 3 as "_MultiTap23".
    void BlitMultiTap(const Texture& source, Material& material, const Taps& taps);

    /// A target of that size from the pool of temporary ones, or a new one; its picture is whatever it was left with.
    /// Sides below 1 are taken as 1. Give it back with ReleaseTemporary as soon as it has been read.
    static std::unique_ptr<RenderTarget> GetTemporary(int width, int height);
    /// The pool keeps the last few, and drops the least recently returned first.
    static void ReleaseTemporary(std::unique_ptr<RenderTarget> target);
    /// How many wait in the pool.
    static std::size_t PooledCount();
    /// Lets go of every target that waits in the pool, as a picture at rest does: the next one asked for is made
    /// anew.
    static void EmptyPool();

    /// Copies a box of another target of the same size, pixel for pixel.
    void CopyFrom(const RenderTarget& source, const PixelBox& box);

    /// Replaces the picture with another target's, stretched to fit and filtered linearly, without blending. Cheaper
    /// than Blit where the source is opaque. Given a part, it replaces only that part, with the same pixels as the
    /// whole stretch.
    void StretchFrom(const RenderTarget& source);
    void StretchFrom(const RenderTarget& source, const PixelBox& part);

    Bitmap Read() const;

    /// For the renderer: directs drawing here.
    void Bind();

    /// For the window: copies the picture into a box of its back buffer and blackens the rest.
    void CopyToWindow(const PixelBox& box, const PixelBox& window) const;

private:
    struct Stencil;

    /// Attaches the stencil buffer that masks are counted in. It is shared by every target of the size, as nothing is
    /// kept in it between paints: a paint that masks clears the part of it that it paints first.
    void AttachStencil();

    PixelBox area;
    std::shared_ptr<Texture> texture;
    unsigned framebuffer = 0;
    std::shared_ptr<Stencil> stencil;
};

} // namespace Platform
