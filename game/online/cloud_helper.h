#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

namespace Game::Helpers
{

/// Keeps a copy of the player's progress on the game's backend. A game may run without it: use `Container::TryGet`.
class ICloudHelper : public virtual Object
{
public:
    /// True when the progress has been stored.
    virtual Routine<bool> UploadProgress() = 0;
};

} // namespace Game::Helpers
