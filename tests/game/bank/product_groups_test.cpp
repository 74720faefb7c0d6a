/*
 * Builds bank product groups straight from small Lua tables and checks which entries become packs
 * and what those packs answer. A test loads a script, declares the errors it expects, and creates
 * a group from one entry of ProductGroups. Bad entries are dropped one by one with a logged error,
 * while the rest of the group stays usable. Groups and packs go back to the same Lua host later,
 * for function values and for refreshes, so tests change globals there to see what is read anew.
 */
#include "game/bank/contents.h"
#include "game/bank/lua_helper.h"
#include "game/bank/product_groups.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Game::Bank::ProductGroups
{
namespace
{

using Helpers::LuaHelper;
using testing::ElementsAre;
using Testing::ExpectError;
using Testing::LogCount;

/// A configuration script in a Lua host of its own, as the bank keeps one.
class ProductGroupsTest : public EconomyTest
{
protected:
    // The import is put in front of the source on the same line, so line numbers in script errors
    // still match the text. A failed assertion here leaves only this helper, not the test that
    // called it.
    void Load(const std::string& source)
    {
        ASSERT_TRUE(lua.DoScript("local CurrencyType = import('Game.CurrencyType') " + source, "bank_manager.lua"));
    }

    std::shared_ptr<Table> GroupTable(int index) const
    {
        return lua.GetGlobal("ProductGroups").Get<std::shared_ptr<Table>>()->Get(index).Get<std::shared_ptr<Table>>();
    }

    // Gives null when the group refuses its table. The path text, such as ProductGroups[1], has to
    // name the same entry as the table, because errors, function calls and refreshes use it later.
    // Indexes count from 1, as in Lua.
    template <class Group>
    std::shared_ptr<Group> Create(int index, ProductGroupType type)
    {
        auto group = std::make_shared<Group>();
        return group->TryCreate(lua, Format("ProductGroups[{0}]", index), *GroupTable(index), type) ? group : nullptr;
    }

    static std::vector<std::string> Names(const IRewardContentGroup& group)
    {
        std::vector<std::string> names;
        for (const auto& pack : group.ItemsImpls())
        {
            names.push_back(pack->Name());
        }
        return names;
    }

    // Belongs to the fixture, so it outlives the groups a test makes; packs with scripted prices
    // or availability still call into it.
    OrvelEngine::LuaScriptHelper lua;
};

TEST_F(ProductGroupsTest, RewardPacksTakeTheirPricesAndAvailabilityFromTheTableOrItsFunctions)
{
    // Nine entries, of which the first five become packs. The others fail on a Price that is text,
    // a missing Name, an empty Content and an entry that is no table.
    Load(R"(
        open, gem_price = true, 7
        ProductGroups = { { Items = {
            { Name = "fixed", Content = { energy = 10 }, Price = { diamonds = 5 }, Advertised = true,
              IsActive = function() return false end },
            { Name = "scripted", Content = { gold = 20 }, Price = function() return { Diamonds = gem_price } end,
              IsActive = function() return open end, AmountKey = "daily", Amount = 3 },
            { Name = "video", Content = { energy = 5 }, Advertised = true, AmountKey = "video" },
            { Name = "two", Content = { gold = 1 }, Price = { stars = "x", gold = 9 } },
            { Name = "numeric", Content = { gold = 1 }, Price = function() return { gold = 2 } end, AmountKey = "n",
              Amount = 2, AmountMod = -2,
              IsActive = function() return 1 end },
            { Name = "broken", Content = { gold = 1 }, Price = "cheap" },
            { Content = { gold = 1 } },
            { Name = "empty", Content = {} },
            "not a table",
        } } }
    )");
    ExpectError("TryCreate. Unable create RewardContent at index 6. Can't parse Price.");
    ExpectError("Can't read name field");
    ExpectError("Incorrect lua table record");
    ExpectError("Incorrect Price table size two");
    // Whether the bad entry comes first is the table's own order.
    Testing::AllowError("Incorrect Price table for item two");

    const auto group = Create<EnergyGroup>(1, ProductGroupType::Energy);
    ASSERT_TRUE(group);
    ASSERT_THAT(Names(*group), ElementsAre("fixed", "scripted", "video", "two", "numeric"));
    const auto& packs = group->ItemsImpls();

    // A price of its own makes a pack always available and never advertised.
    EXPECT_TRUE(packs[0]->IsActive());
    // The table says Advertised = true and has a function that answers false, but the fixed price
    // overrules both.
    EXPECT_FALSE(packs[0]->Advertised());
    EXPECT_EQ(packs[0]->GetPrice(), (CurrencyValue{CurrencyType::Diamonds, 5}));

    // A function is asked again at every call.
    EXPECT_EQ(packs[1]->GetPrice(), (CurrencyValue{CurrencyType::Diamonds, 7}));
    // Changes the globals behind the pack without reading the group again. The price goes from 7
    // to 9 and the pack closes, which shows that neither answer was kept from before.
    lua.LuaObject()->Run("gem_price, open = 9, false", "test");
    EXPECT_EQ(packs[1]->GetPrice(), (CurrencyValue{CurrencyType::Diamonds, 9}));
    EXPECT_FALSE(packs[1]->IsActive());
    EXPECT_EQ(packs[1]->AmountKey(), "daily");
    EXPECT_EQ(packs[1]->DefaultAmount(), 3);
    // Without an AmountMod the step is -1; the fifth pack sets its own, -2.
    EXPECT_EQ(packs[1]->AmountModificator(), -1);

    // With neither a table nor a function for Price there is no price at all, which differs from a
    // price of 0. A missing Amount does read as 0.
    EXPECT_EQ(packs[2]->GetPrice(), std::nullopt);
    EXPECT_TRUE(packs[2]->Advertised());
    EXPECT_EQ(packs[2]->DefaultAmount(), 0);

    // The Price table has two entries and one is unusable, yet the usable gold price still counts.
    // The size is reported as an error all the same.
    EXPECT_EQ(packs[3]->GetPrice(), (CurrencyValue{CurrencyType::Gold, 9}));
    EXPECT_EQ(packs[4]->AmountModificator(), -2);

    // An availability function whose answer is not a flag closes the pack.
    ExpectError("GetPrice. Can't invoke ProductGroups[1].Items[5].IsActive lua function");
    // The function answers the number 1, which Lua would take as true, but only a boolean is
    // accepted. The error calls this pack Items[5], counting from 1, where the list here counts
    // from 0.
    EXPECT_FALSE(packs[4]->IsActive());
}

TEST_F(ProductGroupsTest, StorePacksNeedAProductIdARewardAndAPrice)
{
    Load(R"(
        ProductGroups = {
            { Items = {
                { Sku = "gems_1", Content = { diamonds = 80 }, Price = 99 },
                { Content = { diamonds = 80 }, Price = 99 },
                { Sku = "gems_0", Content = {}, Price = 99 },
                { Sku = "gems_x", Content = { diamonds = 1 } },
                { Sku = "gems_n", Content = { diamonds = 1 }, Price = -99 },
            } },
            { Items = { { Sku = "deal", Price = 299, NoReward = true }, { Sku = "deal_2", Price = 499 },
                        { Sku = "deal_n", Price = -1 } } },
            { },
        }
    )");
    ExpectError("LuaTable: Key 'Sku' not found!");
    ExpectError("gems_x. Key \"Price\" is not found");
    ExpectError("Diamonds. Key \"Items\" is not found");
    // A price below 0 would take from the lifetime value what the player pays.
    ExpectError("gems_n. Price -99 is below 0");
    ExpectError("deal_n. Price -1 is below 0");

    const auto store = Create<StoreProductGroup>(1, ProductGroupType::Diamonds);
    ASSERT_TRUE(store);
    // Of five entries only gems_1 has all that is needed. The others lack a Sku, a reward or a
    // Price, or have a price below 0.
    ASSERT_EQ(store->ItemsImpls().size(), 1U);
    const IStoreContent& gems = *store->ItemsImpls()[0];
    EXPECT_EQ(gems.Sku(), "gems_1");
    EXPECT_EQ(gems.ConfigPrice(), 99);
    EXPECT_EQ(gems.Reward()->Source(), "purchase");
    EXPECT_FALSE(gems.IsActive());

    const auto deals = Create<BestDealsStoreGroup>(2, ProductGroupType::BestDeals);
    // Best deals may come without Content, unlike the packs of the store group above. The price is
    // still checked, so deal_n is dropped.
    ASSERT_EQ(deals->ItemsImpls().size(), 2U);
    EXPECT_TRUE(deals->ItemsImpls()[0]->NoReward());
    EXPECT_FALSE(deals->ItemsImpls()[1]->NoReward());
    EXPECT_EQ(deals->ItemsImpls()[1]->Reward(), nullptr);

    // A table without Items fails the whole group, where a bad entry costs only itself.
    EXPECT_FALSE(Create<StoreProductGroup>(3, ProductGroupType::Diamonds));
}

TEST_F(ProductGroupsTest, AnOfferPutsItsCurrenciesIntoABestDeal)
{
    Load(R"(ProductGroups = { { Items = { { Sku = "deal", Price = 299 } } } })");
    // The group is a temporary that goes at the end of this statement, so the deal has to live on
    // without it.
    const auto deal = Create<BestDealsStoreGroup>(1, ProductGroupType::BestDeals)->ItemsImpls().front();

    ExpectError("TryAssignReward. source is null or empty");
    EXPECT_FALSE(deal->TryAssignReward({.Diamonds = 5}, ""));
    ExpectError("TryAssignReward. Reward is empty");
    EXPECT_FALSE(deal->TryAssignReward({}, "offer_1"));
    // Both refusals, for an empty source and for an empty reward, leave the deal as it was.
    EXPECT_EQ(deal->Reward(), nullptr);

    ASSERT_TRUE(deal->TryAssignReward({.Diamonds = 5, .Energy = 30}, "offer_7"));
    EXPECT_EQ(deal->Reward()->Source(), "offer_7");
    // One item for each currency that was given; those left out of the initializer add none.
    EXPECT_EQ(deal->Reward()->Items().size(), 2U);
}

TEST_F(ProductGroupsTest, ARefreshableGroupReadsItsTableAgainAndKeepsItWhenTheTableIsGone)
{
    Load(R"(ProductGroups = {
        { IsNeedRefresh = true, Items = { { Name = "a", Content = { gold = 1 }, Price = { gold = 1 } } } },
        { Items = { { Name = "b", Content = { gold = 1 }, Price = { gold = 1 } } } },
    })");
    const auto refreshed = Create<DailyDealsGroup>(1, ProductGroupType::DailyDeals);
    const auto fixed = Create<LootboxesGroup>(2, ProductGroupType::LootBoxes);

    // Adds the same pack to both tables, so that only IsNeedRefresh can make the difference
    // between the groups.
    lua.LuaObject()->Run(R"(ProductGroups[1].Items[2] = { Name = "c", Content = { gold = 2 }, Price = { gold = 2 } }
                            ProductGroups[2].Items[2] = ProductGroups[1].Items[2])",
                         "test");
    refreshed->Refresh(lua);
    fixed->Refresh(lua);
    EXPECT_THAT(Names(*refreshed), ElementsAre("a", "c"));
    EXPECT_THAT(Names(*fixed), ElementsAre("b"));
    // One message for two calls: the group without the flag does nothing.
    EXPECT_EQ(LogCount("Settings refreshed"), 1);

    lua.LuaObject()->Run("ProductGroups[1] = nil", "test");
    ExpectError("Refresh. Can't get \"ProductGroups[1]\" lua table");
    refreshed->Refresh(lua);
    // The failed refresh must not empty the group, or a broken script would take away packs that
    // were already on offer.
    EXPECT_THAT(Names(*refreshed), ElementsAre("a", "c"));
}

