/*
 * Holds what a box contains, either a reward or cards, and converts it to JSON for storage and for
 * analytics. Card items keep two lists: the names, which are stored, and references to the cards
 * themselves. Items built from cards take the names from them, while items built from a name or
 * read from JSON look the cards up by name. Whatever changes the names has to be followed by a
 * lookup, or Items() gives the cards of the old ones.
 */
#include "game/economy/loot_items.h"

#include "engine/core/container.h"
#include "game/economy/collection_interfaces.h"
#include "platform/json/json_mapper.h"

namespace Game::Types::LootBoxes
{

using Collections::ICollectionItem;

// Keeps a copy, so reading JSON into the item leaves the caller's reward alone. Validate()
// dereferences that copy and so can run only once it exists.
LootItemReward::LootItemReward(const Types::Reward& reward) : reward(std::make_shared<Types::Reward>(reward))
{
    valid = Validate();
}

LootItemReward::LootItemReward(const Table& table) : LootItemReward(Types::Reward(table, std::nullopt)) {}

Json LootItemReward::GetJsonForAnalytics() const
{
    return Json::object({{"Reward", reward->GetJsonForAnalytics()}});
}

void LootItemReward::MapMembers(JsonMapper& json)
{
    json.Member("rew", *reward, JsonWrite::Always);
}

CardList LootItemCards::Items() const
{
    CardList alive;
    for (const Ref<Object>& card : cards)
    {
        if (card)
        {
            alive.push_back(dynamic_cast<ICollectionItem*>(card.Get()));
        }
    }
    return alive;
}

std::string LootItemCards::ToString() const
{
    return Format("{0} = {1}", ItemType(), JoinedNames());
}

// Appends to both lists without clearing them, and expects no null among the pointers.
void LootItemCards::Hold(const CardList& found)
{
    for (ICollectionItem* card : found)
    {
        names.push_back(card->Name());
        cards.emplace_back(card);
    }
    valid = !cards.empty();
}

// Rebuilds the references and leaves the names as they are. With names A and B of which only B is
// known, Items() gives one card, yet both names are written at the next save.
void LootItemCards::LookUpNames()
{
    auto* collections = Container::Get<Collections::ICollectionsManager>();
    cards.clear();
    for (const std::string& name : names)
    {
        if (const Ref<ICollectionItem> card = collections ? collections->GetItem(name) : nullptr)
        {
            cards.emplace_back(card);
        }
    }
}

std::string LootItemCards::JoinedNames() const
{
    return Strings::Join(names, ", ");
}

LootItemCollectionItem::LootItemCollectionItem(ICollectionItem& card)
{
    Hold({&card});
}

LootItemCollectionItem::LootItemCollectionItem(const std::string& name)
{
    names = {name};
    LookUpNames();
    valid = Validate();
}

std::string LootItemCollectionItem::GetValidationError() const
{
    return "Invalid item name '" + names.front() + "'";
}

Json LootItemCollectionItem::GetJsonForAnalytics() const
{
    return Json::object({{"CollectionItem", names.front()}});
}

void LootItemCollectionItem::MapMembers(JsonMapper& json)
{
    json.Member("name", names.front(), JsonWrite::Always);
    if (json.IsReading())
    {
        LookUpNames();
    }
}

LootItemCollectionItems::LootItemCollectionItems(const CardList& found)
{
    Hold(found);
}

LootItemCollectionItems::LootItemCollectionItems(const Table& table)
{
    CardList found;
    // Lua lists start at 1, so the size plus one is the next index: after two cards, index 3 is
    // asked for.
    while (auto* card = CastObject<ICollectionItem>(table.Get(found.size() + 1).IfObject()))
    {
        found.push_back(card);
    }
    Hold(found);
}

std::string LootItemCollectionItems::GetValidationError() const
{
    return "Invalid item name(s) '" + JoinedNames() + "'";
}

Json LootItemCollectionItems::GetJsonForAnalytics() const
{
    return Json::object({{"CollectionItems", ToJson(names)}});
}

void LootItemCollectionItems::MapMembers(JsonMapper& json)
{
    json.Member("items", names, JsonWrite::Always);
    if (json.IsReading())
    {
        LookUpNames();
    }
}

} // namespace Game::Types::LootBoxes
