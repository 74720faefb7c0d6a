#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/graphics/texture.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace Platform
{

/// A rectangle of a texture, with a pivot, a scale and a nine-slice border. It keeps its texture alive.
class Sprite : public virtual Object
{
public:
    /// `rect` is in pixels from the texture's bottom-left corner, `pivot` a fraction of it, and `border` the left,
    /// bottom, right and top edges in pixels. Throws std::invalid_argument without a texture, for a rectangle that
    /// leaves it and for a scale that is not positive.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1,
           Vector4 border = {0, 0, 0, 0});

    /// The whole texture with its pivot in the middle.
    explicit Sprite(const std::shared_ptr<Texture>& texture, float pixelsPerUnit = 1);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const Rect& TextureRect() const { return rect; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const Vector4& Border() const { return border; }
    bool HasBorder() const;

    /// In units.
    Vector2 Size() const;

    /// In units, with the pivot at the origin.
    Rect Bounds() const;

    /// The texture coordinates of the whole rectangle, and of its part inside the border.
    Rect Uv() const;
    Rect InnerUv() const;

    /// The largest part of Uv() that shows only opaque pixels, as the texture finds it; empty when none does.
    Rect OpaqueUv() const;

private:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector4 border;
    /// Found on first use, again when the texture changes.
    mutable Rect opaqueUv;
    mutable Revision opaqueUvOf = 0;
};

} // namespace Platform
