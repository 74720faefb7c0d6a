#include "tests/game/bank/bank_test.h"

#include "engine/core/container.h"
#include "game/economy/player_game.h"
#include "platform/os/device.h"
#include "tests/support/log_watch.h"

namespace Game::Bank
{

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
    StartBank();
}

void BankTest::StartBank()
{
    // Made as the application's script makes it, where the script does not.
    if (!Container::TryGet<IBankManager>())
    {
        Container::Register<IBankManager>(std::make_shared<BankManager>([](IBankManager& catalogue) {
            return std::make_shared<PaymentSystem::GameTransactionsRepository>(catalogue);
        }));
    }
}

void BankTest::TearDown()
{
    bank = nullptr;
    QuitGame();
    Platform::Billing::SetClientFactory(nullptr);
    Device::OverrideReachability(std::nullopt);
    GameTest::TearDown();
}

void BankTest::CreateBank()
{
    bank = dynamic_cast<BankManager*>(Container::Get<IBankManager>());
    ASSERT_TRUE(bank);
    bank->OnPurchaseCompleted.AddListener(bank.Get(), [this](OrvelEngine::PaymentSystem::PaymentState state,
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
