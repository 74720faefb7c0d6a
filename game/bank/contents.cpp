/*
 * Turns entries of the bank's Lua configuration into pack objects that can be shown and sold. Each
 * TryCreate checks its entry field by field and returns null as soon as a required one fails, so a
 * half-read pack never gets out. The two store packs stay inactive until AssignStoreProduct gives
 * them a product, and the best deal gets its reward only from TryAssignReward. A reward pack keeps
 * the Lua paths of its functions and calls them through LuaHelper, while a golden pass follows its
 * best deal.
 */
#include "game/bank/contents.h"

#include "engine/core/logger.h"
#include "game/bank/lua_helper.h"
#include "game/economy/constants.h"
#include "game/events/game_events_manager.h"
#include "platform/types/type.h"

namespace Game::Bank::ProductGroups
{

using Helpers::LuaHelper;
using OrvelEngine::LuaScriptHelper;

namespace
{

const ConsoleLogger StoreContentLogger("StoreContent");
const ConsoleLogger BestDealLogger("BestDealStoreContent");
const ConsoleLogger RewardContentLogger("RewardContent");

/// The entry's table, when its key is an integer; else logged.
std::shared_ptr<Table> EntryTable(const Value& key, const Value& value, const ILogger& logger)
{
    // The result can be empty in two ways, as no table at all or as a null pointer inside the
    // optional. Both are refused, so callers may dereference what they get after one null check.
    auto table = key.IfInteger() ? value.TryGet<std::shared_ptr<Table>>() : std::nullopt;
    if (!table || !*table)
    {
        logger.Error("TryCreate. Incorrect lua table record");
        return nullptr;
    }
    return *table;
}

/// The table reader logs a missing product id itself.
std::optional<std::string> ReadSku(const Table& table)
{
    // Here true asks for the log line; the last argument of LuaHelper::TryGetTableValue works the
    // other way round, where true keeps it quiet.
    return LuaScriptHelper::TryGetTableValue<std::string>(table, "Sku", true);
}

/// The configured price in US cents, which the lifetime value and the revenue add up: one below 0 is no price.
std::optional<int> ReadPrice(const std::string& sku, const Table& table, const ILogger& logger)
{
    const std::optional<int> price = LuaHelper::TryGetTableValue<int>(sku, table, "Price", false);
    // 499 and 0 pass, -1 is logged and refused. A missing price was already logged by the read
    // above, so both failures reach the caller as an empty optional.
    if (price && *price < 0)
    {
        logger.ErrorFormat("{0}. Price {1} is below 0", sku, *price);
        return std::nullopt;
    }
    return price;
}

} // namespace

void StoreContent::Describe(Platform::Type<StoreContent>& type)
{
    type.Property("Sku", &StoreContent::Sku)
        .Property("ConfigPrice", &StoreContent::ConfigPrice)
        .Property("IsActive", &StoreContent::IsActive);
}

std::shared_ptr<StoreContent> StoreContent::TryCreate(const Value& key, const Value& value)
{
    const std::shared_ptr<Table> table = EntryTable(key, value, StoreContentLogger);
    if (!table)
    {
        return nullptr;
    }
    const std::optional<std::string> sku = ReadSku(*table);
    if (!sku)
    {
        return nullptr;
    }
    const auto rewardTable = LuaHelper::TryGetTableValue<std::shared_ptr<Table>>(*sku, *table, "Content", false);
    if (!rewardTable || !*rewardTable)
    {
        return nullptr;
    }
    auto content = std::make_shared<StoreContent>();
    content->reward = Types::Reward(**rewardTable, "purchase");
    if (content->reward.IsEmpty())
    {
        return nullptr;
    }
    const std::optional<int> price = ReadPrice(*sku, *table, StoreContentLogger);
    if (!price)
    {
        return nullptr;
    }
    content->sku = *sku;
    content->configPrice = *price;
    return content;
}

void StoreContent::AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> product)
{
    storeProduct = std::move(product);
}

void BestDealStoreContent::Describe(Platform::Type<BestDealStoreContent>& type)
{
    type.Property("Sku", &BestDealStoreContent::Sku)
        .Property("ConfigPrice", &BestDealStoreContent::ConfigPrice)
        .Property("NoReward", &BestDealStoreContent::NoReward)
        .Property("IsActive", &BestDealStoreContent::IsActive);
}

