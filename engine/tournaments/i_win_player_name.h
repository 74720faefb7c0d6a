#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine::GameOn::Tournaments
{

/// The game's window that asks for the player's name.
class IWinPlayerName : public virtual Object
{
public:
    /// False stores the name without telling the leaderboard, for a caller that will send it itself.
    virtual void SetMakeChangeNameRequestsFlag(bool value) = 0;
};

} // namespace OrvelEngine::GameOn::Tournaments
