#pragma once

#include "platform/graphics/color32.h"
#include "platform/math/affine.h"
#include "platform/math/rect.h"

namespace Platform
{

class Material;
class Mesh;
class Texture;

/// One mesh to draw. What it points to must stay alive and unchanged until the frame has been drawn.
struct DrawItem
{
    const Mesh* mesh = nullptr;
    Affine transform;                   ///< From the mesh to the world.
    const Texture* texture = nullptr;   ///< Without one, the material's "_MainTex", or white.
    const Material* material = nullptr; ///< Without one, the default material.
    Color32 tint;                       ///< Multiplies the vertex colours: fading needs no new mesh.
};

/// Takes what drawables submit for one camera, from back to front.
class DrawList
{
public:
    virtual ~DrawList() = default;

    /// Empty, transparent and unseen items cost nothing further.
    virtual void Add(const DrawItem& item) = 0;

    /// Until the matching pop, items show only inside this world rectangle and those pushed before it.
    virtual void PushClip(const Rect& worldRect) = 0;
    virtual void PopClip() = 0;

    /// Until the matching pop, items show only where `shape` and the masks pushed before it are at least half opaque
    /// (its tint doesn't count). The shape itself is not shown: add it first for that.
    virtual void PushMask(const DrawItem& shape) = 0;
    virtual void PopMask() = 0;

    /// False when nothing inside the world rectangle could be seen, so that building its mesh can wait.
    virtual bool IsVisible(const Rect& worldRect) const = 0;

    /// How many real pixels of the window one world unit covers.
    virtual float PixelsPerUnit() const = 0;
};

} // namespace Platform
