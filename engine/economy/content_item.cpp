/*
 * Reads, checks and describes the items that rewards and loot boxes hold. ReadItems looks up each
 * element's kind, has the derived converter build an empty item of that kind and fills it from the
 * same element, which ends in validation; only items that pass join the list. CheckItem and
 * ItemsAnalyticsText work on items already built.
 */
#include "engine/economy/content_item.h"

#include "engine/core/logger.h"
#include "platform/json/json_mapper.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace OrvelEngine::Types
{

namespace
{

constexpr std::string_view TypePropertyName = "ItemType";

// A missing or null kind throws, which abandons the whole list, while a number that CreateInstance
// doesn't know costs only its own element in ReadItems.
int ReadKind(const Json& element)
{
    const Json* member = FindJsonMember(element, TypePropertyName);
    if (!member || member->is_null())
    {
        throw JsonError("An item must be an object with an ItemType");
    }
    int kind = 0;
    ReadJson(*member, kind);
    return kind;
}

} // namespace

void ContentItem::Describe(Type<ContentItem>& type)
{
    type.Property("ItemType", &ContentItem::ItemType)
        .Property("IsValid", &ContentItem::IsValid)
        .Method("GetValidationError", &ContentItem::GetValidationError);
}

void ContentItem::MapJson(JsonMapper& json)
{
    json.Computed(TypePropertyName, ItemType().Number(), JsonWrite::Always);
    MapMembers(json);
    if (json.IsReading())
    {
        // Has to follow MapMembers, because Validate judges the members just read, and ReadItems
        // tests IsValid straight after.
        valid = Validate();
    }
}

std::vector<std::shared_ptr<ContentItem>> ItemListJsonConverter::ReadItems(const Json& json) const
{
    if (!json.is_array())
    {
        throw JsonError("A list of items must be an array");
    }

    const ConsoleLogger logger(typeid(*this));
    std::vector<std::shared_ptr<ContentItem>> items;
    for (const Json& element : json)
    {
        const int kind = ReadKind(element);
        std::shared_ptr<ContentItem> item = CreateInstance(kind);
        if (!item)
        {
            logger.ErrorFormat("{0}.{1} doesn't exist!", KindsName(), kind);
            continue;
        }
        ReadJson(element, *item);
        if (item->IsValid())
        {
            items.push_back(std::move(item));
        }
        else
        {
            logger.Error(DescribeInvalid(*item) + DumpJson(element));
        }
    }
    return items;
}

bool CheckItem(const Object& holder, const ContentItem& item)
{
    if (!item.IsValid())
    {
        ConsoleLogger(typeid(holder))
            .ErrorFormat("Item '{0}' is not valid! {1}", item.ItemType(), item.GetValidationError());
    }
    return item.IsValid();
}

std::string ItemsAnalyticsText(const std::vector<const ContentItem*>& items)
{
    Json positions = Json::object();
    for (const ContentItem* item : items)
    {
        // The size is taken before the insertion, so keys start at 1: with two entries present,
        // the third item goes under "3".
        const std::string position = std::to_string(positions.size() + 1);
        positions[position] = item->GetJsonForAnalytics();
    }
    return Strings::ToLower(DumpJson(positions));
}

} // namespace OrvelEngine::Types