TEST_F(ProductGroupsTest, TheHelperReadsQuietlyWhenAskedAndCallsFunctionsByTheirPath)
{
    Load(R"(calls = 0
            ProductGroups = { { Items = { { Price = function() calls = calls + 1 return calls end } } } })");
    const auto table = GroupTable(1);
    EXPECT_FALSE(LuaHelper::TryGetTableValue<bool>("Energy", *table, "Missing", true));
    // The last argument above asks for silence, so a missing key gives no value and no log line
    // either.
    EXPECT_EQ(LogCount("Missing"), 0);

    const auto results = LuaHelper::CallFunction(lua, "ProductGroups[1].Items[1].Price");
    ASSERT_TRUE(results);
    EXPECT_THAT(*results, ElementsAre(Value(1)));
    const auto function = LuaHelper::GetObject(lua, "ProductGroups[1].Items[1].Price");
    ASSERT_TRUE(function && function->size() == 1);
    // GetObject finds the function by its path without running it, so the counter still stands at
    // 1 from the single CallFunction.
    EXPECT_EQ(lua.GetGlobal("calls"), Value(1));

    ExpectError("chunk");
    // ProductGroups[9] is nil, so indexing it fails inside Lua. The helper logs that error and
    // gives an empty result.
    EXPECT_FALSE(LuaHelper::CallFunction(lua, "ProductGroups[9].Price"));
}

} // namespace
} // namespace Game::Bank::ProductGroups
