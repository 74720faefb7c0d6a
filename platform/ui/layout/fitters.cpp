#include "platform/ui/layout/fitters.h"

#include "platform/types/type.h"

namespace Platform
{

void SizeFitter::Describe(Type<SizeFitter>& type)
{
    type.Base<UiComponent>()
        .Field("width", &SizeFitter::WidthFit, &SizeFitter::SetWidthFit)
        .Field("height", &SizeFitter::HeightFit, &SizeFitter::SetHeightFit);
}

void SizeFitter::SetLayout(int axis)
{
    const Fit fit = axis == 0 ? width : height;
    if (fit == Fit::None)
    {
        return;
    }
    const LayoutSizes sizes = Layout::SizesOf(GetRectTransform(), axis);
    GetRectTransform().SetSizeAlong(axis, fit == Fit::Min ? sizes.min : sizes.preferred);
}

void AspectFitter::Describe(Type<AspectFitter>& type)
{
    type.Base<UiComponent>()
        .Field("fit", &AspectFitter::GetFit, &AspectFitter::SetFit)
        .Field("ratio", &AspectFitter::AspectRatio, &AspectFitter::SetAspectRatio);
}

void AspectFitter::SetLayout(int /*axis*/)
{
    if (ratio <= 0)
    {
        return;
    }
    RectTransform& rect = GetRectTransform();
    if (fit == Fit::HeightFromWidth)
    {
        rect.SetSizeAlong(1, rect.Size().x / ratio);
    }
    else if (fit == Fit::WidthFromHeight)
    {
        rect.SetSizeAlong(0, rect.Size().y * ratio);
    }
    else if (const RectTransform* parent = rect.Parent())
    {
        const Vector2 room = parent->Size();
        const float width =
            fit == Fit::InsideParent ? std::min(room.x, room.y * ratio) : std::max(room.x, room.y * ratio);
        // With stretched anchors, a change of the parent changes this rectangle and so brings another layout.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetAnchoredPosition({});
        rect.SetSize({width, width / ratio});
    }
}

} // namespace Platform
