#include "platform/ui/canvas/masks.h"

#include "platform/math/bounds.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Platform
{

void RectMask::Describe(Type<RectMask>& type)
{
    type.Base<UiComponent>().Field("padding", &RectMask::padding);
}

Rect RectMask::Area() const
{
    const Rect whole = MaskBase::Area();
    return {whole.x + padding.left, whole.y + padding.bottom, std::max(whole.width - padding.Horizontal(), 0.0f),
            std::max(whole.height - padding.Vertical(), 0.0f)};
}

void RectMask::Begin(DrawList& list)
{
    list.PushClip(BoundsOf(GetNode().LocalToWorld(), Area()));
}

void RectMask::End(DrawList& list)
{
    list.PopClip();
}

void Mask::Describe(Type<Mask>& type)
{
    type.Base<UiComponent>().Field("showGraphic", &Mask::showGraphic);
}

int Mask::DepthAt(const Node& node)
{
    int depth = 0;
    for (const Node* above = &node; above; above = above->Parent())
    {
        const auto* mask = above->GetComponent<Mask>();
        if (above != &node && mask && mask->IsActiveAndEnabled())
        {
            ++depth;
        }
        if (const auto* canvas = above->GetComponent<Canvas>(); canvas && canvas->SortsItself())
        {
            break;
        }
    }
    return depth;
}

void Mask::Begin(DrawList& list)
{
    Graphic* shape = GetRectTransform().GetParts().graphic;
    pushed = shape != nullptr;
    if (pushed)
    {
        list.PushMask(shape->MakeDrawItem(1));
    }
}

void Mask::End(DrawList& list)
{
    if (pushed)
    {
        list.PopMask();
    }
}

} // namespace Platform
