/*
 * Declares the single entry point for registering the tournament types.
 */
#pragma once

namespace OrvelEngine::GameOn
{
void RegisterTournamentsTypes();
}
