#include "platform/ui/layout/layout_element.h"

#include "platform/types/type.h"

namespace Platform
{

void LayoutElement::Describe(Type<LayoutElement>& type)
{
    type.Base<UiComponent>()
        .Field("ignore", &LayoutElement::IgnoresLayout, &LayoutElement::SetIgnoresLayout)
        .Field("min", &LayoutElement::MinSize, &LayoutElement::SetMinSize)
        .Field("preferred", &LayoutElement::PreferredSize, &LayoutElement::SetPreferredSize)
        .Field("flexible", &LayoutElement::FlexibleSize, &LayoutElement::SetFlexibleSize);
}

} // namespace Platform
