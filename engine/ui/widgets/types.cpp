/*
 * Registers the widget types with the platform's type system in a single call.
 */
#include "engine/ui/widgets/types.h"

#include "engine/ui/widgets/button_auto_click.h"
#include "engine/ui/widgets/drag_helper.h"
#include "engine/ui/widgets/event_sound.h"
#include "engine/ui/widgets/flip_image.h"
#include "engine/ui/widgets/layout_groups.h"
#include "engine/ui/widgets/localized_text.h"
#include "engine/ui/widgets/optimized_scroll_view.h"
#include "engine/ui/widgets/orvel_drop_down.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/widgets/orvel_toggle.h"
#include "engine/ui/widgets/polygon_raycast_mask.h"
#include "engine/ui/widgets/single_sprite_loader_helper.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

// A new widget needs its own line here, and a header above that declares it. SpriteStateControl
// has a Describe but no line, being the abstract base that OrvelButton and OrvelToggle share.
void RegisterWidgetTypes()
{
    RegisterType<OrvelImage>();
    RegisterType<SingleSpriteLoaderHelper>();
    RegisterType<FlipImage>();
    // The enum is a type of its own, so registering FlipImage does not stand in for it.
    RegisterType<FlipImage::FlipTypeEnum>();
    RegisterType<OrvelButton>();
    RegisterType<OrvelTextButton>();
    RegisterType<OrvelToggle>();
    RegisterType<OrvelImageResLoader>();
    RegisterType<OptimizedScrollView>();
    RegisterType<OrvelHorizontalLayoutGroup>();
    RegisterType<OrvelVerticalLayoutGroup>();
    RegisterType<AligningLayoutGroup>();
    RegisterType<SpecialHorizontalOrVerticalLayoutGroup>();
    RegisterType<PolygonRaycastMask>();
    RegisterType<DragHelper>();
    RegisterType<LocalizedText>();
    RegisterType<ButtonAutoClick>();
    RegisterType<EventSound>();
    RegisterType<OrvelDropDown>();
}

} // namespace OrvelEngine::UI
