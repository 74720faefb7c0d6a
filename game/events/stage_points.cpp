/*
 * Keeps a merge event's stages in order and turns an XP total into a place on them. `Add` appends
 * stages and keeps their sum, the lookups answer by index, and `GetProgress` walks the list from
 * the start on every call.
 */
#include "game/events/stage_points.h"

#include "platform/types/type.h"

namespace Game::MergeGames::MergeEvent1
{

void StagePoints::Add(int points, const std::string& rewardKey)
{
    stages.push_back({points, rewardKey});
    totalXp += points;
}

std::optional<std::string> StagePoints::operator[](int index) const
{
    // A negative index is answered like one past the end, so callers may probe without checking
    // `Count`.
    if (index < 0 || index >= Count())
    {
        return std::nullopt;
    }
    return stages[static_cast<std::size_t>(index)].rewardKey;
}

int StagePoints::StageSize(int index) const
{
    return index < 0 || index >= Count() ? 0 : stages[static_cast<std::size_t>(index)].points;
}

StageProgress StagePoints::GetProgress(int xp) const
{
    StageProgress result;
    for (const Stage& stage : stages)
    {
        // With stages of 10, 20 and 30, 25 XP passes the first, leaves 15 and gives index 1,
        // progress 0.75 and 15/20. The comparison is strict: exactly 10 XP is index 1 with
        // progress 0.
        if (xp < stage.points)
        {
            result.progress = static_cast<float>(xp) / static_cast<float>(stage.points);
            result.points = xp;
            result.size = stage.points;
            return result;
        }
        ++result.index;
        xp -= stage.points;
    }
    result.progress = 1.0f;
    if (!stages.empty())
    {
        result.points = stages.back().points;
        result.size = stages.back().points;
    }
    return result;
}

void StagePoints::Describe(Type<StagePoints>& type)
{
    type.Method("Add", &StagePoints::Add)
        .Indexer([](StagePoints& self, int index) { return self[index]; })
        .Property("Count", &StagePoints::Count)
        .Property("TotalXp", &StagePoints::TotalXp)
        .Method("StageSize", &StagePoints::StageSize)
        .Method("StagesReached", &StagePoints::StagesReached)
        .Method("GetProgress", [](StagePoints& self, int xp) {
            // Scripts get four separate results in this order: index, progress, points, size.
            const StageProgress progress = self.GetProgress(xp);
            return VarArgs{Value::From(progress.index), Value::From(progress.progress), Value::From(progress.points),
                           Value::From(progress.size)};
        });
}

} // namespace Game::MergeGames::MergeEvent1
