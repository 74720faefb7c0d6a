/*
 * Registers Selectable, the controls built on it and their companion types from one list.
 * TrackControl is not in it: its Constrain is pure virtual, and Slider and Scrollbar name it as
 * their base in Describe.
 */
#include "platform/ui/controls/types.h"

#include "platform/types/type.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"

namespace Platform
{

void RegisterUiControlTypes()
{
    RegisterType<Selectable>();
    RegisterType<Button>();
    RegisterType<Toggle>();
    RegisterType<ToggleGroup>();
    RegisterType<Slider>();
    RegisterType<Scrollbar>();
    RegisterType<ScrollRect>();
    RegisterType<Dropdown>();
    RegisterType<InputField>();
    RegisterType<InputContentType>();
}

} // namespace Platform
