#pragma once

#include "platform/core/object.h"

namespace Platform
{

class RectTransform;

/// What a rectangle asks for along one axis. In an element's answer, a negative number means "no opinion".
struct LayoutSizes
{
    float min = 0;
    float preferred = 0;
    /// Its share of the space that is left when all have their preferred size.
    float flexible = 0;
};

/// A UiComponent with a say in the size of its rectangle. Everywhere in layout, axis 0 is horizontal and 1 vertical.
class ILayoutElement : public virtual Object
{
public:
    /// Called before the sizes of that axis are asked for, on children before their parents.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual LayoutSizes GetLayoutSizes(int axis) = 0;
    /// Of several elements on a node the highest priority wins, and among equals the greatest size.
    virtual int LayoutPriority() const { return 0; }
};

/// A UiComponent that sizes its own rectangle or places its children.
class ILayoutController : public virtual Object
{
public:
    /// Called on parents before their children, and on a node for its own rectangle first.
    virtual void SetLayout(int axis) = 0;
    virtual bool ControlsChildren() const = 0;
};

/// Runs layout: all widths are measured and set, and then all heights. Only trees that were marked are rebuilt.
class Layout
{
public:
    static void Describe(Type<Layout>& type);

    /// Queues the outermost layout that the rectangle takes part in.
    static void MarkDirty(RectTransform& rect);
    /// Lays out the rectangle and all layouts below it at once.
    static void RebuildNow(RectTransform& rect);
    /// Rebuilds what is queued; part of every frame.
    static void RebuildDirty();

    /// What the enabled elements of a node ask for together. The preferred size is never below the least one.
    static LayoutSizes SizesOf(const RectTransform& rect, int axis);

private:
    static void Rebuild(RectTransform& root);
    static void RebuildBelow(const RectTransform& rect);
};

} // namespace Platform
