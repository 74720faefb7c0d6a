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
        deal->noReward = true;
        shop.packs = {gems, deal};
    }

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
    const Json file = File();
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
    EXPECT_EQ(Platform::ToJson(*stored->Reward()),
              Platform::ToJson(*std::dynamic_pointer_cast<IGamePaymentTransaction>(made)->Reward()));
    EXPECT_EQ(next.TryGetLastTransaction("best_deal_1", TransactionState::Created)->Sku(), "best_deal_1");

    // Paid, while the store has yet to finish the purchase: the mark names the store's order and survives the run.
    EXPECT_FALSE(File()[0].contains("paid_order_id"));
    next.MarkPaid(stored, "GPA.7");
    GameTransactionsRepository after(shop);
    EXPECT_EQ(after.TryGetPaidTransaction("gems_1", "GPA.7")->Id(), made->Id());
    EXPECT_FALSE(after.TryGetPaidTransaction("gems_1", "GPA.8")) << "another order of the pack is not paid";
    EXPECT_FALSE(after.TryGetLastTransaction("gems_1", TransactionState::Started));
}

TEST_F(GameTransactionsTest, OnlyAPackOnSaleMakesATransactionButADelayedPurchaseNeedsOnlyThePack)
{
    GameTransactionsRepository repository(shop);
    gems->active = false;
    Testing::ExpectError("TryCreate. Store content gems_1 inactive");
    EXPECT_FALSE(repository.TryCreate("gems_1"));
    EXPECT_TRUE(repository.TryCreateDelayed("gems_1"));

    struct Case
    {
        std::string sku;
        std::string error;
    };
    gems->reward.reset();
    for (const Case& test :
         {Case{"", "TryCreate. SKU is null"}, Case{"gold_9", "TryCreate. Product gold_9 is not found"},
          Case{"gems_1", "TryCreate. gems_1 Reward is null"}})
    {
        Testing::ExpectError(test.error);
        EXPECT_FALSE(repository.TryCreateDelayed(test.sku)) << test.sku;
    }
    EXPECT_FALSE(Platform::Files::IsFile(dataFolder / "payment_transactions.json"));
}

} // namespace
} // namespace Game::PaymentSystem
