/*
 * Builds the shop's sections from Lua tables and keeps their packs. The table-driven groups share
 * one path: `TryCreate` stores the settings, `ReadItems` walks the "Items" table, and the concrete
 * group's `TryCreateContent` turns an entry into a pack; `Refresh` runs the same reading again on
 * a newly fetched table. The golden pass group reads just an event name from its table and looks
 * up the event, the bank and its pack when somebody asks for them.
 */
#include "game/bank/product_groups.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "game/bank/contents.h"
#include "game/bank/lua_helper.h"
#include "game/economy/bank_manager.h"
#include "game/events/game_events_manager.h"
#include "platform/text/enum_names.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace Game::Bank::ProductGroups
{

using Helpers::LuaHelper;
using OrvelEngine::LuaScriptHelper;

template <class Kind, class T>
bool ProductGroupAbstract<Kind, T>::TryCreate(LuaScriptHelper& lua, const std::string& prefix, const Table& table,
                                              ProductGroupType groupType)
{
    // The type and the prefix are set before `ReadItems` runs, because it uses the type's name in
    // its table lookups and the prefix to build the path of the packs.
    type = groupType;
    luaGroupTableName = prefix;
    // A table without the flag counts as false, and `Refresh` then leaves the packs as they were
    // first read.
    isNeedRefresh = LuaHelper::TryGetTableValue<bool>(EnumName(type), table, "IsNeedRefresh", true).value_or(false);
    return ReadItems(lua, table);
}

template <class Kind, class T>
bool ProductGroupAbstract<Kind, T>::ReadItems(LuaScriptHelper& lua, const Table& table)
{
    // A missing "Items" table makes the whole group fail to be created, while an empty one
    // succeeds and gives a group without packs.
    const auto list = LuaHelper::TryGetTableValue<std::shared_ptr<Table>>(EnumName(type), table, "Items", false);
    if (!list || !*list)
    {
        return false;
    }
    // With the prefix "Shop.Groups[2]", for example, the packs get the path
    // "Shop.Groups[2].Items".
    const std::string functionPrefix = luaGroupTableName + ".Items";
    for (const Table::Entry& entry : (*list)->Entries())
    {
        // An entry that gives no pack is skipped, and the rest of the list is still read.
        if (std::shared_ptr<T> content = TryCreateContent(lua, functionPrefix, entry))
        {
            // Both lists hold the same objects in the same order, one through the general
            // interface and one through the typed one. The pointer is copied here and moved on the
            // next line, so the two lines can't be swapped as they stand.
            items.push_back(content);
            itemsImpls.push_back(std::move(content));
        }
    }
    return true;
}

template <class Kind, class T>
void ProductGroupAbstract<Kind, T>::Refresh(LuaScriptHelper& lua)
{
    if (!isNeedRefresh)
    {
        return;
    }
    const ConsoleLogger logger(typeid(*this));
    // The table is fetched by its path, since the one given to `TryCreate` is not kept. Anything
    // but exactly one result that is a table ends the refresh with an error, and the old packs
    // stay.
    const auto results = LuaHelper::GetObject(lua, luaGroupTableName);
    const auto table =
        results && results->size() == 1 ? results->front().TryGet<std::shared_ptr<Table>>().value_or(nullptr) : nullptr;
    if (!table)
    {
        logger.Error("Refresh. Can't get \"" + luaGroupTableName + "\" lua table");
        return;
    }
    // `ReadItems` appends, so without clearing both lists the old packs would stand in front of
    // the new ones. This waits until the new table is in hand.
    items.clear();
    itemsImpls.clear();
    ReadItems(lua, *table);
    logger.Info("Settings refreshed");
}

// The template's members are defined in this source file, so other files can link to them only for
// the kinds instantiated explicitly here and further down.
template class ProductGroupAbstract<IStoreProductGroup, IStoreContent>;
template class ProductGroupAbstract<IBestDealsStoreGroup, Content::IBestDealStoreContent>;

std::shared_ptr<IStoreContent> StoreProductGroup::TryCreateContent(LuaScriptHelper&, const std::string&,
                                                                   const Table::Entry& entry)
{
    return StoreContent::TryCreate(entry.first, entry.second);
}

std::shared_ptr<Content::IBestDealStoreContent> BestDealsStoreGroup::TryCreateContent(LuaScriptHelper&,
                                                                                      const std::string&,
                                                                                      const Table::Entry& entry)
{
    return BestDealStoreContent::TryCreate(entry.first, entry.second);
}

// Reward packs also get the Lua state and the path of the list, which the two store groups above
// ignore.
template <class Kind>
std::shared_ptr<IRewardContent> RewardContentGroup<Kind>::TryCreateContent(LuaScriptHelper& lua,
                                                                           const std::string& functionPrefix,
                                                                           const Table::Entry& entry)
{
    return RewardContent::TryCreate(lua, functionPrefix, entry.first, entry.second);
}

template class ProductGroupAbstract<IEnergyGroup, IRewardContent>;
template class ProductGroupAbstract<IDailyDealsGroup, IRewardContent>;
template class ProductGroupAbstract<ILootboxesGroup, IRewardContent>;
template class ProductGroupAbstract<IEventEnergyGroup, IRewardContent>;
template class RewardContentGroup<IEnergyGroup>;
template class RewardContentGroup<IDailyDealsGroup>;
template class RewardContentGroup<ILootboxesGroup>;
template class RewardContentGroup<IEventEnergyGroup>;

void StoreProductGroup::Describe(Platform::Type<StoreProductGroup>& type)
{
    type.Property("Type", &StoreProductGroup::Type).Property("IsActive", &StoreProductGroup::IsActive);
}

void BestDealsStoreGroup::Describe(Platform::Type<BestDealsStoreGroup>& type)
{
    type.Property("Type", &BestDealsStoreGroup::Type).Property("IsActive", &BestDealsStoreGroup::IsActive);
}

void EnergyGroup::Describe(Platform::Type<EnergyGroup>& type)
{
    type.Property("Type", &EnergyGroup::Type);
}

void DailyDealsGroup::Describe(Platform::Type<DailyDealsGroup>& type)
{
    type.Property("Type", &DailyDealsGroup::Type);
}

void LootboxesGroup::Describe(Platform::Type<LootboxesGroup>& type)
{
    type.Property("Type", &LootboxesGroup::Type);
}

void EventEnergyGroup::Describe(Platform::Type<EventEnergyGroup>& type)
{
    type.Property("Type", &EventEnergyGroup::Type);
}

void GoldenPassGroup::Describe(Platform::Type<GoldenPassGroup>& type)
{
    type.Property("Type", &GoldenPassGroup::Type).Property("IsActive", &GoldenPassGroup::IsActive);
}

bool GoldenPassGroup::TryCreate(LuaScriptHelper&, const std::string&, const Table& table, ProductGroupType groupType)
{
    // The event name is the one setting this group needs; without it the group is not created.
    auto name = LuaScriptHelper::TryGetTableValue<std::string>(table, "EventName", true);
    if (!name)
    {
        return false;
    }
    eventName = std::move(*name);
    type = groupType;
    return true;
}

GameEvents::IGameEventGoldenPassInfo* GoldenPassGroup::TryGetPass() const
{
    if (!eventsManager)
    {
        // Looked up again on each call until the manager is found, then kept in the mutable
        // member.
        eventsManager = Container::TryGet<GameEvents::IGameEventsManager>();
    }
    const auto* events = eventsManager.Get();
    for (auto* info : events ? events->RegisteredGameEvents() : std::vector<GameEvents::IGameEventInfo*>())
    {
        if (info && info->Name() == eventName)
        {
            // The search ends at the first event with this name. If that event is not a golden
            // pass, the cast gives null and later events are not tried.
            return dynamic_cast<GameEvents::IGameEventGoldenPassInfo*>(info);
        }
    }
    return nullptr;
}

// Narrows `TryGetPass` to a run that has started; what is shown and sold goes through here, while
// `OnPurchased` needs the other states too.
GameEvents::IGameEventGoldenPassInfo* GoldenPassGroup::TryGetEvent() const
{
    auto* pass = TryGetPass();
    return pass && pass->State() == OrvelEngine::GameEvents::EventState::Started ? pass : nullptr;
}

bool GoldenPassGroup::IsActive() const
{
    const auto* pass = TryGetEvent();
    return pass && !pass->Paid();
}

void GoldenPassGroup::CreateContent() const
{
    // A pack that was made once is kept. While there is no started pass, no bank or no deal for
    // the product, the lists stay empty and the next call tries again.
    if (!contents.empty())
    {
        return;
    }
    auto* pass = TryGetEvent();
    if (pass && !bankManager)
    {
        bankManager = Container::TryGet<IBankManager>();
    }
    // Without a started pass the bank is not asked, because the product id comes from the pass.
    const auto* bank = pass ? bankManager.Get() : nullptr;
    if (auto deal = bank ? bank->TryGetBestDealStoreProduct(pass->Sku()) : nullptr)
    {
        auto content = std::make_shared<GoldPassContent>(pass, std::move(deal));
        // The same pack goes into the typed and the general list, so `ItemsImpls` and `Items`
        // agree.
        contents.push_back(content);
        items.push_back(std::move(content));
    }
}

bool GoldenPassGroup::OnPurchased(const std::string& sku)
{
    // Uses `TryGetPass`, not `TryGetEvent`: a purchase can be reported when its run is not started
    // yet or is already over.
    GameEvents::IGameEventGoldenPassInfo* pass = TryGetPass();
    if (!pass || !Strings::EqualsIgnoreCase(pass->Sku(), sku))
    {
        return false;
    }
    using OrvelEngine::GameEvents::EventState;
    const EventState state = pass->State();
    // A started and unpaid pass is marked paid here and gives true. One that is already paid, or
    // in another state, goes on to `PurchaseEndedRun`, whose answer becomes the result.
    if ((state == EventState::Started || state == EventState::Active) && !pass->Paid())
    {
        pass->Purchase();
        return true;
    }
    return pass->PurchaseEndedRun();
}

const std::vector<std::shared_ptr<IGoldPassContent>>& GoldenPassGroup::ItemsImpls() const
{
    // The getters are const but may fill the mutable lists, so the pack exists before the
    // reference is returned.
    CreateContent();
    return contents;
}

const std::vector<std::shared_ptr<IContent>>& GoldenPassGroup::Items() const
{
    CreateContent();
    return items;
}

} // namespace Game::Bank::ProductGroups
