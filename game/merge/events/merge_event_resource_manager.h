#pragma once

#include "game/merge/common/model/base_resource_manager.h"

namespace Game::MergeGames::MergeEvent1
{

/// The sprites of a merge event's board: its items and blockers.
class IMergeEventResourceManager : public virtual Common::IMergeGameBaseResourceManager
{
public:
    static void Describe(Type<IMergeEventResourceManager>& type);
};

/// The sprites of one merge event, as the "_resources.lua" of its script folder names them. One lives as long as the
/// event's runtime.
class MergeEventResourceManager final : public Common::MergeGameBaseResourceManager, public IMergeEventResourceManager
{
public:
    static constexpr const char* ResourcesScript = "_resources.lua";

    static void Describe(Type<MergeEventResourceManager>& type);

    /// Needs the event board storage in the container.
    explicit MergeEventResourceManager(const std::string& scriptsFolder);

private:
    std::string CreateBlockerResKey(int boxNumber) const override;
    std::string CreateBlockerLevelResKey(int level, std::string_view numberStyle) const override;
};

} // namespace Game::MergeGames::MergeEvent1
