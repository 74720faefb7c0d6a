/*
 * Brings up the game and its bank over the test store for the tests derived from it, and takes
 * them down again. A test calls CreateBank first, which fetches the bank and starts recording
 * purchase results, and then calls Answer after a purchase to give the store frames in which to
 * reply.
 */
#include "tests/game/bank/bank_test.h"

#include "engine/core/container.h"
#include "game/economy/player_game.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"

namespace Game::Bank
{

void BankTest::SetUp()
{
    GameTest::SetUp();
    // The connection and the sheet's answer are in place before the game starts; TearDown removes
    // both, so the next test does not inherit them.
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    AnswerSheet("Buy");
    StartGame();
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
    Settings::DeleteKey(Platform::Billing::TestStore::AnswerSetting);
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

void BankTest::Restart(TimeSpan wallTime)
{
    // The old bank is let go before the quit and the new one fetched after the start. No listener
    // is added to the new bank, so its purchases do not appear in completions.
    bank = nullptr;
    QuitGame();
    // The time passes while no game is running, so the next start meets it all at once.
    Clock::SkipWallTime(wallTime);
    StartGame();
    StartBank();
    bank = dynamic_cast<BankManager*>(Container::Get<IBankManager>());
    Answer();
}

void BankTest::AnswerSheet(std::string_view answer)
{
    Settings::SetString(Platform::Billing::TestStore::AnswerSetting, answer);
}

void BankTest::Answer()
{
    StepFrames(6);
}

std::int64_t BankTest::Balance(CurrencyType currency)
{
    return Container::Get<IPlayerGame>()->GetCurrencyValue(currency);
}

} // namespace Game::Bank
