#pragma once

#include "engine/economy/enum_id.h"
#include "platform/json/json_fwd.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::Types
{

/// What the items of rewards and of loot boxes share: a kind, a validity and a JSON form. An item does not change
/// once it is built or read, so lists may share it.
class ContentItem : public virtual Object
{
public:
    /// A value of the game's enumeration of kinds.
    virtual EnumId ItemType() const = 0;
    bool IsValid() const { return valid; }
    virtual std::string GetValidationError() const = 0;
    /// An object with a single member.
    virtual Json GetJsonForAnalytics() const = 0;

    /// "ItemType", then the kind's own members. Reading ends by validating the item.
    void MapJson(JsonMapper& json);

    static void Describe(Type<ContentItem>& type);

protected:
    virtual void MapMembers(JsonMapper& json) = 0;
    virtual bool Validate() const = 0;

    /// Each kind's constructor sets it, usually to `Validate()`.
    bool valid = false;
};

/// Reads a JSON list of items of mixed kinds. Items of an unknown kind and invalid ones are logged and dropped.
class ItemListJsonConverter
{
public:
    virtual ~ItemListJsonConverter() = default;

    /// Throws JsonError for anything but a list of objects that each name a kind.
    template <class Item>
    std::vector<std::shared_ptr<Item>> Read(const Json& json) const
    {
        std::vector<std::shared_ptr<Item>> items;
        for (const auto& item : ReadItems(json))
        {
            items.push_back(std::static_pointer_cast<Item>(item));
        }
        return items;
    }

protected:
    /// The full name of the enumeration of kinds.
    virtual std::string KindsName() const = 0;
    /// An empty item, or null for a number that is no kind.
    virtual std::shared_ptr<ContentItem> CreateInstance(int kind) const = 0;
    /// What the log says between the converter's name and a dropped item's JSON.
    virtual std::string DescribeInvalid(const ContentItem& item) const = 0;

private:
    std::vector<std::shared_ptr<ContentItem>> ReadItems(const Json& json) const;
};

/// False for an invalid item, after an error line in the name of the reward or box that refuses it.
bool CheckItem(const Object& holder, const ContentItem& item);

/// {"1":{...},"2":{...}}: each item's analytics member under its position, all in lower case.
std::string ItemsAnalyticsText(const std::vector<const ContentItem*>& items);

template <class Item>
std::string ItemsAnalyticsText(const std::vector<std::shared_ptr<Item>>& items)
{
    std::vector<const ContentItem*> plain;
    for (const auto& item : items)
    {
        plain.push_back(item.get());
    }
    return ItemsAnalyticsText(plain);
}

} // namespace OrvelEngine::Types
