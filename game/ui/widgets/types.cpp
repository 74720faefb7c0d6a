/*
 * Enters the game's widget types into the type system, one call per type; the nested Weight has
 * its own call beside the class that holds it, as each has its own Describe.
 */
#include "game/ui/widgets/types.h"

#include "game/ui/widgets/facebook_picture_ui.h"
#include "game/ui/widgets/image_spinner.h"
#include "game/ui/widgets/option_slider.h"
#include "game/ui/widgets/orvel_button_scale_animation.h"
#include "game/ui/widgets/progress_horizontal_layout_group.h"
#include "platform/types/type.h"

namespace Game::UI
{

void RegisterGameWidgetTypes()
{
    RegisterType<FacebookPictureUi>();
    RegisterType<ImageSpinner>();
    RegisterType<OptionSlider>();
    RegisterType<OrvelButtonScaleAnimation>();
    RegisterType<ProgressHorizontalLayoutGroup>();
    RegisterType<ProgressHorizontalLayoutGroup::Weight>();
}

} // namespace Game::UI
