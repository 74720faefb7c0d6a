#pragma once

#include <nlohmann/json.hpp>

namespace Content
{

/// Records the throws that a scene's dice replay. `spec` gives a seed, the number of throws wanted, the dice's spawn
/// points, the half width of each die's lane and the ranges of the start rotation, impulse and torque; candidates
/// are drawn from these and stepped with the game's own dice physics. A throw is kept only if from every spawn point
/// it comes to rest flat on one face (the same from all of them) within "maxTime" seconds and stays in the lane of
/// that spawn point, so that dice thrown side by side never meet. Gives the throws as the game reads them: a list of
/// {"rotation", "torque", "force", "value"}. A spec that cannot give enough throws is an error.
nlohmann::json RecordDiceThrows(const nlohmann::json& spec);

} // namespace Content
