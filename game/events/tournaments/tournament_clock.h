#pragma once

#include "engine/core/time/time_service.h"

#include <memory>

namespace Game::GameEvents
{

/// The clock that tournaments end by: the registered time service, else the run's services' "/time", else the
/// time service of the settings (none answers without one).
std::shared_ptr<OrvelEngine::ITimeService> MakeTournamentClock();

} // namespace Game::GameEvents
