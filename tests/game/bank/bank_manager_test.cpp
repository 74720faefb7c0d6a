#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/online/services_endpoint.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/store/in_app_product.h"
#include "engine/store/payment_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/game_remote_config.h"
#include "game/economy/currency_helper.h"
#include "game/economy/loot_box.h"
#include "game/economy/reward.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/game/bank/bank_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace Game::Bank
{
namespace
{

using OrvelEngine::PaymentSystem::PaymentManager;
using OrvelEngine::PaymentSystem::PaymentState;
using OrvelEngine::PaymentSystem::Validation::ValidationRequestModel;
using OrvelEngine::PaymentSystem::Validation::ValidationResult;
using ProductGroups::ProductGroupType;
using Testing::AllowError;
using testing::ElementsAre;
using Testing::ExpectError;

using BankManagerTest = BankTest;

/// A verdict on the receipt of one purchase, whose transaction id the product's name gives.
ValidationRequestModel Passed(const std::string& sku)
{
    return ValidationRequestModel("t." + sku, sku, "GPA.1", std::nullopt, std::nullopt, std::nullopt);
}

TEST_F(BankManagerTest, ReadsTheCatalogueAndSellsOnePurchaseAtATimePayingItOnce)
{
    CreateBank();
    ASSERT_TRUE(bank->Initialized());
    const auto gems = bank->TryGetStoreProduct("DIAMONDS_1");
    ASSERT_TRUE(gems && gems->IsActive());
    EXPECT_EQ(gems->StoreProduct()->LocalizedPrice(), "$0.99");

    const std::int64_t before = Balance(CurrencyType::Diamonds);
    ASSERT_TRUE(bank->Purchase("diamonds_1"));
    EXPECT_TRUE(bank->HasActiveTransaction());
    ExpectError("Can't start a transaction, because the other is in process.");
    EXPECT_FALSE(bank->Purchase("diamonds_2"));
    Answer();

    EXPECT_FALSE(bank->HasActiveTransaction());
    EXPECT_EQ(Balance(CurrencyType::Diamonds), before + 80);
    EXPECT_THAT(completions, ElementsAre("Fail diamonds_2", "Success diamonds_1"));
    Answer();
    EXPECT_EQ(Balance(CurrencyType::Diamonds), before + 80);

    ExpectError("TryGetStoreProduct. Sku \"nothing\" is not found");
    ExpectError("Purchase. nothing is not found");
    EXPECT_FALSE(bank->Purchase("nothing"));
}

TEST_F(BankManagerTest, ACancelledOrPendingPurchasePaysNothingAndFreesTheBank)
{
    CreateBank();
    const std::int64_t before = Balance(CurrencyType::Gold);
    AnswerSheet("Cancel");
    ASSERT_TRUE(bank->Purchase("gold_1"));
    Answer();
    AnswerSheet("Pending");
    ASSERT_TRUE(bank->Purchase("gold_1"));
    Answer();

    EXPECT_FALSE(bank->HasActiveTransaction());
    EXPECT_EQ(Balance(CurrencyType::Gold), before);
    EXPECT_THAT(completions, ElementsAre("Cancel gold_1", "Pending gold_1"));
}

TEST_F(BankManagerTest, APurchaseStillPendingAtQuittingIsPaidOnceAtALaterStart)
{
    CreateBank();
    const std::int64_t before = Balance(CurrencyType::Diamonds);
    Settings::SetFloat(Platform::Billing::TestStore::PendingDelaySetting, 1);
    AnswerSheet("Pending");
    ASSERT_TRUE(bank->Purchase("diamonds_2"));
    Answer();
    EXPECT_THAT(completions, ElementsAre("Pending diamonds_2"));

    for (int start = 0; start < 2; ++start)
    {
        Restart(TimeSpan::FromSeconds(5));
        EXPECT_TRUE(bank->Initialized());
        EXPECT_EQ(Balance(CurrencyType::Diamonds), before + 450) << "start " << start;
    }
    Settings::DeleteKey(Platform::Billing::TestStore::PendingDelaySetting);
}

TEST_F(BankManagerTest, ABestDealSettledAfterEightDaysIsPaidOnceAndFinished)
{
    CreateBank();
    const std::int64_t before = Balance(CurrencyType::Diamonds);
    const auto deal = bank->TryGetBestDealStoreProduct("best_deal_1");
    ASSERT_TRUE(deal);
    ASSERT_TRUE(deal->TryAssignReward({.Diamonds = 500}, "offer_test"));
    Settings::SetFloat(Platform::Billing::TestStore::PendingDelaySetting, 8 * 86400);
    AnswerSheet("Pending");
    ASSERT_TRUE(bank->Purchase("best_deal_1"));
    Answer();
    EXPECT_THAT(completions, ElementsAre("Pending best_deal_1"));

    // Only the record knows what the deal pays: the next start's shop has assigned it nothing.
    for (int start = 0; start < 2; ++start)
    {
        Restart(TimeSpan::FromDays(start == 0 ? 8.5 : 1));
        EXPECT_TRUE(bank->Initialized()) << "start " << start;
        EXPECT_EQ(Balance(CurrencyType::Diamonds), before + 500) << "start " << start;
        EXPECT_EQ(Testing::LogCount("is left for the next start"), 0);
    }
    EXPECT_EQ(Testing::LogCount("Delayed transaction"), 1) << "finished at the store at the first start";
    Settings::DeleteKey(Platform::Billing::TestStore::PendingDelaySetting);
}

TEST_F(BankManagerTest, AValidatedPurchaseIsRecordedAndCountsOnceInTheLifetimeValue)
{
    CreateBank();
    std::vector<std::string> validated;
    bank->OnValidationCompleted.AddListener(
        bank.Get(), [&](const ProductGroups::IStoreContent& content) { validated.push_back(content.Sku()); });
    // As in a game that never asked for it before its first purchase.
    ASSERT_TRUE(DataRequesterLocal::Instance()->ChangeDataByQuery("DELETE FROM g_values WHERE name = 'p_iap_ltv'"));
    ASSERT_FALSE(DataAccess::Instance()->GlobalValueTryGet("p_iap_ltv"));

    PaymentManager::Instance()->OnFinishValidation(Passed("diamonds_2"), ValidationResult::Passed);
    EXPECT_EQ(bank->PurchasesCount(), 1);
    EXPECT_EQ(bank->Ltv(), 499);
    PaymentManager::Instance()->OnFinishValidation(Passed("diamonds_1"), ValidationResult::Passed);
    EXPECT_EQ(bank->Ltv(), 499 + 99);
    EXPECT_THAT(bank->PurchasedProducts(), ElementsAre("diamonds_2", "diamonds_1"));
    EXPECT_EQ(bank->DaysSinceLastPurchase(), 0);

    // The queue hands a verdict over again when the game was ended before it could drop it: it counts once.
    PaymentManager::Instance()->OnFinishValidation(Passed("diamonds_1"), ValidationResult::Passed);
    EXPECT_EQ(bank->PurchasesCount(), 2);
    EXPECT_EQ(bank->Ltv(), 499 + 99);

    // A receipt that fails leaves no record; the reward stays paid.
    PaymentManager::Instance()->OnFinishValidation(Passed("gold_1"), ValidationResult::Failed);
    EXPECT_EQ(bank->PurchasesCount(), 2);
    EXPECT_THAT(validated, ElementsAre("diamonds_2", "diamonds_1"));
}

TEST_F(BankManagerTest, AQueuedReceiptWhoseAttributionRepeatsTheEventsKeysHoldsUpNoPurchase)
{
    bank = nullptr;
    QuitGame();
    // With the backend that checks the receipts.
    const Testing::TempFolder store;
    ::Services::LocalServices services(::Services::Options{.store = store.Path()});
    ASSERT_TRUE(services.Start());
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(
        *OrvelEngine::Services::ServicesEndpoint::Parse(services.ClientValues().dump()));
    // A save edited to queue a receipt whose attribution names keys that the purchase's events carry themselves.
    const std::string queue = Utils::PathCombine(AppPaths::PersistentData(), "payment_validation.json");
    ASSERT_TRUE(Files::Write(queue, R"([{"iapId":"t.edited","sku":"diamonds_1","pid":"GPA.9","rcdict":null,)"
                                    R"("rcb64":null,"attribution":{"player_id":"p","Sku":"s","entity_id":"e"}}])"));
    // Its events that would hold the player's id twice are left out, with an error each, and the backend refuses it.
    AllowError("is not sent: An item with the same key has already been added. Key: player_id");
    AllowError("AuthService: bad_request");
    AllowError("AuthServiceValidationRequest: google [t.edited] diamonds_1 ApiError 400");
    StartGame();
    StartBank();
    CreateBank();

    ASSERT_TRUE(bank->Purchase("diamonds_2"));
    Answer();
    EXPECT_THAT(completions, ElementsAre("Success diamonds_2"));
    EXPECT_TRUE(StepUntilInRealTime([this] { return bank->PurchasesCount() == 1; }, 10))
        << "the edited receipt held up the purchase's behind it";
    EXPECT_THAT(bank->PurchasedProducts(), ElementsAre("diamonds_2"));
    EXPECT_FALSE(Files::IsFile(queue));
    bank = nullptr;
    QuitGame();
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);
    StartGame();
}

TEST_F(BankManagerTest, AVerdictEndedBeforeItsLifetimeValueIsWrittenIsRecordedWholeWhenHandedOverAgain)
{
    CreateBank();
    const std::int64_t before = bank->Ltv();
    // As a game ended at the write of the lifetime value, after the purchase's row: the write fails.
    const auto sql = [file = DataRequesterLocal::Instance()->Connection().DatabaseFilePath()](const char* text) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, text, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
    };
    sql("CREATE TRIGGER ended BEFORE UPDATE ON g_values WHEN NEW.name = 'p_iap_ltv' "
        "BEGIN SELECT RAISE(ABORT, 'ended'); END");
    AllowError("ended");
    PaymentManager::Instance()->OnFinishValidation(Passed("diamonds_2"), ValidationResult::Passed);
    sql("DROP TRIGGER ended");
    EXPECT_EQ(bank->PurchasesCount(), 0) << "the row went with the lifetime value";

    // The queue hands the verdict over again at the next start.
    PaymentManager::Instance()->OnFinishValidation(Passed("diamonds_2"), ValidationResult::Passed);
    EXPECT_EQ(bank->PurchasesCount(), 1);
    EXPECT_EQ(bank->Ltv(), before + 499);
}

