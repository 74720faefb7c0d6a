/*
 * Registers the area record, the manager's interface and class, the background, the card, the list
 * and both windows with the type system, so that one call covers them.
 */
#include "game/screens/areas/types.h"

#include "game/screens/areas/area_background.h"
#include "game/screens/areas/area_manager.h"
#include "game/screens/areas/win_area_restored.h"
#include "game/screens/areas/win_areas.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterAreaTypes()
{
    using namespace MergeGames::MergeGame;
    RegisterType<Area>();
    RegisterType<IAreaManager>();
    RegisterType<AreaManager>();
    RegisterType<AreaBackground>();
    RegisterType<AreaView>();
    RegisterType<AreasScrollView>();
    RegisterType<Windows::WinAreas>();
    RegisterType<Windows::WinAreaRestored>();
}

} // namespace Game
