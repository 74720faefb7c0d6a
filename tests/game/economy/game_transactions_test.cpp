/*
 * Checks how payment transactions are made from store packs, kept in payment_transactions.json and
 * read back by a later repository. ShopWithPacks shares its packs with the fixture, so a test
 * changes what is on sale by editing gems or deal. TryCreate only builds a transaction; Add and
 * SetState bring it into the file, and a second repository on the same folder plays the next run.
 * The constructor does more than load: it drops old records and moves paid marks into the save.
 */
#include "engine/core/time/orvel_time.h"
#include "engine/store/paid_orders.h"
#include "game/economy/payments/game_transactions_repository.h"
#include "platform/json/json.h"
#include "platform/json/json_mapper.h"
#include "platform/os/files.h"
#include "tests/game/economy/economy_test.h"

namespace Game::PaymentSystem
{
namespace
{

using OrvelEngine::PaymentSystem::TransactionState;

/// A store pack that the test switches on and off.
struct TestStoreContent final : Bank::ProductGroups::IStoreContent
{
    bool IsActive() const override { return active; }
    bool NoReward() const override { return noReward; }
    const Types::Reward* Reward() const override { return reward ? &*reward : nullptr; }
    int ConfigPrice() const override { return 199; }
    const std::string& Sku() const override { return sku; }
    std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> StoreProduct() const override { return nullptr; }
    void AssignStoreProduct(std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct>) override {}