TEST_F(BankManagerTest, TheDailyResetFillsTheCountersThatPurchasesThenUseUp)
{
    CreateBank();
    EXPECT_EQ(bank->TryGetAmount("energy_video"), 3);
    EXPECT_EQ(bank->TryGetAmount("daily_chest"), 1);
    EXPECT_TRUE(bank->ModifyAmount("energy_video", -1));
    EXPECT_EQ(bank->TryGetAmount("energy_video"), 2);
    EXPECT_FALSE(bank->ModifyAmount("unknown", -1));
    EXPECT_EQ(bank->TryGetAmount(""), std::nullopt);
    EXPECT_THAT(DataAccess::Instance()->GlobalValueGetAs<std::string>("bank_manager"),
                testing::HasSubstr(R"("energy_video":2)"));
    // Joining an event fills the event energy packs' counters and leaves the others alone.
    EXPECT_TRUE(bank->ModifyAmount("event_energy_video", -1));
    EXPECT_EQ(bank->TryGetAmount("event_energy_video"), 2);
    bank->ResetEventEnergyGroupCounters();
    EXPECT_EQ(bank->TryGetAmount("event_energy_video"), 3);
    EXPECT_EQ(bank->TryGetAmount("energy_video"), 2);

    // The next local day.
    Clock::SkipWallTime(TimeSpan::FromDays(1));
    StepFrames(3);
    EXPECT_EQ(bank->TryGetAmount("energy_video"), 3);
}

