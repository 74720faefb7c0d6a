#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/sorting.h"

namespace Platform
{

class Camera;
class DrawList;
class Material;

/// Something that takes one place in the drawing order while it is enabled: a renderer or a canvas. Of two with equal
/// layer and order, the one with the greater world z, and then the one made first, lies behind.
///
/// A setting that changes what it shows marks `ScreenChanges`. In a frame that follows a mark the renderer asks every
/// drawable to submit what it shows, and draws only if that differs from the frame before. Under tests it asks only for
/// a screenshot.
class Drawable : public Sortable
{
public:
    static void Describe(Type<Drawable>& type);

    Drawable();
    ~Drawable() override;

    /// All that exist, enabled or not, in no order.
    static const std::vector<Drawable*>& All();

    /// Whether a camera draws this; by default, when its culling mask has the node's layer. It is asked once more
    /// with no camera for the overlay, which is drawn last and whose world is the screen.
    virtual bool IsDrawnBy(const Camera* camera) const;

    /// Adds what this shows, from back to front. It must not create, destroy or switch nodes.
    virtual void Submit(DrawList& list) = 0;

private:
    std::size_t indexInAll;
};

/// A drawable in the world that draws with one material.
class Renderer : public Drawable
{
public:
    static void Describe(Type<Renderer>& type);

    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) { ScreenChanges::Set(material, std::move(value)); }

private:
    std::shared_ptr<Material> material;
};

} // namespace Platform