std::shared_ptr<BestDealStoreContent> BestDealStoreContent::TryCreate(const Value& key, const Value& value)
{
    const std::shared_ptr<Table> table = EntryTable(key, value, BestDealLogger);
    if (!table)
    {
        return nullptr;
    }
    const std::optional<std::string> sku = ReadSku(*table);
    if (!sku)
    {
        return nullptr;
    }
    const std::optional<int> price = ReadPrice(*sku, *table, BestDealLogger);
    if (!price)
    {
        return nullptr;
    }
    auto content = std::make_shared<BestDealStoreContent>();
    content->sku = *sku;
    content->configPrice = *price;
    // No reward is read from the entry, so Reward() returns null until an offer sets one. NoReward
    // may be left out and then counts as false.
    content->noReward = LuaHelper::TryGetTableValue<bool>(*sku, *table, "NoReward", true).value_or(false);
    return content;
}

void BestDealStoreContent::AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> product)
{
    storeProduct = std::move(product);
}

// Builds the reward aside and moves it into the pack only when it holds something, so a refused
// offer leaves the earlier reward in place. An offer of 50 diamonds, 0 gold and 10 energy gives a
// reward of two currencies; one with all three at 0 is refused.
bool BestDealStoreContent::TryAssignReward(const Content::OfferContent& offer, const std::string& source)
{
    if (source.empty())
    {
        BestDealLogger.Error("TryAssignReward. source is null or empty");
        return false;
    }
    Types::Reward offered(source);
    for (const CurrencyValue value :
         {CurrencyValue{CurrencyType::Diamonds, offer.Diamonds}, CurrencyValue{CurrencyType::Gold, offer.Gold},
          CurrencyValue{CurrencyType::Energy, offer.Energy}})
    {
        // The reward refuses amounts that are not positive; an offer may leave a currency out.
        if (value.Value > 0)
        {
            offered.AddCurrency(value);
        }
    }
    if (offered.IsEmpty())
    {
        BestDealLogger.Error("TryAssignReward. Reward is empty");
        return false;
    }
    reward = std::move(offered);
    return true;
}

void RewardContent::Describe(Platform::Type<RewardContent>& type)
{
    type.Property("Name", &RewardContent::Name)
        .Property("Advertised", &RewardContent::Advertised)
        .Property("AmountKey", &RewardContent::AmountKey)
        .Property("DefaultAmount", &RewardContent::DefaultAmount)
        .Property("IsActive", &RewardContent::IsActive);
}

std::shared_ptr<RewardContent> RewardContent::TryCreate(LuaScriptHelper& lua, const std::string& functionPrefix,
                                                        const Value& key, const Value& value)
{
    const std::shared_ptr<Table> table = EntryTable(key, value, RewardContentLogger);
    if (!table)
    {
        return nullptr;
    }
    const std::int64_t index = *key.IfInteger();
    auto content = std::make_shared<RewardContent>();
    content->luaScriptHelper = &lua;

    const auto name = LuaScriptHelper::TryGetTableValue<std::string>(*table, "Name");
    if (!name)
    {
        RewardContentLogger.Error("TryCreate. Can't read name field");
        return nullptr;
    }
    content->name = *name;
    const auto rewardTable = LuaHelper::TryGetTableValue<std::shared_ptr<Table>>(*name, *table, "Content", false);
    if (!rewardTable || !*rewardTable)
    {
        return nullptr;
    }
    content->reward = Types::Reward(**rewardTable, *name);
    if (content->reward.IsEmpty())
    {
        return nullptr;
    }

    const Value isActive = table->Get("IsActive");
    // Only the path is stored, not the function. With the prefix ProductGroups[3].Items and index
    // 2 it becomes ProductGroups[3].Items[2].IsActive, which must still lead to the function
    // whenever IsActive() runs it. Without the field the path stays empty and the pack counts as
    // available.
    if (isActive.TryGet<std::shared_ptr<Callable>>().value_or(nullptr))
    {
        content->isActiveFuncName = functionPrefix + Format("[{0}].IsActive", index);
    }
    else if (!isActive.IsNull())
    {
        // Logs the failed conversion.
        LuaScriptHelper::TryGetTableValue<std::shared_ptr<Callable>>(*table, "IsActive");
    }
    content->advertised = LuaHelper::TryGetTableValue<bool>(*name, *table, "Advertised", true).value_or(false);
    // Amount is read only beside an AmountKey, and AmountMod only beside an Amount. Otherwise the
    // defaults stay, 0 for the amount and -1 for the modificator.
    if (auto amountKey = LuaHelper::TryGetTableValue<std::string>(*name, *table, "AmountKey", true))
    {
        content->amountKey = std::move(*amountKey);
        if (auto amount = LuaHelper::TryGetTableValue<int>(*name, *table, "Amount", true))
        {
            content->defaultAmount = *amount;
            content->amountModificator =
                LuaHelper::TryGetTableValue<int>(*name, *table, "AmountMod", true).value_or(-1);
        }
    }

    const Value price = table->Get("Price");
    const auto priceTable = price.TryGet<std::shared_ptr<Table>>().value_or(nullptr);
    // Having no price is valid: the pack keeps its availability function and video flag, and
    // GetPrice returns nothing. A price that is present must be a usable table or a function, or
    // the whole entry is refused.
    if (price.IsNull())
    {
        return content;
    }
    if (priceTable)
    {
        content->fixedPrice = TryGetPrice(*name, *priceTable);
        if (content->fixedPrice)
        {
            // A pack with a price of its own is always on sale, and never for a video.
            content->isActiveFuncName.clear();
            content->advertised = false;
            return content;
        }
    }
    else if (price.TryGet<std::shared_ptr<Callable>>().value_or(nullptr))
    {
        content->getPriceFuncName = functionPrefix + Format("[{0}].Price", index);
        return content;
    }
    RewardContentLogger.ErrorFormat("{0}. Unable create {1} at index {2}. Can't parse Price.", "TryCreate",
                                    "RewardContent", index);
    return nullptr;
}

