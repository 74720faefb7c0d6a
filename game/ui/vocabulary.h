#pragma once

#include "engine/core/vocabulary.h"

// In game code `UI::` means the game's namespace, so that one also offers the engine's widgets.

namespace OrvelEngine::UI
{
}

namespace Game::UI
{
using namespace OrvelEngine::UI;
}
