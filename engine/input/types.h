/*
 * Declares the one call that registers the input types.
 */
#pragma once

namespace OrvelEngine::InputSystem
{

void RegisterInputTypes();

} // namespace OrvelEngine::InputSystem
