#include "game/app/types.h"

#include "engine/app/types.h"
#include "game/data/types.h"
#include "game/scenes/types.h"
#include "game/ui/dialogs/types.h"
#include "game/ui/resource_tasks/types.h"
#include "game/ui/widgets/types.h"

namespace Game
{

void RegisterGameTypes()
{
    OrvelEngine::RegisterEngineTypes();
    RegisterDataTypes();
    UI::RegisterGameWidgetTypes();
    Windows::RegisterDialogTypes();
    RegisterGameScenesTypes();
    Helpers::RegisterResourceTaskTypes();
}

} // namespace Game