    std::string sku;
    bool active = true;
    bool noReward = false;
    std::optional<Types::Reward> reward;
};

struct ShopWithPacks final : Bank::IBankManager
{
    bool OpenShop(CurrencyType, bool, Callback<void()>) override { return false; }
    bool OpenShop(Bank::ProductGroups::ProductGroupType, bool, Callback<void()>) override { return false; }
    std::shared_ptr<Bank::ProductGroups::IStoreContent> TryGetStoreProduct(const std::string& sku) const override
    {
        for (const auto& pack : packs)
        {
            // The case is ignored, but the pack is returned with its own spelling, so a request
            // for GEMS_1 yields gems_1.
            if (Strings::EqualsIgnoreCase(pack->sku, sku))
            {
                return pack;
            }
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<TestStoreContent>> packs;
};

class GameTransactionsTest : public EconomyTest
{
protected:
    GameTransactionsTest()
    {
        gems->sku = "gems_1";
        gems->reward.emplace("purchase");
        gems->reward->AddCurrency(CurrencyType::Diamonds, 80);
        deal->sku = "best_deal_1";
        // Marks the missing reward as intended; without the flag this pack would be refused, as
        // gems is once its reward is reset.
        deal->noReward = true;
        shop.packs = {gems, deal};
    }

    // Gives null JSON when the file does not exist; a file that exists has to hold valid JSON.
    Json File() const
    {
        const auto text = Platform::Files::ReadText(dataFolder / "payment_transactions.json");
        return text ? *ParseJson(*text) : Json();
    }

    ShopWithPacks shop;
    std::shared_ptr<TestStoreContent> gems = std::make_shared<TestStoreContent>();
    std::shared_ptr<TestStoreContent> deal = std::make_shared<TestStoreContent>();
};

TEST_F(GameTransactionsTest, ATransactionCarriesItsPacksRewardThroughTheFile)
{
    GameTransactionsRepository repository(shop);
    const auto made = repository.TryCreate("GEMS_1");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Sku(), "gems_1") << "the pack's own SKU";
    EXPECT_EQ(made->Id().size(), 36u);
    EXPECT_EQ(made->State(), TransactionState::Created);
    EXPECT_FALSE(Platform::Files::IsFile(dataFolder / "payment_transactions.json")) << "made, not stored";

    repository.Add(made);
    repository.SetState(made, TransactionState::Started);
    const auto dealTransaction = repository.TryCreate("best_deal_1");
    repository.Add(dealTransaction);
    repository.SetState(dealTransaction, TransactionState::Pending);
    const Json file = File();
    // Started is written as 3, a number that the next test uses in a file it writes itself.
    EXPECT_EQ(file[0]["state"], 3);
    EXPECT_TRUE(file[0].contains("reward"));
    EXPECT_FALSE(file[1].contains("reward")) << "a pack sold without a reward of its own";
    EXPECT_FALSE(file[0].contains("attribution"));

    // The next run pays what was stored, whatever the pack pays by then.
    gems->reward->AddCurrency(CurrencyType::Diamonds, 1000);
    GameTransactionsRepository next(shop);
    const auto stored = std::dynamic_pointer_cast<IGamePaymentTransaction>(
        next.TryGetLastTransaction("gems_1", TransactionState::Started));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Id(), made->Id());
    // Both still hold the 80 diamonds without the 1000 added since: the transaction has a copy of
    // the pack's reward, and the file has that copy.
    EXPECT_EQ(Platform::ToJson(*stored->Reward()),
              Platform::ToJson(*std::dynamic_pointer_cast<IGamePaymentTransaction>(made)->Reward()));
    EXPECT_EQ(next.TryGetLastTransaction("best_deal_1", TransactionState::Pending)->Sku(), "best_deal_1");
}

TEST_F(GameTransactionsTest, ARecordThatHoldsAnUnpaidRewardOutlivesTheWeekAndAnEarlierPaidMarkMovesIntoTheSave)
{
    // Eight days are 691200 seconds, one day past the week after which a record may go.
    const std::int64_t eightDays = OrvelEngine::Utils::UtcUnixTimeAsLong() - 8 * 86400;
    const Json reward = Platform::ToJson(*gems->reward);
    // The text opens with the UTF-8 byte order mark, which the reader has to skip. Apart from the
    // id, the first two records differ only in the reward, and that is why deal stays and bare
    // goes. The third is seven days old and has a paid mark, GPA.7, which must reach PaidOrders
    // because its record is dropped.
    const std::string text =
        "\xEF\xBB\xBF" +
        DumpJson(Json::array(
            {{{"id", "deal"}, {"sku", "best_deal_1"}, {"reward", reward}, {"timestamp", eightDays}, {"state", 3}},
             {{"id", "bare"}, {"sku", "best_deal_1"}, {"timestamp", eightDays}, {"state", 3}},
             {{"id", "paid"},
              {"sku", "gems_1"},
              {"reward", reward},
              {"timestamp", eightDays + 86400},
              {"state", 4},
              {"paid_order_id", "GPA.7"}}}));
    ASSERT_TRUE(Platform::Files::Write(dataFolder / "payment_transactions.json", text));
    GameTransactionsRepository repository(shop);
    ASSERT_EQ(repository.Transactions().size(), 1u);
    EXPECT_EQ(repository.Transactions()[0]->Id(), "deal") << "its purchase may settle later, and only it knows the pay";
    EXPECT_TRUE(OrvelEngine::PaymentSystem::PaidOrders::IsPaid("GPA.7"));
    EXPECT_FALSE(OrvelEngine::PaymentSystem::PaidOrders::IsPaid("GPA.8"));
    // Nothing but the constructor has touched the repository's records, so loading itself wrote
    // the shortened file back.
    EXPECT_EQ(File().size(), 1u);
}

TEST_F(GameTransactionsTest, OnlyAPackOnSaleMakesATransactionButADelayedPurchaseNeedsOnlyThePack)
{
    GameTransactionsRepository repository(shop);
    gems->active = false;
    Testing::ExpectError("TryCreate. Store content gems_1 inactive");
    EXPECT_FALSE(repository.TryCreate("gems_1"));
    // The pack is still inactive here; the delayed path skips that one check and keeps those
    // tested below.
    EXPECT_TRUE(repository.TryCreateDelayed("gems_1"));

    struct Case
    {
        std::string sku;
        std::string error;
    };
    // gems has noReward false, so the missing reward becomes an error; deal, with the flag set,
    // passes without one.
    gems->reward.reset();
    for (const Case& test :
         {Case{"", "TryCreate. SKU is null"}, Case{"gold_9", "TryCreate. Product gold_9 is not found"},
          Case{"gems_1", "TryCreate. gems_1 Reward is null"}})
    {
        Testing::ExpectError(test.error);
        EXPECT_FALSE(repository.TryCreateDelayed(test.sku)) << test.sku;
    }
    // Covers the delayed transaction too: it was created above but not added, so there is no file.
    EXPECT_FALSE(Platform::Files::IsFile(dataFolder / "payment_transactions.json"));
}

} // namespace
} // namespace Game::PaymentSystem
