#include "tests/game/bank/bank_test.h"

#include "engine/core/container.h"
#include "game/economy/player_game.h"
#include "platform/objects/frame.h"
#include "tests/support/log_watch.h"

namespace Game::Bank
{

using OrvelEngine::PaymentSystem::IPaymentTransaction;
using OrvelEngine::PaymentSystem::TransactionState;

std::shared_ptr<IPaymentTransaction> TestGameRepository::TryCreate(const std::string& sku)
{
    const auto content = bank ? bank->TryGetStoreProduct(sku) : nullptr;
    if (!content || (!content->Reward() && !content->NoReward()))
    {
        return nullptr;
    }
    const auto reward = content->Reward() ? std::make_shared<const Types::Reward>(*content->Reward()) : nullptr;
    return std::make_shared<TestGameTransaction>("t" + std::to_string(++made), content->Sku(), reward);
}

void TestGameRepository::Add(std::shared_ptr<IPaymentTransaction> transaction)
{
    transactions.push_back(std::move(transaction));
}

void TestGameRepository::Remove(const std::shared_ptr<IPaymentTransaction>& transaction)
{
    std::erase(transactions, transaction);
}

bool TestGameRepository::HasTransaction(std::string_view sku) const
{
    return std::ranges::any_of(transactions, [sku](const auto& entry) { return entry->Sku() == sku; });
}

std::shared_ptr<IPaymentTransaction> TestGameRepository::TryGetLastTransaction(TransactionState state) const
{
    for (auto entry = transactions.rbegin(); entry != transactions.rend(); ++entry)
    {
        if ((*entry)->State() == state)
        {
            return *entry;
        }
    }
    return nullptr;
}

std::shared_ptr<IPaymentTransaction> TestGameRepository::TryGetLastTransaction(std::string_view sku,
                                                                               TransactionState state) const
{
    for (auto entry = transactions.rbegin(); entry != transactions.rend(); ++entry)
    {
        if ((*entry)->Sku() == sku && (*entry)->State() == state)
        {
            return *entry;
        }
    }
    return nullptr;
}

void TestGameRepository::SetState(const std::shared_ptr<IPaymentTransaction>& transaction, TransactionState state)
{
    transaction->SetState(state);
}

BankTest::BankTest() = default;

BankTest::~BankTest() = default;

void BankTest::SetUp()
{
    GameTest::SetUp();
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Platform::Billing::SetClientFactory(store.Factory());
    // All but one, which the store leaves undescribed.
    for (const char* sku : {"diamonds_1", "diamonds_2", "diamonds_3", "diamonds_4", "diamonds_5", "gold_1", "gold_2",
                            "gold_3", "gold_4", "best_deal_1", "best_deal_2", "best_deal_3"})
    {
        Platform::Billing::ProductDetails details;
        details.sku = sku;
        details.title = sku;
        details.price = "$0.99";
        details.priceAmountMicros = 990000;
        details.priceCurrencyCode = "USD";
        store.products[sku] = details;
    }
    StartGame();
    Testing::AllowError("Product \"diamonds_6\" is not found");
    // The backend's receipt checks are not part of these tests.
    Testing::AllowError("there is no way to execute the validation request");
}

void BankTest::TearDown()
{
    bank = nullptr;
    OrvelEngine::PaymentSystem::PaymentManager::DestroyObject();
    Platform::Billing::SetClientFactory(nullptr);
    Device::OverrideReachability(std::nullopt);
    GameTest::TearDown();
}

void BankTest::CreateBank()
{
    bank = std::make_shared<BankManager>(
        [](IBankManager& catalogue) { return std::make_shared<TestGameRepository>(catalogue); });
    bank->OnPurchaseCompleted.AddListener(bank.get(), [this](OrvelEngine::PaymentSystem::PaymentState state,
                                                             std::shared_ptr<ProductGroups::IStoreContent> content) {
        completions.push_back(EnumName(state) + " " + (content ? content->Sku() : "none"));
    });
    Answer();
}

void BankTest::Answer()
{
    for (int frame = 0; frame < 3; ++frame)
    {
        store.Answer();
        StepFrames();
    }
}

std::int64_t BankTest::Balance(CurrencyType currency) const
{
    return Container::Get<IPlayerGame>()->GetCurrencyValue(currency);
}

} // namespace Game::Bank
