#include "game/app/types.h"

#include "engine/app/types.h"
#include "game/data/types.h"

namespace Game
{

void RegisterGameTypes()
{
    OrvelEngine::RegisterEngineTypes();
    RegisterDataTypes();
}

} // namespace Game
