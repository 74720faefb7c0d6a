/*
 * Collects a box's items, shuffles them on demand and maps the box to JSON. Items enter one by one
 * through AddItem, which checks each, or as a whole list through MapJson. Granting them is left to
 * derived classes, since ReceiveContent is pure virtual.
 */
#include "engine/economy/loot_box.h"

#include "platform/json/json_mapper.h"
#include "platform/os/random.h"
#include "platform/types/type.h"

namespace OrvelEngine::Types::LootBox
{

void LootBoxAbstract::Describe(Type<LootBoxAbstract>& type)
{
    type.Property("Source", &LootBoxAbstract::Source)
        .Property("Purchased", &LootBoxAbstract::Purchased, &LootBoxAbstract::SetPurchased)
        .Property("IsValid", &LootBoxAbstract::IsValid)
        .Property("Items", &LootBoxAbstract::Items)
        .Property("ShuffledItems", &LootBoxAbstract::ShuffledItems)
        .Method("ReceiveContent", &LootBoxAbstract::ReceiveContent)
        .Method("GetJsonForAnalytics", &LootBoxAbstract::GetJsonForAnalytics);
}

const LootBoxAbstract::ItemList& LootBoxAbstract::ShuffledItems() const
{
    // An empty cache means that no order is drawn yet; once filled, later calls return the same
    // order.
    if (shuffledItems.empty())
    {
        shuffledItems = items;
        Random::Shuffle(shuffledItems);
    }
    return shuffledItems;
}

std::string LootBoxAbstract::ToString() const
{
    std::string text = "Source: '" + Source() + "'";
    for (const auto& item : items)
    {
        text += ", " + item->ToString();
    }
    return text;
}

void LootBoxAbstract::AddItem(std::shared_ptr<ILootItem> item)
{
    if (CheckItem(*this, *item))
    {
        items.push_back(std::move(item));
    }
    else
    {
        // The refusal sticks: accepting a later item does not set the flag back.
        valid = false;
    }
}

void LootBoxAbstract::MapJson(JsonMapper& json, const ItemListJsonConverter& converter)
{
    // Tells an absent list from an empty one, so that "items": [] can be read while a box without
    // the member throws.
    bool hasItems = false;
    const auto readItems = [&](const Json& list) {
        items = converter.Read<ILootItem>(list);
        hasItems = true;
    };
    json.Member("source", source, JsonWrite::UnlessNull)
        .Member("purchased", purchased, JsonWrite::UnlessDefault)
        .Custom("items", readItems, [&] { return ToJson(items); }, JsonWrite::Always);
    if (json.IsReading() && !hasItems)
    {
        throw JsonError("A loot box must list its items");
    }
}

} // namespace OrvelEngine::Types::LootBox
