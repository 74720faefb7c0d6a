/*
 * Declares the one call that registers the tutorial's types.
 */
#pragma once

namespace Game::TutorialSystem
{

void RegisterTutorialTypes();

} // namespace Game::TutorialSystem
