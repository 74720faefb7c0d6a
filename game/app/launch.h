#pragma once

namespace Game
{

/// Starts the game on a platform that is set up: registers all types and has the next frame load the first scene.
void Launch();

} // namespace Game
