/*
 * Passes the types of the UI to RegisterType, one call for each, from a single function. The text
 * types are not among them and this function does not call RegisterUiTextTypes, which handles
 * those two on its own. A new type of this part of the UI needs its header included above and a
 * line in the list.
 */
#include "platform/ui/types.h"

#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/embedded_renderer.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/canvas/masks.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/events/input_module.h"
#include "platform/ui/events/raycast_barrier.h"
#include "platform/ui/layout.h"

namespace Platform
{

void RegisterUiTypes()
{
    RegisterType<Input>();
    RegisterType<Key>();
    RegisterType<RectTransform>();
    RegisterType<Alignment>();
    RegisterType<Padding>();
    RegisterType<Canvas>();
    RegisterType<CanvasMode>();
    RegisterType<CanvasScaler>();
    RegisterType<CanvasGroup>();
    RegisterType<RectMask>();
    RegisterType<Mask>();
    RegisterType<SoftMask>();
    RegisterType<Image>();
    RegisterType<ImageType>();
    RegisterType<FillMethod>();
    RegisterType<EmbeddedRenderer>();
    RegisterType<Layout>();
    RegisterType<EventSystem>();
    RegisterType<RaycastBarrier>();
    RegisterType<InputModule>();
    RegisterType<PointerEvent>();
}

} // namespace Platform
