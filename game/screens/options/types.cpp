/*
 * Registers the options, player name and rating windows with the platform's type system in a
 * single call.
 */
#include "game/screens/options/types.h"

#include "game/screens/options/win_options.h"
#include "game/screens/options/win_player_name.h"
#include "game/screens/options/win_rate_us.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterOptionsWindowTypes()
{
    RegisterType<WinOptions>();
    RegisterType<WinPlayerName>();
    RegisterType<WinRateUs>();
}

} // namespace Game::Windows
