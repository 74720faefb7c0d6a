#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

#include <string>

namespace OrvelEngine::Services
{

/// The backend's leaderboards. A game may run without them: use `Container::TryGet`.
class ILeaderboardService : public virtual Object
{
public:
    /// Both keep only the latest value, and send it when they can.
    virtual void SchedulePostScore(const std::string& leaderboardId, double score) = 0;
    virtual void SchedulePostAttributes(const std::string& attributes) = 0;
    /// Changes the name in the player's entries. True when the backend has taken it.
    virtual Routine<bool> UpdatePlayer(std::string playerName) = 0;
};

} // namespace OrvelEngine::Services
