/*
 * Registers the wheel's window, its sector and the sector's rewards panel with the type system.
 */
#include "game/screens/fortune_wheel/types.h"

#include "game/screens/fortune_wheel/fortune_wheel_sector.h"
#include "game/screens/fortune_wheel/win_fortune_wheel.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterFortuneWheelTypes()
{
    RegisterType<UI::FortuneWheel::FortuneWheelSector>();
    RegisterType<UI::FortuneWheel::FortuneWheelRewPanel>();
    RegisterType<WinFortuneWheel>();
}

} // namespace Game::Windows
