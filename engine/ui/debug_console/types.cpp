/*
 * Makes the console and its companion UI classes known to the platform's type system in one call.
 * A new described class of the console needs its own line here too.
 */
#include "engine/ui/debug_console/types.h"

#include "engine/ui/debug_console/debug_console.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void RegisterDebugConsoleTypes()
{
    RegisterType<DebugConsole>();
    RegisterType<DebugConsoleNS::DCInputField>();
    RegisterType<DebugConsoleNS::DCLoader>();
    RegisterType<DebugConsoleNS::DCOptimizedScrollView>();
    RegisterType<DebugConsoleNS::DCWidePosCorrector>();
    RegisterType<DebugConsoleNS::DragHandler>();
    RegisterType<DebugConsoleNS::LogString>();
    RegisterType<DebugConsoleNS::LogStringPopup>();
}

} // namespace OrvelEngine
