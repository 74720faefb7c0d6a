#pragma once

#include "game/merge/common/model/base_resource_manager.h"

namespace Game::MergeGames::MergeGame
{

/// The sprites of the main game: its items and blockers, and the icons that its emitters show.
class IMergeGameResourceManager : public virtual Common::IMergeGameBaseResourceManager
{
public:
    static void Describe(Type<IMergeGameResourceManager>& type);

    /// Null when the chain has no emitter icon.
    virtual Common::SpriteResource GetEmitterIconResource(const std::string& chainName) = 0;
};

} // namespace Game::MergeGames::MergeGame
