/*
 * Drives PaymentManager against the desktop test store and checks which events a purchase raises
 * and what it leaves on disk and in the repository. Run ends the previous run and starts another
 * with a new store and repository over the same data folder, so a second call stands for a
 * restart. Listeners turn the payment events into lines of text in events, which the tests clear
 * between stages and compare whole, order included. The store's reply to a purchase follows
 * AnswerSetting, which starts as Buy.
 */
#include "engine/store/payment_manager.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/services/test_store.h"
#include "tests/engine/store/test_transactions.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine::PaymentSystem
{
namespace
{

using testing::ElementsAre;

/// The payments over the desktop test store, with its files, across runs that end at any point.
class TestStorePaymentTest : public Testing::PlatformTest
{
protected:
    TestStorePaymentTest()
    {
        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Settings::SetString(Platform::Billing::TestStore::AnswerSetting, "Buy");
    }
    // The manager goes first, while the client factory is still set. The overrides are
    // process-wide and would otherwise reach the next test.
    ~TestStorePaymentTest() override
    {
        PaymentManager::DestroyObject();
        Platform::Billing::SetClientFactory(nullptr);
        Settings::DeleteKey(Platform::Billing::TestStore::AnswerSetting);
        Device::OverrideReachability(std::nullopt);
    }

    /// A run of the game as far as its store: a new test store on the same folder, as after a restart.
    void Run()
    {
        PaymentManager::DestroyObject();
        testStore = std::make_shared<Platform::Billing::TestStore>(
            dataFolder / "store",
            std::vector<Platform::Billing::TestStoreProduct>{{"gems", {}, "Gems", "", 990000, 0}});
        Platform::Billing::SetClientFactory(testStore->Factory());
        // Its constructor reads the transactions the run before left on file, and its numbering
        // starts again at t1.
        repository = std::make_shared<Testing::TestRepository>();
        // The listeners must be in place before Initialize and InitStore raise their events. The
        // tests expect each event once per run, so those of the previous run have to be gone by
        // now.
        PaymentManager::OnRegisterProductsEvent().AddListener(
            [] { PaymentManager::AddProduct("gems", InAppProductType::Consumable); });
        PaymentManager::OnInitEndEvent().AddListener(
            [this](PaymentState state) { events.push_back("init " + EnumName(state)); });
        PaymentManager::OnPurchaseEndEvent().AddListener([this](std::shared_ptr<PaymentResult> result) {
            events.push_back("end " + EnumName(result->State()) + " " +
                             (result->Transaction() ? result->Transaction()->Id() : "-"));
        });
        PaymentManager::Initialize({}, repository, false);
        PaymentManager::InitStore();
        ASSERT_TRUE(StepUntil([] { return PaymentManager::StoreInited(); }));
    }

    std::shared_ptr<Platform::Billing::TestStore> testStore;
    std::shared_ptr<Testing::TestRepository> repository;
    std::vector<std::string> events;
};

TEST_F(TestStorePaymentTest, APurchaseThatTheRunNeverHeardOfIsPaidOnceAtTheNextStart)
{
    for (const bool recordDeleted : {false, true})
    {
        events.clear();
        Run();
        const auto transaction = repository->Make("gems");
        PaymentManager::Purchase(transaction);
        // The store has the purchase on disk, and tells nobody of it until it is on the disk; the run ends before its
        // answer arrives.
        const auto stored =
            Platform::Files::ReadText(testStore->Folder() / Platform::Billing::TestStore::PurchasesFile);
        ASSERT_THAT(stored ? *stored : "", testing::HasSubstr("\"gems\""));
        EXPECT_TRUE(testStore->Purchases().empty());
        ASSERT_TRUE(repository->HasTransaction("gems"));
        if (recordDeleted)
        {
            // Only the file goes. The next Run builds a repository that finds no record and has to
            // make a transaction for the purchase the store still holds.
            ASSERT_TRUE(Platform::Files::Remove(repository->DataPath()));
        }
        events.clear();
        Run();
        // With the record kept, the payment ends under its old id; without it, the new repository
        // makes its first transaction, which is t1.
        const std::string paid = recordDeleted ? "t1" : transaction->Id();
        // The leftover purchase is settled during initialisation, so its end comes before the init
        // event.
        EXPECT_THAT(events, ElementsAre("end Success " + paid, "init Success")) << recordDeleted;
        EXPECT_TRUE(testStore->Purchases().empty());
        EXPECT_TRUE(repository->Transactions().empty());

        events.clear();
        Run();
        EXPECT_THAT(events, ElementsAre("init Success")) << "paid once";
    }
}

TEST_F(TestStorePaymentTest, EachAnswerOfTheSheetEndsThePurchaseAsTheStoreWould)
{
    Run();
    struct Case
    {
        const char* answer;
        std::string end;
    };
    Testing::AllowError("PaymentResult: t");
    Testing::AllowError("Purchase update error [Error] The test store declined the payment");
    for (const Case& test :
         {Case{"Cancel", "end Cancel"}, Case{"Declined", "end Fail"}, Case{"Unavailable", "end ItemUnavailable"}})
    {
        // The store made by Run above stays in use, so the answer has to be read at each purchase,
        // not when the store is built.
        Settings::SetString(Platform::Billing::TestStore::AnswerSetting, test.answer);
        events.clear();
        const auto transaction = repository->Make("gems");
        PaymentManager::Purchase(transaction);
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
        // One repository numbers all the purchases here, so the lines are "end Cancel t1", "end
        // Fail t2" and "end ItemUnavailable t3"; the pending purchase below is t4.
        EXPECT_EQ(events, std::vector{test.end + " " + transaction->Id()});
        EXPECT_TRUE(repository->Transactions().empty());
    }

    // Pending: the wait ends at once, and the purchase is paid once when the store completes it.
    Settings::SetString(Platform::Billing::TestStore::AnswerSetting, "Pending");
    events.clear();
    const auto transaction = repository->Make("gems");
    PaymentManager::Purchase(transaction);
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_THAT(events, ElementsAre("end Pending " + transaction->Id()));
    // Waits a little past the delay, so that the completion falls inside the wait.
    Wait(Platform::Billing::TestStore::PendingDelay() + 2);
    EXPECT_THAT(events, ElementsAre("end Pending " + transaction->Id(), "end Success " + transaction->Id()));
    EXPECT_TRUE(testStore->Purchases().empty());
}

} // namespace
} // namespace OrvelEngine::PaymentSystem
