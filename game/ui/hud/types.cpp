/*
 * Makes the HUD's classes known to the platform's type system in one call, with a class that
 * others build on listed ahead of them.
 */
#include "game/ui/hud/types.h"

#include "game/ui/hud/bank_button.h"
#include "game/ui/hud/currency_buttons.h"
#include "game/ui/hud/currency_info.h"
#include "game/ui/hud/currency_panel_placing.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "game/ui/hud/energy_info.h"
#include "platform/types/type.h"

namespace Game::UI
{

// The explicit list is what registers these types, so a class added to the headers above needs its
// own line here.
void RegisterGameHudTypes()
{
    RegisterType<ICurrencyUIHandlersManager>();
    RegisterType<CurrencyUIHandlersManager>();
    RegisterType<RewardsAnimRootHelper>();
    RegisterType<CurrencyUIHandlerStub>();
    RegisterType<CurrencyUIHandlerEmpty>();
    RegisterType<EnergyInfo>();
    // Derives from EnergyInfo, registered just before it, and differs in the currency it names.
    RegisterType<EventEnergyInfo>();
    RegisterType<GoldInfo>();
    RegisterType<DiamondsInfo>();
    RegisterType<StarsInfo>();
    RegisterType<SpinsPanel>();
    RegisterType<PlayerLevelText>();
    RegisterType<BankButton>();
    RegisterType<CurrencyButton>();
    RegisterType<CurrencyTextButton>();
    RegisterType<CurrencyPanelPlacing>();
}

} // namespace Game::UI
