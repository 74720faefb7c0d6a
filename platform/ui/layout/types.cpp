/*
 * Makes the layout components that nodes can carry known to the type system; the shared bases of
 * the groups get no registration of their own here.
 */
#include "platform/ui/layout/types.h"

#include "platform/types/type.h"
#include "platform/ui/layout/fitters.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/layout/layout_group.h"

namespace Platform
{

void RegisterUiLayoutTypes()
{
    RegisterType<LayoutElement>();
    RegisterType<SizeFitter>();
    RegisterType<AspectFitter>();
    RegisterType<HorizontalLayoutGroup>();
    RegisterType<VerticalLayoutGroup>();
    RegisterType<GridLayoutGroup>();
}

} // namespace Platform
