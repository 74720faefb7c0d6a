#pragma once

#include "game/merge/common/storage/merge_rows.h"
#include "game/merge/main/level/emitter_model.h"
#include "platform/json/json_mapper.h"

namespace Game::MergeGames::MergeGame
{

/// The saved main game. Only a part of it is JSON; the board and the tasks are rows of their own.
struct PlayerProgress
{
    static constexpr int CurrentVersion = 2;
    /// A save of this version is ignored.
    static constexpr int ObsoleteVersion = 1;

    void MapJson(JsonMapper& json)
    {
        json.Member("__v", Version).Member("emitters", Emiiters).Member("init_level_flag", InitLevelFlag);
    }

    int Version = 0;
    Common::BoardRows Board;
    /// The open tasks.
    std::vector<Common::MergeGameItem> Tasks;
    /// In the level's order.
    std::vector<EmitterModel> Emiiters;
    /// The last level played is complete and paid for, and the next one is not built yet.
    bool InitLevelFlag = false;
};

} // namespace Game::MergeGames::MergeGame
