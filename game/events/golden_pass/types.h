#pragma once

namespace Game::GameEvents
{

class GameEventInfoRegistry;

/// The golden pass's info under its event id.
void RegisterGoldenPassInfo(GameEventInfoRegistry& registry);
/// Its info and widgets for the templates.
void RegisterGoldenPassTypes();

} // namespace Game::GameEvents
