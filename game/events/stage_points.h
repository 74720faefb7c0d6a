#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::MergeGames::MergeEvent1
{

/// Where an amount of event XP stands on the stages.
struct StageProgress
{
    /// The stage being filled; the stage count once every stage is passed.
    int index = 0;
    /// 0 to 1 inside that stage.
    float progress = 0.0f;
    /// Points gathered inside that stage.
    int points = 0;
    /// The stage's size.
    int size = 0;
};

/// The stages of a merge event, in order, each with its own size in points and the loot table that rewards it. The
/// event's script fills it when the event is loaded; the board, the event's main screen and its windows read it.
class StagePoints final : public Object
{
public:
    static void Describe(Type<StagePoints>& type);

    /// Appends a stage of `points` (its size alone, not a running total).
    void Add(int points, const std::string& rewardKey);
    /// The reward key of stage `index`; none past the end.
    std::optional<std::string> operator[](int index) const;
    int Count() const { return static_cast<int>(stages.size()); }
    int TotalXp() const { return totalXp; }
    /// The size of stage `index`; 0 past the end.
    int StageSize(int index) const;
    /// Past the last stage: the stage count, progress 1 and the last stage's size; with no stage at all: index 0,
    /// progress 1 and 0/0.
    StageProgress GetProgress(int xp) const;
    /// How many stages `xp` has passed.
    int StagesReached(int xp) const { return GetProgress(xp).index; }

private:
    struct Stage
    {
        int points = 0;
        std::string rewardKey;
    };

    std::vector<Stage> stages;
    int totalXp = 0;
};

} // namespace Game::MergeGames::MergeEvent1
