#include "game/app/types.h"

#include "engine/app/types.h"

namespace Game
{

void RegisterGameTypes()
{
    OrvelEngine::RegisterEngineTypes();
}

} // namespace Game
