#pragma once

#include "platform/ui/alignment.h"
#include "platform/ui/canvas/graphic.h"

namespace Platform
{

/// Cuts what is drawn below its node. Pointers hit nothing there outside the node's rectangle.
class MaskBase : public UiComponent
{
public:
    /// The part of the node's space that can be seen and hit.
    virtual Rect Area() const { return GetRectTransform().LocalRect(); }

    virtual void Begin(DrawList& list) = 0;
    virtual void End(DrawList& list) = 0;

    /// Whether the node's own graphic is drawn.
    virtual bool ShowsGraphic() const { return true; }
};

/// Clips to the node's rectangle. It is the cheap mask, but it does not turn with the node.
class RectMask final : public MaskBase
{
public:
    static void Describe(Type<RectMask>& type);

    Rect Area() const override;
    void Begin(DrawList& list) override;
    void End(DrawList& list) override;

private:
    Padding padding;
};

/// Cuts to the shape of the node's graphic.
class Mask : public MaskBase
{
public:
    static void Describe(Type<Mask>& type);

    /// How many enabled shape masks lie between a node and the canvas that sorts it.
    static int DepthAt(const Node& node);

    bool ShowsGraphic() const override { return showGraphic; }
    void SetShowsGraphic(bool value) { showGraphic = value; }

    void Begin(DrawList& list) override;
    void End(DrawList& list) override;

private:
    bool showGraphic = false;
    bool pushed = false;
};

} // namespace Platform