TEST_F(BankManagerTest, ACounterRecordOfAnOlderCatalogueOrDamagedStillCountsEveryPackToday)
{
    CreateBank();
    ASSERT_TRUE(bank->ModifyAmount("energy_video", -3));
    // Written before the daily deals' chest was sold: the chest is counted from its day's amount, the rest as stored.
    DataAccess::Instance()->GlobalValueSet("bank_manager", R"({"amounts":{"energy_video":0}})");
    Restart(TimeSpan::FromMinutes(1));
    EXPECT_EQ(bank->TryGetAmount("energy_video"), 0);
    EXPECT_EQ(bank->TryGetAmount("daily_chest"), 1);
    EXPECT_THAT(DataAccess::Instance()->GlobalValueGetAs<std::string>("bank_manager"),
                testing::HasSubstr(R"("daily_chest":1)"));

    // Unreadable: each pack is counted again from its day's amount, rather than sold without end until midnight.
    DataAccess::Instance()->GlobalValueSet("bank_manager", R"({"amounts":{"energy_video":)");
    ExpectError("The counters can't be read");
    Restart(TimeSpan::FromMinutes(1));
    EXPECT_EQ(bank->TryGetAmount("energy_video"), 3);
    EXPECT_EQ(bank->TryGetAmount("event_energy_small"), 5);
    EXPECT_TRUE(bank->ModifyAmount("energy_video", -1));

    // So is a record without its table, or one that is gone, once the day's reset has been served.
    for (const char* record : {"{}", R"({"amounts":null})", ""})
    {
        DataAccess::Instance()->GlobalValueSet("bank_manager", std::string(record));
        Restart(TimeSpan::FromMinutes(1));
        EXPECT_EQ(bank->TryGetAmount("energy_video"), 3) << record;
        EXPECT_TRUE(bank->ModifyAmount("daily_chest", -1)) << record;
        EXPECT_EQ(bank->TryGetAmount("daily_chest"), 0) << record;
    }
}

