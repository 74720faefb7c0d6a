/*
 * Validates a sprite's rectangle against its texture and converts it from pixels into units and
 * texture coordinates. The checks in the main constructor let the later methods use the texture
 * and divide by the scale without testing them again.
 */
#include "platform/graphics/sprite.h"

#include <stdexcept>

namespace Platform
{
namespace
{

Rect WholeOf(const Texture* texture)
{
    return texture ? Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())} : Rect{};
}

Rect ToUv(const Rect& pixels, const Texture& texture)
{
    const Rect whole = WholeOf(&texture);
    return {pixels.x / whole.width, pixels.y / whole.height, pixels.width / whole.width, pixels.height / whole.height};
}

} // namespace

Sprite::Sprite(std::shared_ptr<Texture> source, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture(std::move(source)), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit), border(border)
{
    if (!texture)
    {
        throw std::invalid_argument("A sprite needs a texture");
    }
    const Rect whole = WholeOf(texture.get());
    // Written as a negated conjunction so that NaN, which fails every comparison, is rejected too.
    if (!(rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.XMax() <= whole.width &&
          rect.YMax() <= whole.height))
    {
        throw std::invalid_argument("The sprite's rectangle lies outside its texture");
    }
    if (!(pixelsPerUnit > 0))
    {
        throw std::invalid_argument("A sprite's pixels per unit must be positive");
    }
}

// Without a texture WholeOf gives an empty rectangle instead of dereferencing null, and the main
// constructor then throws.
Sprite::Sprite(const std::shared_ptr<Texture>& texture, float pixelsPerUnit)
    : Sprite(texture, WholeOf(texture.get()), {0.5f, 0.5f}, pixelsPerUnit)
{
}

bool Sprite::HasBorder() const
{
    return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
}

Vector2 Sprite::Size() const
{
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Rect Sprite::Bounds() const
{
    const Vector2 size = Size();
    // A size of 2 by 4 with the pivot at (0.5, 0) gives a rectangle from (-1, 0) to (1, 4).
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::Uv() const
{
    return ToUv(rect, *texture);
}

Rect Sprite::InnerUv() const
{
    // The border's x and y are the left and bottom edges; z and w are the right and top.
    return ToUv(
        {rect.x + border.x, rect.y + border.y, rect.width - border.x - border.z, rect.height - border.y - border.w},
        *texture);
}

Rect Sprite::OpaqueUv() const
{
    // The cached result depends on the texture's revision alone, because the sprite's rectangle
    // has no setter.
    if (opaqueUvOf != texture->CurrentRevision())
    {
        opaqueUvOf = texture->CurrentRevision();
        opaqueUv = texture->OpaqueRectWithin(Uv());
    }
    return opaqueUv;
}

} // namespace Platform
