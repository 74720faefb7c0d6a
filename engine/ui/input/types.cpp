/*
 * Registers the types that input handling is built from in one call: event data, the input
 * managers, the input module, the events blocker and the panel handling. An interface is listed
 * ahead of the class that implements it.
 */
#include "engine/ui/input/types.h"

#include "engine/ui/input/input_manager.h"
#include "engine/ui/input/orvel_input_module.h"
#include "engine/ui/input/ui_input_events_blocker.h"
#include "engine/ui/input/ui_panels_handler.h"
#include "platform/types/type.h"

namespace OrvelEngine::InputSystem
{

void RegisterInputTypes()
{
    RegisterType<InputManagerEvent>();
    RegisterType<DragEventData>();
    RegisterType<PinchEventData>();
    RegisterType<InputManagerEvents>();
    RegisterType<CurrentInputEvent>();
    RegisterType<IInputManager>();
    RegisterType<InputManager>();
    RegisterType<OrvelInputModule>();
    RegisterType<UI::UiInputEventsBlocker>();
    RegisterType<UIPanels::IUIPanel>();
    RegisterType<UIPanels::IUIPanelsHandler>();
    RegisterType<UIPanels::UIPanelsHandler>();
}

} // namespace OrvelEngine::InputSystem