TEST_F(BankManagerTest, EveryChestThatAPackSellsCanBeMade)
{
    // The daily deals' chest once named a reward chest by its type, which only the card chests are made from.
    CreateBank();
    int chests = 0;
    for (const auto& group : bank->ProductGroups())
    {
        const auto* packs = dynamic_cast<const ProductGroups::IRewardContentGroup*>(group.get());
        if (!packs)
        {
            continue;
        }
        for (const auto& pack : packs->ItemsImpls())
        {
            for (const auto& item : pack->Reward().GetFilteredItems<Types::RewardItemLootbox>())
            {
                for (const auto& chest : item->CreateLootboxes("test"))
                {
                    ASSERT_NE(chest, nullptr) << pack->Name();
                    EXPECT_TRUE(chest->IsValid()) << pack->Name();
                    EXPECT_EQ(chest->Type(), item->Type()) << pack->Name();
                    EXPECT_NE(chest->GetReward(), nullptr) << pack->Name();
                    ++chests;
                }
            }
        }
    }
    EXPECT_GE(chests, 4);
}

TEST_F(BankManagerTest, ADisposedBankNoLongerFollowsTheRemoteConfiguration)
{
    CreateBank();
    bank->Dispose();
    // The bank stays alive but closed: a new configuration must not reach it through its closed script.
    Container::Get<IGameRemoteConfig>()->OnActivateNewConfig().Invoke();
    EXPECT_EQ(Testing::LogCount("RefreshSettings"), 0);
}

TEST_F(BankManagerTest, TheShopOpensOnlyForTheCurrenciesItSells)
{
    CreateBank();
    for (const CurrencyType currency : {CurrencyType::Stars, CurrencyType::Spins})
    {
        ExpectError("OpenShop. CurrencyType " + EnumName(currency) + " is not implemented");
        EXPECT_FALSE(bank->OpenShop(currency, false, {}));
    }
    // The merge events' energy has its packs; a currency that the bank does not sell gets the plain dialog.
    EXPECT_TRUE(bank->SellsCurrency(CurrencyType::EventEnergy));
    EXPECT_TRUE(bank->SellsCurrency(CurrencyType::Energy));
    EXPECT_FALSE(bank->SellsCurrency(CurrencyType::Stars));
    int closed = 0;
    Helpers::OpenShopOrRefuse(CurrencyType::Stars, false, [&closed] { ++closed; });
    auto* dialog = Container::Get<OrvelEngine::Windows::IWindowsManager>()->GetWindow("Win1BtnDlg");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(bank->OpenedWinBank(), nullptr);
    dialog->Close();
    Wait(1);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace Game::Bank
