/*
 * Builds a chest from a loot script's table or a ready reward, maps it to and from JSON and pays
 * out its content. Whatever the box holds sits in the item list of LootBoxAbstract, and the
 * getters and ReceiveContent tell rewards from cards there by casting each item. Script, reward
 * and JSON input all end in EnsureKnownType, so a box made from them carries a defined type.
 * ReceiveContent neither empties the list nor marks the box, so its caller has to see that a box
 * is granted once.
 */
#include "game/economy/loot_box.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_values.h"
#include "engine/ui/badges/badge_handler.h"
#include "game/economy/collection_interfaces.h"
#include "game/economy/currency_helper.h"
#include "game/economy/game_analytics.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

#include <stdexcept>

namespace Game::Types::LootBoxes
{

class LootItemsListJsonConverter final : public OrvelEngine::Types::ItemListJsonConverter
{
    std::string KindsName() const override { return FullClassName(typeid(LootType)); }

    std::shared_ptr<ILootItem> CreateInstance(int kind) const override
    {
        switch (static_cast<LootType>(kind))
        {
        case LootType::Reward:
            return std::make_shared<LootItemReward>();
        case LootType::CollectionItem:
            return std::make_shared<LootItemCollectionItem>();
        case LootType::CollectionItems:
            return std::make_shared<LootItemCollectionItems>();
        }
        // A kind outside the three yields null instead of an item.
        return nullptr;
    }

    std::string DescribeInvalid(const ILootItem&) const override { return "Item deserialization error! "; }
};

void LootBox::Describe(Platform::Type<LootBox>& type)
{
    type.Base<LootBoxAbstract>()
        .Constructor<const Table&, std::string>()
        .Constructor<LootBoxType, const Reward&, std::string>()
        .Property("Type", &LootBox::Type)
        .Method("GetReward", &LootBox::GetReward)
        .Method("GetCollectionItems", &LootBox::GetCollectionItems)
        .Method("SendAnalyticsEvent", &LootBox::SendAnalyticsEvent);
}

LootBox::LootBox(const Table& data, std::string source) : LootBoxAbstract(std::move(source))
{
    // Just a value that doesn't convert is refused here. One that converts is still checked by
    // EnsureKnownType at the end.
    const auto type = ConvertLuaValue<LootBoxType>(data.Get("Type"));
    if (!type)
    {
        throw std::invalid_argument("'Type' must be a LootBoxType!");
    }
    boxType = *type;

    // Neither part is required: a table without "Reward" or "Cards" adds no item for it and raises
    // no error.
    if (const auto reward = data.Get("Reward").GetOr<std::shared_ptr<Table>>(nullptr))
    {
        AddItem(std::make_shared<LootItemReward>(*reward));
    }
    if (const auto cards = data.Get("Cards").GetOr<std::shared_ptr<Table>>(nullptr))
    {
        AddItem(std::make_shared<LootItemCollectionItems>(*cards));
    }
    EnsureKnownType();
}

LootBox::LootBox(LootBoxType type, const Reward& reward, std::string source)
    : LootBoxAbstract(std::move(source)), boxType(type)
{
    AddItem(std::make_shared<LootItemReward>(reward));
    EnsureKnownType();
}

void LootBox::EnsureKnownType()
{
    // IsDefined catches a number that has no enumerator. The replacement changes the type alone;
    // the items stay as they were read or rolled.
    if (boxType == LootBoxType::Undefined || !IsDefined(boxType))
    {
        ConsoleLogger("LootBox").ErrorFormat("Invalid type '{0}'!", boxType);
        boxType = LootBoxType::Cards1;
    }
}

void LootBox::MapJson(JsonMapper& json)
{
    json.Member("type", boxType, JsonWrite::Always);
    LootBoxAbstract::MapJson(json, LootItemsListJsonConverter());
    // Reading can bring in a type that the constructors never saw, so the check is repeated for
    // it; writing leaves the box untouched.
    if (json.IsReading())
    {
        EnsureKnownType();
    }
}

std::shared_ptr<Reward> LootBox::GetReward() const
{
    for (const auto& item : Items())
    {
        // The first reward item decides the result. ReceiveContent pays each one, so a box with
        // two would show less here than it grants.
        if (const auto* reward = dynamic_cast<const LootItemReward*>(item.get()))
        {
            return reward->Reward();
        }
    }
    return nullptr;
}

CardList LootBox::GetCollectionItems() const
{
    CardList all;
    for (const auto& item : Items())
    {
        if (const auto* cards = dynamic_cast<const LootItemCards*>(item.get()))
        {
            // Cards are joined in item order and duplicates stay: a card held by two items is
            // listed twice, as it is also added twice on receipt.
            std::ranges::copy(cards->Items(), std::back_inserter(all));
        }
    }
    return all;
}

void LootBox::ReceiveContent(const std::optional<std::string>& grantSource)
{
    // Badges, currency and cards form one commit, so a box is not left half paid when the game
    // ends midway.
    const TransactionScope transaction;
    auto* badges = Container::TryGet<OrvelEngine::UI::Badges::IBadgeHandler>();
    // This pass has to come before the grant: Opened() must be asked while the cards are as the
    // player had them, since adding them may change the answer and a new card would then get no
    // badge.
    for (const Collections::ICollectionItem* card : GetCollectionItems())
    {
        if (badges && !card->Opened())
        {
            badges->SetBadgeStatus(card->Name(), 1);
        }
    }

    // A given source overrides the box's own. LootBoxManager passes none, so its grants are booked
    // under the source the box was created with.
    const std::string from = grantSource.value_or(Source());
    for (const auto& item : Items())
    {
        if (const auto* loot = dynamic_cast<const LootItemReward*>(item.get()))
        {
            const Ref<Helpers::ICurrencyHelper> currencyHelper = Container::Get<Helpers::ICurrencyHelper>();
            for (const auto& rewardItem : loot->Reward()->Items())
            {
                currencyHelper->Reward(*rewardItem, from);
            }
        }
        else if (const auto* cards = dynamic_cast<const LootItemCards*>(item.get()))
        {
            for (Collections::ICollectionItem* card : cards->Items())
            {
                card->Add(from);
            }
        }
    }
    SendAnalyticsEvent("lootbox_opened");
}

void LootBox::SendAnalyticsEvent(const std::string& eventName) const
{
    if (auto* analytics = Container::TryGet<Analytics::IGameAnalyticsManager>())
    {
        analytics->Send(OrvelEngine::Analytics::AnalyticsEvent(eventName)
                            .AddAttribute("entity_name", EnumName(boxType))
                            .AddAttribute("entity_source", Source())
                            .AddAttribute("json_string", GetJsonForAnalytics()));
    }
}

} // namespace Game::Types::LootBoxes
