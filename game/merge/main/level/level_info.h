#pragma once

#include "game/economy/reward.h"
#include "game/merge/main/level/emitter_model.h"
#include "platform/math/vector.h"

#include <memory>

namespace Game::MergeGames::Common
{
class MergeGameSettingsAbstract;
}

namespace Game::MergeGames::MergeGame
{

/// One level of the main game, read from the table that the script gives for it:
///
///     { Map = "#,,ab1,...", ItemsAtStart = "ab1 ab1", Tasks = "ab3 cd2", Reward = { gold = 20 },
///       Emitters = { { "ab1 ab1 ab2", MinItems, MaxItems, ItemCoolDown } } }
class LevelInfo final : public virtual Object
{
public:
    static constexpr int MaxEmitters = 4;

    /// Null, after error lines, when there is no table or anything in it is wrong.
    static std::shared_ptr<LevelInfo> TryCreate(int level, const Table* table,
                                                const Common::MergeGameSettingsAbstract& settings,
                                                const std::string& rewardSource);
    /// The same, with a reward that does not come from the table.
    static std::shared_ptr<LevelInfo> TryCreate(int level, const Table& table, const Common::ChainsInfoMap& chains,
                                                Vector2Int boardSize, std::shared_ptr<Types::Reward> reward);

    int Number() const { return number; }
    /// An entry for each cell. Laying it replaces the player's items.
    const std::optional<std::vector<std::string>>& Map() const { return map; }
    const BoardItems& ItemsAtStart() const { return itemsAtStart; }
    /// Never empty.
    const BoardItems& Tasks() const { return tasks; }
    /// From one to MaxEmitters, each with something to drop.
    const std::vector<EmitterConfig>& Emitters() const { return emitters; }
    Vector2Int Size() const { return size; }
    const std::shared_ptr<Types::Reward>& LevelCompletingReward() const { return reward; }

private:
    LevelInfo() = default;

    bool ReadTasks(const Table& table, const Common::ChainsInfoMap& chains);
    bool ReadEmitters(const Table& table, const Common::ChainsInfoMap& chains);

    int number = 0;
    std::optional<std::vector<std::string>> map;
    BoardItems itemsAtStart;
    BoardItems tasks;
    std::vector<EmitterConfig> emitters;
    Vector2Int size;
    std::shared_ptr<Types::Reward> reward;
};

} // namespace Game::MergeGames::MergeGame
