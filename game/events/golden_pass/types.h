#pragma once

namespace Game::GameEvents
{

/// The golden pass's info under its event id, and its widgets for the templates.
void RegisterGoldenPassTypes();

} // namespace Game::GameEvents
