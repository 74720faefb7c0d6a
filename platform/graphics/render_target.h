#pragma once

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/pixel_box.h"

namespace Platform
{

class Material;
class Texture;

/// A texture that the GPU draws into. Making one makes the GL context, and throws std::runtime_error without GL.
class RenderTarget
{
public:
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

    /// Copies a box of another target of the same size, pixel for pixel.
    void CopyFrom(const RenderTarget& source, const PixelBox& box);

    Bitmap Read() const;

    /// For the renderer: directs drawing here.
    void Bind();

    /// For the window: copies the picture into a box of its back buffer and blackens the rest.
    void CopyToWindow(const PixelBox& box, const PixelBox& window) const;

private:
    PixelBox area;
    std::shared_ptr<Texture> texture;
    unsigned framebuffer = 0;
    unsigned stencil = 0;
};

} // namespace Platform
