#include "platform/ui/layout.h"

#include "platform/types/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <climits>

namespace Platform
{

namespace
{

/// Layouts that keep marking each other are cut off after this many rounds, and go on in the next frame.
constexpr int MaxRoundsPerFrame = 8;

struct DirtyRoot
{
    Ref<RectTransform> rect;
    int depth;
};

std::vector<DirtyRoot> dirtyRoots;
std::vector<DirtyRoot> dueRoots;
const RectTransform* rootInRebuild = nullptr;

bool IsGroup(const RectTransform* rect)
{
    return rect && std::ranges::any_of(rect->GetParts().controllers, &ILayoutController::ControlsChildren);
}

int DepthOf(const Node& node)
{
    return node.Parent() ? DepthOf(*node.Parent()) + 1 : 0;
}

template <class Action>
void ForEachActiveChild(const RectTransform& rect, Action action)
{
    const Node& node = rect.GetNode();
    for (int i = 0; i < node.ChildCount(); ++i)
    {
        if (RectTransform* child = node.Child(i).ActiveSelf() ? RectTransform::Of(&node.Child(i)) : nullptr)
        {
            action(*child);
        }
    }
}

void RunControllers(const RectTransform& rect, int axis, bool ofChildren)
{
    const auto& controllers = rect.GetParts().controllers;
    for (std::size_t i = 0; i < controllers.size(); ++i)
    {
        if (controllers[i]->ControlsChildren() == ofChildren)
        {
            controllers[i]->SetLayout(axis);
        }
    }
}

void Measure(const RectTransform& rect, int axis)
{
    if (IsGroup(&rect))
    {
        ForEachActiveChild(rect, [axis](const RectTransform& child) { Measure(child, axis); });
    }
    const auto& elements = rect.GetParts().elements;
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        elements[i]->CalculateLayoutInput(axis);
    }
    // Fitting here as well lets a group that leaves its children their sizes see the fitted ones.
    RunControllers(rect, axis, false);
}

void Arrange(const RectTransform& rect, int axis)
{
    RunControllers(rect, axis, false);
    RunControllers(rect, axis, true);
    if (IsGroup(&rect))
    {
        ForEachActiveChild(rect, [axis](const RectTransform& child) { Arrange(child, axis); });
    }
}

/// Picks one of the sizes that several elements offer.
struct Vote
{
    void Offer(float offered, int offeredPriority)
    {
        if (offered >= 0 && (offeredPriority > priority || (offeredPriority == priority && offered > size)))
        {
            *this = {offered, offeredPriority};
        }
    }

    float size = 0;
    int priority = INT_MIN;
};

} // namespace

void Layout::Describe(Type<Layout>& type)
{
    type.StaticMethod("MarkDirty", &Layout::MarkDirty).StaticMethod("RebuildNow", &Layout::RebuildNow);
}

void Layout::MarkDirty(RectTransform& rect)
{
    RectTransform* root = &rect;
    while (IsGroup(root->Parent()))
    {
        root = root->Parent();
    }
    if (root->awaitsLayout || root == rootInRebuild || root->parts.controllers.empty())
    {
        return;
    }
    root->awaitsLayout = true;
    dirtyRoots.push_back({root, DepthOf(root->GetNode())});
}

void Layout::RebuildNow(RectTransform& rect)
{
    Rebuild(rect);
    RebuildBelow(rect);
}

void Layout::RebuildBelow(const RectTransform& rect)
{
    ForEachActiveChild(rect, [](RectTransform& child) {
        if (child.awaitsLayout)
        {
            Rebuild(child);
        }
        RebuildBelow(child);
    });
}

void Layout::RebuildDirty()
{
    // A listener of a rectangle that is being laid out may ask for this.
    if (rootInRebuild)
    {
        return;
    }
    for (int i = 0; i < MaxRoundsPerFrame && !dirtyRoots.empty(); ++i)
    {
        std::swap(dueRoots, dirtyRoots);
        std::ranges::sort(dueRoots, {}, &DirtyRoot::depth);
        for (const DirtyRoot& root : dueRoots)
        {
            if (root.rect && root.rect->awaitsLayout)
            {
                Rebuild(*root.rect);
            }
        }
        dueRoots.clear();
    }
}

void Layout::Rebuild(RectTransform& root)
{
    root.awaitsLayout = false;
    const RectTransform* outer = std::exchange(rootInRebuild, &root);
    Guarded([&] {
        for (const int axis : {0, 1})
        {
            Measure(root, axis);
            Arrange(root, axis);
        }
    });
    rootInRebuild = outer;
}

LayoutSizes Layout::SizesOf(const RectTransform& rect, int axis)
{
    Vote min, preferred, flexible;
    for (ILayoutElement* element : rect.GetParts().elements)
    {
        const LayoutSizes sizes = element->GetLayoutSizes(axis);
        min.Offer(sizes.min, element->LayoutPriority());
        preferred.Offer(sizes.preferred, element->LayoutPriority());
        flexible.Offer(sizes.flexible, element->LayoutPriority());
    }
    return {min.size, std::max(min.size, preferred.size), flexible.size};
}

} // namespace Platform
