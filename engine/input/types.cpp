/*
 * Makes the input types, the UI events blocker and the panel types known to the platform's type
 * system in one call.
 */
#include "engine/input/types.h"

#include "engine/input/input_manager.h"
#include "engine/input/orvel_input_module.h"
#include "engine/input/ui_input_events_blocker.h"
#include "engine/input/ui_panels_handler.h"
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
    // The interfaces listed here come ahead of the classes that implement them: IInputManager
    // before InputManager, IUIPanelsHandler before UIPanelsHandler.
    RegisterType<IInputManager>();
    RegisterType<InputManager>();
    RegisterType<OrvelInputModule>();
    RegisterType<UI::UiInputEventsBlocker>();
    RegisterType<UIPanels::IUIPanel>();
    RegisterType<UIPanels::IUIPanelsHandler>();
    RegisterType<UIPanels::UIPanelsHandler>();
}

} // namespace OrvelEngine::InputSystem
