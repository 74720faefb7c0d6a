/*
 * Reduces the differences between two lists of drawings to at most three boxes to redraw. Update
 * stores the states and picture it was given as the base for the next comparison, while
 * Differences leaves that base alone. Both return a view of the same buffer, which the next call
 * to either overwrites.
 */
#include "platform/graphics/render/damage_tracker.h"

#include <algorithm>

namespace Platform
{
namespace
{

constexpr std::size_t MaxBoxes = 3;

/// A box of its own costs about as much as drawing this many needless pixels.
constexpr int PixelsPerBox = 96 * 96;

} // namespace

std::span<const PixelBox> DamageTracker::Differences(std::span<const DrawCommand> commands, const PixelBox& picture)
{
    damage.clear();
    if (picture == lastPicture)
    {
        Compare(commands);
    }
    else
    {
        damage.push_back(picture);
    }
    return damage;
}

std::span<const PixelBox> DamageTracker::Update(std::span<const DrawCommand> commands, const PixelBox& picture)
{
    Differences(commands, picture);
    // No boxes means the stored states already match, since a changed command adds a box even when
    // its bounds are empty.
    if (!damage.empty())
    {
        lastPicture = picture;
        lastStates.resize(commands.size());
        std::ranges::transform(commands, lastStates.begin(), &DrawCommand::state);
    }
    return damage;
}

bool DamageTracker::Shows(std::span<const DrawCommand> commands, const PixelBox& picture) const
{
    return picture == lastPicture && std::ranges::equal(lastStates, commands, {}, {}, &DrawCommand::state);
}

std::size_t DamageTracker::DepthBelowChange(std::span<const DrawCommand> commands, std::int64_t largeArea) const
{
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        const DrawState& state = commands[i].state;
        const DrawState* last = i < lastStates.size() ? &lastStates[i] : nullptr;
        if ((!last || *last != state) &&
            (state.bounds.Area() >= largeArea || (last && last->bounds.Area() >= largeArea)))
        {
            return i;
        }
    }
    return commands.size();
}

void DamageTracker::Compare(std::span<const DrawCommand> commands)
{
    // Pairing from both ends keeps a drawing that came or went from shifting all the others out of step.
    std::size_t oldCount = lastStates.size();
    std::size_t newCount = commands.size();
    // With A B C before and A X B C now, C and B pair up from the back and A from the front, so
    // just X is redrawn.
    while (oldCount > 0 && newCount > 0 && lastStates[oldCount - 1] == commands[newCount - 1].state)
    {
        --oldCount;
        --newCount;
    }
    for (std::size_t i = 0; i < std::max(oldCount, newCount); ++i)
    {
        if (i < oldCount && i < newCount && lastStates[i] == commands[i].state)
        {
            continue;
        }
        if (i < oldCount)
        {
            Add(lastStates[i].bounds);
        }
        if (i < newCount)
        {
            Add(commands[i].state.bounds);
        }
    }
}

void DamageTracker::Add(PixelBox box)
{
    // The pixels that a merged box would cover needlessly; negative when the two overlap enough.
    const auto waste = [&box](const PixelBox& other) { return box.Union(other).Area() - box.Area() - other.Area(); };
    while (!damage.empty())
    {
        const auto nearest = std::ranges::min_element(damage, {}, waste);
        // Once three boxes exist, the nearest is merged whatever the waste.
        if (waste(*nearest) > PixelsPerBox && damage.size() < MaxBoxes)
        {
            break;
        }
        // The grown box may now lie close to another, so the loop tries again.
        box = box.Union(*nearest);
        damage.erase(nearest);
    }
    damage.push_back(box);
}

} // namespace Platform
