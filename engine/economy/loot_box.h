#pragma once

#include "engine/economy/content_item.h"

#include <optional>

namespace OrvelEngine::Types::LootBox
{

using ILootItem = ContentItem;

/// A chest that is received now and opened later. Its content is fixed when it is made.
class LootBoxAbstract : public virtual Object
{
public:
    using ItemList = std::vector<std::shared_ptr<ILootItem>>;

    /// Empty when there is none.
    std::string Source() const { return source.value_or(""); }
    bool Purchased() const { return purchased; }
    void SetPurchased(bool value) { purchased = value; }
    /// False once an item has been refused.
    bool IsValid() const { return valid; }

    const ItemList& Items() const { return items; }
    /// The items in a random order, which is drawn once.
    const ItemList& ShuffledItems() const;

    /// Grants the content, under the box's own source unless another is given. The box stays in any queue.
    virtual void ReceiveContent(const std::optional<std::string>& grantSource) = 0;

    std::string GetJsonForAnalytics() const { return ItemsAnalyticsText(items); }
    std::string ToString() const override;

    static void Describe(Type<LootBoxAbstract>& type);

protected:
    explicit LootBoxAbstract(std::optional<std::string> source) : source(std::move(source)) {}

    /// An invalid item is logged and refused.
    void AddItem(std::shared_ptr<ILootItem> item);
    /// The JSON form: "source", "purchased" and "items".
    void MapJson(JsonMapper& json, const ItemListJsonConverter& converter);

private:
    std::optional<std::string> source;
    bool purchased = false;
    bool valid = true;
    ItemList items;
    mutable ItemList shuffledItems;
};

} // namespace OrvelEngine::Types::LootBox
