/*
 * Draws a renderer of the same node as part of a canvas. OnEnable finds the renderer and disables
 * it; Submit then calls it directly with a wrapping list, which tints each item added and forwards
 * clips, masks and queries unchanged.
 */
#include "platform/ui/canvas/embedded_renderer.h"

#include "platform/graphics/drawable.h"
#include "platform/types/type.h"

namespace Platform
{

namespace
{

/// Passes everything on to another list, tinted.
class TintedList final : public DrawList
{
public:
    TintedList(DrawList& target, Color32 tint) : target(target), tint(tint) {}

    void Add(const DrawItem& item) override
    {
        DrawItem tinted = item;
        // Multiplied into the item's own tint, so the renderer's colours are kept under the fade.
        tinted.tint = item.tint * tint;
        target.Add(tinted);
    }

    void PushClip(const Rect& worldRect) override { target.PushClip(worldRect); }
    void PopClip() override { target.PopClip(); }
    void PushMask(const DrawItem& shape) override { target.PushMask(shape); }
    void PopMask() override { target.PopMask(); }
    bool IsVisible(const Rect& worldRect) const override { return target.IsVisible(worldRect); }
    float PixelsPerUnit() const override { return target.PixelsPerUnit(); }

private:
    DrawList& target;
    Color32 tint;
};

} // namespace

void EmbeddedRenderer::Describe(Type<EmbeddedRenderer>& type)
{
    type.Base<Graphic>();
}

void EmbeddedRenderer::Submit(DrawList& list, float alpha)
{
    if (!renderer)
    {
        return;
    }
    // Only the tint of the draw item is used: the graphic's colour, render colour and alpha
    // combined. The wrapper refers to the list and lives just for this call.
    TintedList tinted(list, MakeDrawItem(alpha).tint);
    renderer->Submit(tinted);
}

void EmbeddedRenderer::OnEnable()
{
    Graphic::OnEnable();
    renderer = GetComponent<Renderer>();
    if (renderer)
    {
        renderer->SetEnabled(false);
    }
}

} // namespace Platform
