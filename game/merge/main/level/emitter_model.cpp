/*
 * Answers questions about an emitter's drop list, and describes its config to the type system. The
 * two lists without repeats share one helper and differ only in the text that they take from an
 * item.
 */
#include "game/merge/main/level/emitter_model.h"

#include "platform/types/type.h"

#include <algorithm>
#include <functional>

namespace Game::MergeGames::MergeGame
{
namespace
{

// A text is added only if it is not there yet, so drops of chains A, B, A give A, B.
template <class Projection>
std::vector<std::string> Distinct(const BoardItems& items, Projection textOf)
{
    std::vector<std::string> texts;
    for (const BoardItem& item : items)
    {
        if (std::string text = std::invoke(textOf, item); std::ranges::find(texts, text) == texts.end())
        {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

} // namespace

void EmitterConfig::Describe(Type<EmitterConfig>& type)
{
    type.Property("Items", &EmitterConfig::Items)
        .Property("MinItems", &EmitterConfig::MinItems)
        .Property("MaxItems", &EmitterConfig::MaxItems)
        .Property("ItemCoolDown", &EmitterConfig::ItemCoolDown);
}

std::vector<std::string> EmitterConfig::DistinctChains() const
{
    return Distinct(Items, &BoardItem::Type);
}

std::vector<std::string> EmitterConfig::DistinctKeys() const
{
    return Distinct(Items, &BoardItem::ToString);
}

// The chain must match and the drop must not be above the item: a level 3 drop can lead to level
// 5, never to level 2.
bool EmitterConfig::LeadsTo(const Common::IBoardItem& item) const
{
    return std::ranges::any_of(
        Items, [&](const BoardItem& drop) { return drop.Type() == item.Type() && drop.Level() <= item.Level(); });
}

} // namespace Game::MergeGames::MergeGame