// Returns the first entry that names a known currency with a number of 0 or more; a table size
// other than one is logged but does not end the search. An amount of 100 or 0 is taken, -5 is
// logged and passed over. Configured tables and those returned by a price function obey the same
// rules.
std::optional<CurrencyValue> RewardContent::TryGetPrice(const std::string& name, const Table& table)
{
    const std::vector<Table::Entry> entries = table.Entries();
    if (entries.size() != 1)
    {
        RewardContentLogger.Error("Incorrect Price table size " + name);
    }
    for (const auto& [key, value] : entries)
    {
        const std::string* currencyName = key.IfText();
        const auto currency =
            currencyName ? Constants::CurrencyByName().find(*currencyName) : Constants::CurrencyByName().end();
        // A price below nothing would pay the player for the pack rather than take from them.
        const std::optional<int> amount = ConvertLuaValue<int>(value);
        // IsNumber is asked of the raw value too, so something that merely converts to an int is
        // not taken as a price.
        if (currency != Constants::CurrencyByName().end() && amount && *amount >= 0 && value.IsNumber())
        {
            return CurrencyValue{currency->second.Type.As<CurrencyType>(), *amount};
        }
        RewardContentLogger.Error("Incorrect Price table for item " + name);
    }
    return std::nullopt;
}

bool RewardContent::IsActive() const
{
    if (isActiveFuncName.empty())
    {
        return true;
    }
    // The function must return exactly one boolean. A failed call, a second value or another type
    // is logged and counts as not available, so a broken condition hides the pack instead of
    // selling it.
    const auto results = luaScriptHelper ? LuaHelper::CallFunction(*luaScriptHelper, isActiveFuncName) : std::nullopt;
    if (results && results->size() == 1 && results->front().IfBool())
    {
        return *results->front().IfBool();
    }
    RewardContentLogger.Error("GetPrice. Can't invoke " + isActiveFuncName + " lua function");
    return false;
}

// An empty result has two sources: a pack without a price, which is normal, and a price function
// that failed, which is logged. The function runs again on every call, so two calls may give
// different prices.
std::optional<CurrencyValue> RewardContent::GetPrice() const
{
    if (fixedPrice || getPriceFuncName.empty())
    {
        return fixedPrice;
    }
    const auto results = luaScriptHelper ? LuaHelper::CallFunction(*luaScriptHelper, getPriceFuncName) : std::nullopt;
    const auto table =
        results && results->size() == 1 ? results->front().TryGet<std::shared_ptr<Table>>().value_or(nullptr) : nullptr;
    if (!table)
    {
        RewardContentLogger.Error("GetPrice. Can't invoke " + getPriceFuncName + " lua function");
        return std::nullopt;
    }
    return TryGetPrice(reward.Source(), *table);
}

void GoldPassContent::Describe(Platform::Type<GoldPassContent>& type)
{
    type.Property("IsActive", &GoldPassContent::IsActive);
}

GoldPassContent::GoldPassContent(Ref<GameEvents::IGameEventGoldenPassInfo> eventInfo,
                                 std::shared_ptr<IStoreContent> storeContent)
    : eventInfo(std::move(eventInfo)), storeContent(std::move(storeContent))
{
}

// Either part may be null, so both are tested before the best deal is asked whether it is active.
bool GoldPassContent::IsActive() const
{
    return eventInfo && storeContent && storeContent->IsActive();
}

} // namespace Game::Bank::ProductGroups
