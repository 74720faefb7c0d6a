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

// The timed events' widgets have a namespace of that name too, which must not hide the game's widgets from the
// events' code.
namespace Game::GameEvents::UI
{
using namespace Game::UI;
}
