/*
 * Drives the payment facade through whole runs of the game against a fake store, and compares the
 * exact order of the events that listeners receive. The store's answers wait in a queue until
 * Answer() delivers them, so a test can change the network, the store or the save between a
 * request and its answer. Start() builds a fresh facade and repository, InitStore() begins the
 * connection, and Buy() makes one purchase and delivers what is queued. The database and the fake
 * store belong to the fixture and outlive the facade, so a second Start() in a test plays a
 * restart over the same save and the same store.
 */
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/store/billing/payment_google.h"
#include "engine/store/paid_orders.h"
#include "engine/store/payment_manager.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "tests/engine/store/test_transactions.h"
#include "tests/support/fake_billing_client.h"
#include "tests/support/platform_test.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

namespace OrvelEngine::PaymentSystem
{
namespace
{

using Platform::Billing::BillingResponseCode;
using Platform::Billing::ProductDetails;
using Platform::Billing::PurchaseState;
using Platform::Billing::SkuType;
using testing::ElementsAre;

// Every product gets the same price, given twice: as the text to show and in millionths, where
// 1990000 / 1000000 gives the 1.99 that the description test expects from Price().
ProductDetails Details(std::string sku, SkuType type = SkuType::InApp)
{
    ProductDetails details;
    details.sku = std::move(sku);
    details.type = type;
    details.title = "Pack";
    details.price = "$1.99";
    details.priceAmountMicros = 1990000;
    details.priceCurrencyCode = "USD";
    return details;
}

/// The facade and its store platform over a fake store, with the network up.
class PaymentTest : public Testing::PlatformTest
{
protected:
    // The client factory has to be in place before a facade connects, because the facade's side
    // creates its client through it. The key of each product repeats the SKU inside its details,
    // and only vip is of the subscription type.
    PaymentTest()
    {
        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Platform::Billing::SetClientFactory(store.Factory());
        store.products = {{"gems_small", Details("gems_small")},
                          {"no_ads", Details("no_ads")},
                          {"vip", Details("vip", SkuType::Subs)}};
    }
    // The facade goes first, while the fake store still exists: members are destroyed only after
    // this body has run. The other two calls take back overrides that are not tied to this object
    // and would otherwise reach the next test.
    ~PaymentTest() override
    {
        PaymentManager::DestroyObject();
        Platform::Billing::SetClientFactory(nullptr);
        Device::OverrideReachability(std::nullopt);
    }

    /// One run of the game's payments: the SKUs are registered and the listeners subscribed before the facade
    /// starts, as the shop does it.
    void Start(std::vector<std::pair<std::string, InAppProductType>> skus = {
                   {"gems_small", InAppProductType::Consumable},
                   {"no_ads", InAppProductType::NonConsumable},
                   {"vip", InAppProductType::Subscription}})
    {
        // Ends the previous run and drops its listeners, so they have to be added again below, and
        // a test adds its own after Start(). On the first call there is no facade to destroy,
        // which is allowed.
        PaymentManager::DestroyObject();
        repository = std::make_shared<Testing::TestRepository>();
        // The SKUs are captured by copy, because the listener stays subscribed after Start() has
        // returned and its parameter is gone.
        PaymentManager::OnRegisterProductsEvent().AddListener([skus] {
            for (const auto& [sku, type] : skus)
            {
                PaymentManager::AddProduct(sku, type);
            }
        });
        PaymentManager::OnInitEndEvent().AddListener(
            [this](PaymentState state) { events.push_back("init " + EnumName(state)); });
        PaymentManager::OnPurchaseBeginEvent().AddListener(
            [this](std::string sku) { events.push_back("begin " + sku); });
        PaymentManager::OnPurchaseEndEvent().AddListener([this](std::shared_ptr<PaymentResult> result) {
            results.push_back(result);
            events.push_back("end " + EnumName(result->State()));
        });
        PaymentManager::OnRestoreBeginEvent().AddListener([this] { events.push_back("restore"); });
        PaymentManager::OnRestoreEndEvent().AddListener(
            [this](PaymentState state) { events.push_back("restored " + EnumName(state)); });
        // The validation callback only records what it is given, as the transaction's id and the
        // result, for example "<id> Passed". Tests use the list to see that a receipt is sent once
        // per purchase.
        PaymentManager::Initialize(
            {[this](const Validation::ValidationRequestModel& model, Validation::ValidationResult result) {
                validations.push_back(model.IapId + " " + EnumName(result));
            }},
            repository, false);
    }

    void StartStore(std::vector<std::pair<std::string, InAppProductType>> skus = {
                        {"gems_small", InAppProductType::Consumable},
                        {"no_ads", InAppProductType::NonConsumable},
                        {"vip", InAppProductType::Subscription}})
    {
        // Clears the events of the start itself, so a test compares only what follows. results and
        // validations are kept, so their indexes go on counting over several runs of one test. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        Start(std::move(skus));
        PaymentManager::InitStore();
        store.Answer();
        ASSERT_TRUE(PaymentManager::StoreInited());
        events.clear();
    }

    // Delivers everything queued, not just the answer to this purchase: after a disconnect that
    // includes the reconnection and the delayed purchases it finds. The transaction is returned so
    // that a test can compare it by identity with the one in the results.
    std::shared_ptr<IPaymentTransaction> Buy(const std::string& sku)
    {
        auto transaction = repository->Make(sku);
        PaymentManager::Purchase(transaction);
        store.Answer();
        return transaction;
    }

    // The store holds its client weakly, so this is null once the client is gone. A reconnection
    // makes a new client, so tests ask again instead of keeping an earlier pointer.
    std::shared_ptr<Testing::FakeBillingClient> Client() const { return store.client.lock(); }

    // Declared first and therefore destroyed last, after the store and the recorded results.
    Testing::TestDatabase database;
    Testing::FakeStore store;
    // Null until Start() makes it. Hooks such as sellable and delayable can be set only after
    // that, and have to be set again after each Start().
    std::shared_ptr<Testing::TestRepository> repository;
    // One list for all kinds of event, so that ElementsAre checks their order across kinds and
    // also that nothing else happened.
    std::vector<std::string> events;
    std::vector<std::shared_ptr<PaymentResult>> results;
    std::vector<std::string> validations;
};

TEST_F(PaymentTest, PurchaseChecksComeInOrderAndNeverReachTheStore)
{
    // Made directly, because the fixture has no repository before Start().
    const auto transaction = std::make_shared<Testing::TestTransaction>("t0", "no_ads", 0, TransactionState::Created);
    // Without a facade: NotSupported, with the begin event and the same transaction, logged by nobody.
    std::vector<std::string> seen;
    // These listeners are added while no facade exists, and Purchase must still reach them. They
    // hold local variables by reference, and the DestroyObject call below drops them before the
    // later purchases.
    PaymentManager::OnPurchaseBeginEvent().AddListener([&](std::string sku) { seen.push_back("begin " + sku); });
    PaymentManager::OnPurchaseEndEvent().AddListener([&](std::shared_ptr<PaymentResult> result) {
        seen.push_back("end " + EnumName(result->State()));
        EXPECT_EQ(result->Transaction(), transaction);
    });
    PaymentManager::Purchase(transaction);
    PaymentManager::DestroyObject();
    EXPECT_THAT(seen, ElementsAre("begin no_ads", "end NotSupported"));
    EXPECT_EQ(Testing::LogCount("PaymentResult"), 0);

    // Connecting, with the network down too: the store check comes first.
    Start();
    // No Answer() follows yet, so the store stays in the connecting state for the next purchase.
    PaymentManager::InitStore();
    Device::OverrideReachability(NetworkReachability::NotReachable);
    PaymentManager::Purchase(repository->Make("gems_small"));
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    store.Answer();

    // The network is down as before but the store is now ready, so the same purchase ends one
    // check later, with NoInternetConnection instead of StoreNotReady.
    Device::OverrideReachability(NetworkReachability::NotReachable);
    PaymentManager::Purchase(repository->Make("gems_small"));
    PaymentManager::RestorePurchases();
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Nothing but the second attempt's events follows "init Success": a purchase refused while
    // connecting is not kept and taken up once the store is ready. That differs from a purchase
    // made after a lost connection, which waits.
    EXPECT_THAT(events, ElementsAre("begin gems_small", "end StoreNotReady", "init Success", "begin gems_small",
                                    "end NoInternetConnection", "restore", "restored NoInternetConnection"));
    EXPECT_EQ(store.flows, 0);
    EXPECT_TRUE(repository->Transactions().empty());
}

TEST_F(PaymentTest, RestoreReportsOnlyAcknowledgedPurchasesAndBlocksANonConsumableBoughtAgain)
{
    // Own returns the entry inside the store, so it can be altered in place. Both are
    // acknowledged, because the start would otherwise pay them as unfinished purchases and leave
    // the restore nothing to report.
    store.Own("no_ads", PurchaseState::Purchased).acknowledged = true;
    store.Own("vip", PurchaseState::Purchased).acknowledged = true;
    StartStore();
    PaymentManager::RestorePurchases();
    ASSERT_THAT(events, ElementsAre("restore", "end Success", "end Success", "restored Success"));
    EXPECT_TRUE(results[0]->Restored());
    // A restored purchase is reported as Success with Restored() set, but sends no receipt to
    // validation and leaves no record.
    EXPECT_TRUE(validations.empty());
    EXPECT_TRUE(repository->Transactions().empty());
    EXPECT_TRUE(PaymentManager::Platform()->IsPurchased("no_ads"));
    // A restored subscription does not count as purchased. This is why buying vip below goes
    // through to the store and succeeds, while no_ads is stopped with AlreadyPurchased.
    EXPECT_FALSE(PaymentManager::Platform()->IsPurchased("vip"));
    events.clear();
    PaymentManager::RestorePurchases();
    EXPECT_THAT(events, ElementsAre("restore", "restored Success")) << "a restore pays an order once";

    events.clear();
    Buy("no_ads");
    Buy("vip");
    EXPECT_THAT(events, ElementsAre("begin no_ads", "end AlreadyPurchased", "begin vip", "end Success"));
}

TEST_F(PaymentTest, RestoreBeforeTheStoreIsReadyIsRefused)
{
    Start();
    PaymentManager::RestorePurchases();
    EXPECT_THAT(events, ElementsAre("restore", "restored StoreNotReady"));
}

TEST_F(PaymentTest, EachEndStateIsLoggedAtItsLevelAndListenersGetTheResultAnyway)
{
    Start();
    struct Case
    {
        PaymentState state;
        std::string line;
    };
    for (const Case& test :
         {Case{PaymentState::Pending, "PaymentResult: Pending"}, Case{PaymentState::Fail, "PaymentResult: Fail"},
          Case{PaymentState::ItemUnavailable, "PaymentResult: ItemUnavailable"},
          Case{PaymentState::AlreadyPurchased, "PaymentManager. Incorrect state. AlreadyPurchased"}})
    {
        // Pending is the one state here that must be logged without being an error, so no error is
        // announced for it.
        if (test.state != PaymentState::Pending)
        {
            Testing::ExpectError(test.line);
        }
        // Calls the facade's callback directly, with a result that has no transaction, so each
        // state can be tried without arranging a store answer that leads to it.
        PaymentManager::Instance()->OnPurchaseEndCallback(std::make_shared<PaymentResult>(test.state));
        EXPECT_EQ(Testing::LogCount(test.line), 1) << test.line;
    }
    EXPECT_EQ(results.size(), 4u);
}

TEST_F(PaymentTest, AResultShowsItsPartsAndMasksTheToken)
{
    const auto transaction = std::make_shared<Testing::TestTransaction>("t1", "gems", 0, TransactionState::Started);
    PaymentResult result(transaction, PaymentState::Success);
    result.SetPaymentId(std::nullopt)
        .SetRestored(true)
        .SetReceipt(Json{{"productId", "gems"}, {"purchaseToken", "abcdefghijklmnop"}});
    // The 16-letter token is cut to its first four letters and three stars, "abcd***", so not even
    // its length shows. The missing payment id is written as null. A result without a transaction,
    // as below, has only its state to show.
    EXPECT_EQ(result.ToString(), "PaymentResult: t1\n SKU: gems\n PayState: Success\n Id: null\n Restored: True\n"
                                 " Receipt: {\"productId\":\"gems\",\"purchaseToken\":\"abcd***\"}");
    EXPECT_EQ(PaymentResult(PaymentState::Cancel).ToString(), "PaymentResult: Cancel");
}

TEST_F(PaymentTest, ASecondInitializeIsRefusedAndDestroyingTwiceIsHarmless)
{
    Start();
    // The pointer is kept to prove that the refused call leaves the running facade in place and
    // does not replace it.
    auto* first = PaymentManager::Instance();
    Testing::ExpectError("Only one instance of payment manager is allowed!");
    PaymentManager::Initialize({}, repository, false);
    EXPECT_EQ(PaymentManager::Instance(), first);
    PaymentManager::DestroyObject();
    PaymentManager::DestroyObject();
    EXPECT_EQ(PaymentManager::Instance(), nullptr);
    // The static getters have to answer without a facade too: not ready, and no products.
    EXPECT_FALSE(PaymentManager::StoreInited());
    EXPECT_EQ(PaymentManager::ProductsTotalCount(), 0);
}

TEST_F(PaymentTest, StoreDescribesRegisteredSkusInTwoQueriesAndSkipsWhatDoesNotFit)
{
    // Each SKU is bent in its own way: vip gains an introductory price, gems_small is described as
    // a subscription although it is registered as a consumable, and no_ads is unknown to the
    // store.
    store.products["vip"].introductoryPriceAmountMicros = 1;
    store.products["vip"].introductoryPriceCycles = "2";
    store.products["gems_small"].type = SkuType::Subs;
    store.products.erase("no_ads");
    Testing::ExpectError("Incorrect product type gems_small subs. Expected Consumable");
    // gems_small logs two errors: a description of the wrong type is skipped, and the SKU then
    // counts as not found, just like no_ads.
    Testing::ExpectError("Product \"gems_small\" is not found.");
    Testing::ExpectError("Product \"no_ads\" is not found.");
    Start();
    PaymentManager::InitStore();
    store.Answer();
    const auto client = Client();
    ASSERT_EQ(client->queries.size(), 2u);
    // The in-app SKUs share one query and the subscriptions get the other. The grouping goes by
    // the registered type, so gems_small is still asked for with no_ads.
    EXPECT_EQ(client->queries[0].second, (std::vector<std::string>{"gems_small", "no_ads"}));
    EXPECT_EQ(client->queries[1].second, (std::vector<std::string>{"vip"}));
    EXPECT_THAT(events, ElementsAre("init Success"));
    EXPECT_EQ(PaymentManager::ProductsTotalCount(), 1);
    // Asked for in capitals although it is registered as "vip": the lookup ignores case. The
    // cycles arrive as the text "2" and are read as a number.
    const auto vip = std::dynamic_pointer_cast<Subscription>(PaymentManager::TryGetProduct("VIP"));
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->IntroductoryPriceCycles(), 2);
    EXPECT_FLOAT_EQ(*vip->Price(), 1.99f);

    events.clear();
    // With no SKUs registered at all, the start must still come to its end and report Success.
    Start({});
    PaymentManager::InitStore();
    store.Answer();
    EXPECT_THAT(events, ElementsAre("init Success"));
}

TEST_F(PaymentTest, AConsumableIsConsumedPaidOnceAndItsRecordRemoved)
{
    StartStore();
    const auto transaction = Buy("gems_small");
    ASSERT_THAT(events, ElementsAre("begin gems_small", "end Success"));
    EXPECT_EQ(results[0]->Transaction(), transaction);
    EXPECT_EQ(results[0]->Receipt()["productId"], "gems_small");
    EXPECT_EQ(results[0]->Receipt()["subscription"], false);
    EXPECT_EQ(store.consumed.size(), 1u);
    // The receipt goes to validation under the transaction's own id, which ties the two together.
    EXPECT_THAT(validations, ElementsAre(transaction->Id() + " Passed"));
    EXPECT_EQ(transaction->State(), TransactionState::Success);
    EXPECT_TRUE(repository->Transactions().empty());
    // Removing the last record removes the data file as well; no empty file is left behind.
    EXPECT_FALSE(Platform::Files::IsFile(repository->DataPath()));

    events.clear();
    Buy("no_ads");
    EXPECT_THAT(events, ElementsAre("begin no_ads", "end Success"));
    // A non-consumable is acknowledged and not consumed. The count of one also shows that the
    // consumable bought before it was not acknowledged.
    EXPECT_EQ(store.acknowledged.size(), 1u);
}

TEST_F(PaymentTest, TokensNeverReachTheLog)
{
    StartStore();
    // Makes the store answer the consume with a token that no purchase here has, which leads to
    // the one error message that quotes a token.
    store.consumeAnswerToken = "secret-token-of-another-purchase";
    Testing::ExpectError("Purchase with token secr*** not found");
    Buy("gems_small");
    EXPECT_EQ(Testing::LogCount("secret-token"), 0);
    store.consumeAnswerToken.reset();
    Buy("gems_small");
    EXPECT_EQ(Testing::LogCount("token-of-order-"), 0) << "the results' receipts show them masked";
    // Two purchases log two receipts, each with its token cut to "toke***". Without this count,
    // the zero above would also hold if no receipt were logged.
    EXPECT_EQ(Testing::LogCount("\"purchaseToken\":\"toke***\""), 2);
}

TEST_F(PaymentTest, TheFlowsRefusalsEndTheirTransaction)
{
    StartStore();
    struct Case
    {
        BillingResponseCode code;
        std::string end;
    };
    // ItemAlreadyOwned ends in Fail here because store.owned is empty, so there is no purchase to
    // finish. The same code ends in Success below, once an owned purchase is there.
    for (const Case& test :
         {Case{BillingResponseCode::UserCanceled, "end Cancel"},
          Case{BillingResponseCode::ItemUnavailable, "end ItemUnavailable"},
          Case{BillingResponseCode::ItemAlreadyOwned, "end Fail"}, Case{BillingResponseCode::Error, "end Fail"}})
    {
        Testing::AllowError("PaymentResult");
        Testing::AllowError("Purchase update error");
        events.clear();
        store.flow = {test.code, "refused"};
        const auto transaction = Buy("gems_small");
        EXPECT_THAT(events, ElementsAre("begin gems_small", test.end));
        EXPECT_EQ(results.back()->Transaction(), transaction);
        // A refused flow must take its record with it; a record left behind could be matched to a
        // later purchase of the same SKU.
        EXPECT_TRUE(repository->Transactions().empty());
    }
    // Owned already, and acknowledged: the purchase is finished as it stands.
    store.Own("no_ads", PurchaseState::Purchased).acknowledged = true;
    // No restore has reported this purchase yet, so no_ads is not stopped with AlreadyPurchased
    // and the flow's answer decides.
    store.flow = {BillingResponseCode::ItemAlreadyOwned, "owned"};
    events.clear();
    Buy("no_ads");
    EXPECT_THAT(events, ElementsAre("begin no_ads", "end Success"));
}

TEST_F(PaymentTest, APendingPurchaseEndsTheWaitAndPaysOnceWhenCompleted)
{
    StartStore();
    store.flowPending = true;
    const auto transaction = Buy("gems_small");
    ASSERT_THAT(events, ElementsAre("begin gems_small", "end Pending"));
    EXPECT_EQ(results[0]->Transaction(), transaction);
    // The record stays and its transaction remains Started, because the completion, which may come
    // much later, has to find it and pay with it.
    EXPECT_TRUE(repository->HasTransaction("gems_small"));
    EXPECT_EQ(transaction->State(), TransactionState::Started);

    Client()->CompletePending(store.owned.at(0).purchaseToken);
    store.Answer();
    // The completion adds a second end event without a second begin, and carries the same
    // transaction as the Pending result.
    EXPECT_THAT(events, ElementsAre("begin gems_small", "end Pending", "end Success"));
    EXPECT_EQ(results[1]->Transaction(), transaction);
    EXPECT_FALSE(repository->HasTransaction("gems_small"));
}

TEST_F(PaymentTest, AFlowAnsweredWithAnotherProductEndsItsPurchaseAndTheNextStartPaysWhatWasSold)
{
    StartStore();
    store.flowPending = true;
    const auto waiting = Buy("no_ads");
    store.flowPending = false;
    events.clear();
    // Completed while the next flow is open, it is no answer to that flow.
    Testing::ExpectError("The store answered the purchase of gems_small with no_ads");
    Testing::AllowError("PaymentResult");
    store.flowSku = "no_ads";
    // Purchase is called directly, since Buy() would deliver the flow's answer at once and leave
    // no open flow for the pending purchase to complete in.
    PaymentManager::Purchase(repository->Make("gems_small"));
    Client()->CompletePending(store.owned.at(0).purchaseToken);
    store.Answer();
    ASSERT_THAT(events, ElementsAre("begin gems_small", "end Success", "end Fail"));
    // The events were cleared but the results were not: index 0 is the earlier Pending, 1 the
    // completed no_ads, and 2 the failed gems_small.
    EXPECT_EQ(results.at(1)->Transaction(), waiting);
    EXPECT_EQ(results.at(2)->Transaction()->Sku(), "gems_small") << "the purchase asked for ends, unpaid";
    EXPECT_TRUE(repository->Transactions().empty());

    // What the store sold is left unfinished at the store, and paid by its own SKU at the next start.
    store.flowSku.reset();
    // Two purchases of no_ads are now owned: the one that was pending, and the one sold in place
    // of gems_small. Only the second still has to be acknowledged.
    ASSERT_EQ(store.owned.size(), 2u);
    EXPECT_FALSE(store.owned[1].acknowledged);
    events.clear();
    Start();
    PaymentManager::InitStore();
    store.Answer();
    EXPECT_THAT(events, ElementsAre("end Success", "init Success"));
    EXPECT_EQ(results.back()->Transaction()->Sku(), "no_ads");
}

TEST_F(PaymentTest, AFlowAnsweredWithAPurchaseNeitherBoughtNorPendingEndsUnpaid)
{
    StartStore();
    Testing::ExpectError("The store answered the purchase of gems_small in no state it confirms");
    Testing::AllowError("PaymentResult");
    // The flow itself succeeds, but the purchase in its answer is neither Purchased nor Pending.
    // Without an end of its own for this case, the buyer would wait without limit.
    store.flowState = PurchaseState::Unspecified;
    Buy("gems_small");
    EXPECT_THAT(events, ElementsAre("begin gems_small", "end Fail")) << "the wait for the store's answer ends";
    EXPECT_TRUE(repository->Transactions().empty());
    EXPECT_TRUE(store.consumed.empty());

    // Bought after all, it is paid once by the next start, by its own SKU.
    store.flowState.reset();
    // The state is changed in the store's data without a report to the client, so only the list
    // that the next start asks for can reveal it.
    store.owned.at(0).state = PurchaseState::Purchased;
    events.clear();
    Start();
    PaymentManager::InitStore();
    store.Answer();
    EXPECT_THAT(events, ElementsAre("end Success", "init Success"));
    EXPECT_EQ(store.consumed.size(), 1u);
}

TEST_F(PaymentTest, AKnownPendingPurchaseWithoutARecordCompletingDuringAFlowIsNoAnswerToIt)
{
    // Pending at the store since an earlier run whose record is gone: the start lists it and leaves it pending.
    const std::string token = store.Own("no_ads", PurchaseState::Pending).purchaseToken;
    StartStore();
    // Only opens the flow; its answer stays queued, so that the old pending purchase completes
    // while the flow is open.
    PaymentManager::Purchase(repository->Make("gems_small"));
    Client()->CompletePending(token);
    store.Answer();
    // ElementsAre allows no second end event, so the completion of no_ads neither ends the flow
    // nor pays anything at this point.
    EXPECT_THAT(events, ElementsAre("begin gems_small", "end Success"));
    EXPECT_EQ(results.back()->Transaction()->Sku(), "gems_small") << "the flow's own answer pays it";
}

TEST_F(PaymentTest, APaidPurchaseThatTheStoreReportsAgainTakesNoOtherPurchasesRecord)
{
    StartStore();
    store.flowPending = true;
    const auto waiting = Buy("gems_small");
    store.flowPending = false;
    Buy("gems_small");
    // The token of the second purchase, kept to report it again. The first is still pending, so
    // both purchases share a SKU and only token and order id tell them apart.
    const auto paid = store.consumed.at(0);
    ASSERT_THAT(events, ElementsAre("begin gems_small", "end Pending", "begin gems_small", "end Success"));

    // Told of again after it was paid and consumed: the record of the purchase still pending is not its own.
    Client()->Report({"gems_small", "GPA.2", paid, PurchaseState::Purchased, false});
    store.Answer();
    // Matching a record by SKU alone would take the waiting purchase's record here, and its later
    // completion would have none.
    EXPECT_EQ(waiting->State(), TransactionState::Started);
    EXPECT_EQ(store.consumed.size(), 1u);

    // So the pending one pays with its own record once it completes.
    events.clear();
    Client()->CompletePending(store.owned.at(0).purchaseToken);
    store.Answer();
    EXPECT_THAT(events, ElementsAre("end Success"));
    // Pending, the second purchase's Success, and the first one's Success; the repeated report
    // added nothing.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results.back()->Transaction(), waiting);
    EXPECT_TRUE(repository->Transactions().empty());
    EXPECT_EQ(validations.size(), 2u) << "each purchase counted once";
}

TEST_F(PaymentTest, AFailedConsumeKeepsThePaidMarkSoTheNextStartOnlyFinishesIt)
{
    StartStore();
    store.consume = {BillingResponseCode::Error, "consume failed"};
    Testing::ExpectError("Product consume error [Error] consume failed");
    Buy("gems_small");
    // The buyer gets Success although the consume fails, because the reward is saved before the
    // store is asked to finish the purchase.
    EXPECT_THAT(events, ElementsAre("begin gems_small", "end Success"));
    EXPECT_TRUE(PaidOrders::IsPaid("GPA.1"));
    EXPECT_TRUE(repository->Transactions().empty()) << "the save holds the mark, not the record";

    // The next run: the store still holds the purchase unfinished, and the save says it is paid.
    store.consume = {};
    results.clear();
    events.clear();
    Start();
    PaymentManager::InitStore();
    store.Answer();
    // There is no "end Success" in this run: the mark in the save stops a second payment, and the
    // start only repeats the consume, which empties store.owned.
    EXPECT_THAT(events, ElementsAre("init Success"));
    EXPECT_TRUE(store.owned.empty());
    EXPECT_EQ(validations.size(), 1u) << "its receipt was queued once, in the run that paid it";
}

TEST_F(PaymentTest, APaymentThatIsNotSavedIsNeitherSavedLaterNorFinishedAndTheNextStartPaysItOnce)
{
    // What the listeners hold in memory, as the player's balance does, and store whole at each change.
    std::int64_t diamonds = 0;
    const auto storeDiamonds = [&diamonds] { DataAccess::Instance()->GlobalValueSet("diamonds", diamonds); };
    // failure is captured by copy, because its argument may be a temporary, as the empty lambda
    // further down is, while the listener lives on. The other captures are locals that last for
    // the whole test.
    const auto payDiamonds = [&](const std::function<void()>& failure) {
        PaymentManager::OnPurchaseEndEvent().AddListener([&, failure](std::shared_ptr<PaymentResult> result) {
            if (result->State() == PaymentState::Success)
            {
                diamonds += 100;
                storeDiamonds();
                // Runs after the new balance was written and still inside the listener, so the
                // error strikes before the payment as a whole has been saved.
                failure();
            }
        });
    };
    struct Case
    {
        std::string name;
        std::function<void()> failure;
        std::string error;
    };
    Testing::RecordingPlugin plugin;
    Database::DatabaseErrorHandler errors;
    Container::Register<INativePlugin>(&plugin);
    Container::Register<Database::IDatabaseErrorHandler>(&errors);
    errors.EngineInitialized();
    Testing::AllowError("SqliteConnection: Error");
    Testing::ExpectError("was not saved");
    // The two failures differ in what SQLite may do: on a full disk it can roll back the open
    // transaction by itself, while a statement on a missing table just fails and leaves the
    // transaction open. The reward must stay unsaved either way.
    for (const Case& test : {
             Case{"a full disk",
                  [] {
                      // SQLite does not set this limit below the current size of the database, so
                      // the effect is that the file can no longer grow. The 100,000 characters
                      // written next need more pages than it has.
                      DataRequesterLocal::Instance()->ExecuteQuery("PRAGMA max_page_count = 1");
                      DataAccess::Instance()->GlobalValueSet("board", std::string(100'000, 'x'));
                  },
                  "database or disk is full"},
             Case{"an error that the database answers",
                  [] { DataRequesterLocal::Instance()->ExecuteQuery("INSERT INTO missing VALUES (1)"); },
                  "no such table"},
         })
    {
        SCOPED_TRACE(test.name);
        Testing::ExpectError(test.error);
        StartStore();
        payDiamonds(test.failure);
        // The plugin keeps the alerts of the earlier case too, so only the growth of the list
        // counts.
        const std::size_t alerts = plugin.titles.size();
        Buy("gems_small");
        EXPECT_EQ(diamonds, 100) << "the listeners were paid";
        EXPECT_GT(plugin.titles.size(), alerts) << "the player is told that the game can no longer be saved";
        ASSERT_EQ(store.owned.size(), 1u) << "the purchase stays unfinished at the store";
        EXPECT_TRUE(store.consumed.empty());
        EXPECT_FALSE(PaidOrders::IsPaid(store.owned[0].orderId));

        // Another change of the balance, before the player has quit, must not store the unsaved reward.
        storeDiamonds();
        // The listeners still hold 100 in memory. If this write went through, the next start would
        // load 100 and pay another 100 for the purchase that the store still lists.
        EXPECT_FALSE(DataAccess::Instance()->GlobalValueIsExists("diamonds"));

        // The next start, with the trouble gone: the store's unfinished purchase is paid once.
        database.Reopen();
        // Memory is set back to what the save holds, as in a new process. The value was never
        // stored, so it reads as 0, and the payment below brings it to 100; keeping the old
        // balance would give 200.
        diamonds = DataAccess::Instance()->GlobalValueGetAs<std::int64_t>("diamonds");
        Start();
        // Start() dropped the failing listener, so a harmless one is added before InitStore() can
        // lead to a payment.
        payDiamonds([] {});
        PaymentManager::InitStore();
        const std::size_t alertsBefore = plugin.titles.size();
        store.Answer();
        EXPECT_EQ(plugin.titles.size(), alertsBefore);
        EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::int64_t>("diamonds"), 100);
        EXPECT_TRUE(store.owned.empty());
        EXPECT_EQ(store.consumed.size(), 1u);

        PaymentManager::DestroyObject();
        // Brings the save back to where the first case began. Otherwise the second case would find
        // the 100 already stored, and its checks for an unsaved balance would fail.
        ASSERT_TRUE(DataRequesterLocal::Instance()->ExecuteQuery("DELETE FROM g_values WHERE name = 'diamonds'"));
        store.consumed.clear();
        diamonds = 0;
    }
}

TEST_F(PaymentTest, APurchaseThatTheStoreGaveNoOrderIdIsMarkedPaidByItsToken)
{
    // A store may give a purchase no order id, as for one redeemed with a code. Its token still tells it apart: the
    // store cannot finish it in the run that pays it, and the next start only finishes it.
    store.Own("gems_small", PurchaseState::Purchased).orderId.clear();
    store.consume = {BillingResponseCode::Error, "consume failed"};
    Testing::ExpectError("Product consume error [Error] consume failed");
    Start();
    PaymentManager::InitStore();
    store.Answer();
    // The purchase is paid during the start, before "init Success", even though the consume that
    // follows fails.
    ASSERT_THAT(events, ElementsAre("end Success", "init Success"));
    ASSERT_EQ(store.owned.size(), 1u);

    store.consume = {};
    events.clear();
    Start();
    PaymentManager::InitStore();
    store.Answer();
    EXPECT_THAT(events, ElementsAre("init Success")) << "paid again";
    EXPECT_TRUE(store.owned.empty());
    EXPECT_EQ(validations.size(), 1u);
    // consumed holds the tokens given to the store, so this looks for the full token of the
    // purchase in the whole log.
    EXPECT_EQ(Testing::LogCount(store.consumed.at(0)), 0) << "the mark does not show the token";

    // Nor does a restore pay such a purchase a second time.
    store.Own("no_ads", PurchaseState::Purchased).orderId.clear();
    // Acknowledged, so that it is the restore's to report. The first restore pays it and marks it,
    // and the second finds the mark and reports no purchase.
    store.owned.back().acknowledged = true;
    events.clear();
    PaymentManager::RestorePurchases();
    PaymentManager::RestorePurchases();
    EXPECT_THAT(events, ElementsAre("restore", "end Success", "restored Success", "restore", "restored Success"));
}

TEST_F(PaymentTest, AnOrderPaidInTheSaveIsPaidByNoLaterPath)
{
    // The run ended just after the commit that paid it: its record is still Started, its receipt not queued, the
    // store's purchase unfinished.
    const auto& owned = store.Own("gems_small", PurchaseState::Purchased);
    // Writes the mark before any facade exists, as the ended run would have left it.
    ASSERT_TRUE(PaidOrders::Add(owned.orderId, "gems_small"));
    Start();
    // Rebuilds the record that such a run leaves behind. It has to be stored before InitStore(),
    // whose list of purchases is then matched against it.
    const auto left = repository->Make("gems_small");
    repository->Add(left);
    repository->SetState(left, TransactionState::Started);
    PaymentManager::InitStore();
    store.Answer();
    EXPECT_THAT(events, ElementsAre("init Success")) << "nothing is paid again";
    EXPECT_TRUE(store.owned.empty());
    EXPECT_TRUE(repository->Transactions().empty());
    // The reward is skipped but the rest is caught up: the receipt is sent under the old record's
    // id, the purchase is consumed and the record removed.
    EXPECT_THAT(validations, ElementsAre(left->Id() + " Passed")) << "the receipt goes once";

    // A restore, or the store's answer that a purchase is owned already, finds an order that the save holds.
    store.Own("gems_small", PurchaseState::Purchased).acknowledged = true;
    ASSERT_TRUE(PaidOrders::Add(store.owned.back().orderId, "gems_small"));
    events.clear();
    PaymentManager::RestorePurchases();
    EXPECT_THAT(events, ElementsAre("restore", "restored Success"));
    // An owned and acknowledged purchase would normally turn this answer into Success. Here its
    // order is already marked as paid, so nothing is left to give and the new transaction fails.
    store.flow = {BillingResponseCode::ItemAlreadyOwned, "owned"};
    Testing::ExpectError("Purchase update error [ItemAlreadyOwned] owned");
    Testing::ExpectError("PayState: Fail");
    Buy("gems_small");
    EXPECT_THAT(events, ElementsAre("restore", "restored Success", "begin gems_small", "end Fail"));
}

TEST_F(PaymentTest, AProcessEndedAroundTheRewardNeitherLosesItNorPaysItTwice)
{
    // Delivers the store's next answer only, as far as a process that is killed right after it gets.
    const auto answerOne = [this] {
        // The answer is taken out of the queue before it runs, because it may itself queue further
        // answers. At least one has to be waiting, since front() on an empty queue is undefined.
        auto next = std::move(store.answers.front());
        store.answers.pop_front();
        next();
    };
    // Drops the undelivered answers first: a process that was killed never receives them, and
    // Answer() would otherwise hand them to the new run.
    const auto restart = [this] {
        store.answers.clear();
        results.clear();
        events.clear();
        Start();
        PaymentManager::InitStore();
        store.Answer();
    };

    // Ended after the store recorded the purchase, before its answer was taken: the next start pays the record's
    // transaction once.
    StartStore();
    auto transaction = repository->Make("gems_small");
    // The flow's answer stays queued and is dropped by restart(), while the purchase added next
    // stands for what the store had recorded by then.
    PaymentManager::Purchase(transaction);
    store.Own("gems_small", PurchaseState::Purchased);
    restart();
    ASSERT_THAT(events, ElementsAre("end Success", "init Success"));
    // Compared by id and not by pointer, because the new run has a new repository, which reads the
    // transaction from the stored record.
    EXPECT_EQ(results[0]->Transaction()->Id(), transaction->Id());
    EXPECT_TRUE(store.owned.empty());

    // Ended after the reward, before the store's consume: it was paid before the store was asked, and the next start
    // only consumes it.
    events.clear();
    transaction = repository->Make("gems_small");
    PaymentManager::Purchase(transaction);
    answerOne();
    ASSERT_THAT(events, ElementsAre("begin gems_small", "end Success"));
    // One delivered answer is enough to pay, and the consume has not taken effect yet, so the
    // store still lists the purchase.
    EXPECT_EQ(store.owned.size(), 1u);
    restart();
    EXPECT_THAT(events, ElementsAre("init Success"));
    EXPECT_TRUE(store.owned.empty());
    EXPECT_TRUE(repository->Transactions().empty());

    // The same for a purchase that is acknowledged.
    events.clear();
    PaymentManager::Purchase(repository->Make("no_ads"));
    answerOne();
    ASSERT_THAT(events, ElementsAre("begin no_ads", "end Success"));
    restart();
    EXPECT_THAT(events, ElementsAre("init Success"));
    ASSERT_EQ(store.owned.size(), 1u);
    // A non-consumable stays in store.owned for good, so being finished shows in its acknowledged
    // flag and not in an empty list.
    EXPECT_TRUE(store.owned[0].acknowledged);
    EXPECT_TRUE(repository->Transactions().empty());
}

TEST_F(PaymentTest, DelayedPurchasesAreFinishedInOrderBeforeTheStoreReportsReady)
{
    store.Own("gems_small", PurchaseState::Purchased);
    store.Own("no_ads", PurchaseState::Purchased);
    store.Own("vip", PurchaseState::Pending);
    // Without records, and with the shop's contents not yet active: the delayed path still makes transactions.
    Start();
    // A refusal to sell must not stop purchases that the store has already charged. The hook is
    // set after Start(), which makes the repository.
    repository->sellable = [](const std::string&) { return false; };
    PaymentManager::InitStore();
    store.Answer();
    // The two ends come in the store's order and before "init Success", so whoever waits for the
    // start sees the rewards in place. The pending vip gives no event and is left alone.
    ASSERT_THAT(events, ElementsAre("end Success", "end Success", "init Success"));
    EXPECT_EQ(results[0]->Transaction()->Sku(), "gems_small");
    EXPECT_EQ(results[1]->Transaction()->Sku(), "no_ads");
    EXPECT_EQ(store.consumed.size(), 1u);
    EXPECT_EQ(store.acknowledged.size(), 1u);
    EXPECT_EQ(validations.size(), 2u);
}

TEST_F(PaymentTest, ADelayedPurchaseThatCannotFinishIsLeftAndTheStoreStillStarts)
{
    store.Own("gems_small", PurchaseState::Purchased);
    store.Own("no_ads", PurchaseState::Purchased);
    Start();
    // Refuses a transaction for the first delayed purchase only, to show that the start goes on to
    // the second.
    repository->delayable = [](const std::string& sku) { return sku != "gems_small"; };
    PaymentManager::InitStore();
    store.Answer();
    EXPECT_THAT(events, ElementsAre("end Success", "init Success"));
    // Both are still listed, for different reasons: gems_small because it was not finished, and
    // no_ads because an acknowledged purchase stays owned.
    EXPECT_EQ(store.owned.size(), 2u);
    EXPECT_EQ(store.owned[0].sku, "gems_small");
    EXPECT_EQ(Testing::LogCount("is left for the next start"), 1);
}

TEST_F(PaymentTest, APurchaseWhileDisconnectedReconnectsOnceAndASecondOneIsCancelled)
{
    StartStore();
    Client()->Disconnect();
    auto first = repository->Make("gems_small");
    auto second = repository->Make("no_ads");
    PaymentManager::Purchase(first);
    PaymentManager::Purchase(second);
    store.Answer();
    EXPECT_EQ(store.clients, 2);
    // The first purchase waits for the reconnection. The second finds that place taken and is
    // cancelled at once, before the store answers, so its end comes ahead of "init Success". Two
    // clients in all means that only one reconnection was made.
    EXPECT_THAT(events, ElementsAre("begin gems_small", "begin no_ads", "end Cancel", "init Success", "end Success"));
    EXPECT_EQ(results.back()->Transaction(), first);

    // A reconnection that fails ends the waiting purchase.
    Client()->Disconnect();
    store.setup = {BillingResponseCode::ServiceUnavailable, "down"};
    Testing::ExpectError("Store setup error [ServiceUnavailable] down");
    events.clear();
    Buy("gems_small");
    // The device's network is still up here; NoInternetConnection stands for the store that could
    // not be reached again. The record goes too, so the purchase is not taken up by a later start.
    EXPECT_THAT(events, ElementsAre("begin gems_small", "init Fail", "end NoInternetConnection"));
    EXPECT_TRUE(repository->Transactions().empty());
}

TEST_F(PaymentTest, AReconnectionThatFinishesADelayedPurchaseGoesOnWithTheWaitingOne)
{
    // A purchase that the store settled while the game was not connected is found by the reconnection that a new
    // purchase makes: it is paid and finished first, and the purchase that waited for the store then goes on.
    StartStore();
    Client()->Disconnect();
    // Added while no client is connected, so nothing reports it, and only the list asked for after
    // the reconnection brings it up.
    store.Own("no_ads", PurchaseState::Purchased);
    const auto waiting = Buy("gems_small");
    EXPECT_THAT(events, ElementsAre("begin gems_small", "end Success", "init Success", "end Success"));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->Transaction()->Sku(), "no_ads");
    EXPECT_EQ(results[1]->Transaction(), waiting);
    EXPECT_TRUE(repository->Transactions().empty());
}

TEST_F(PaymentTest, AFailedReconnectionKeepsTheProductsThatTheStoreDescribed)
{
    // Set up again or not, the store answers no description: the products of the first start stay, for the rest of
    // the run's purchases, the check of their receipts and the packs that a new configuration makes.
    for (const bool setupFails : {true, false})
    {
        // Each pass begins with a full start, so the three descriptions are there before the
        // connection is lost.
        StartStore();
        Client()->Disconnect();
        if (setupFails)
        {
            store.setup = {BillingResponseCode::ServiceUnavailable, "down"};
            Testing::ExpectError("Store setup error [ServiceUnavailable] down");
        }
        else
        {
            // In this case the connection itself succeeds and the query for the descriptions
            // fails, so a list emptied at the start of the reconnection would stay empty.
            store.details = {BillingResponseCode::ServiceUnavailable, "down"};
            Testing::ExpectError("OnSkuDetailsResponse error [ServiceUnavailable] down");
        }
        Buy("gems_small");
        // Asks only that the waiting purchase ends, without fixing the other events of the two
        // cases.
        EXPECT_THAT(events, testing::Contains("end NoInternetConnection"));
        EXPECT_EQ(PaymentManager::ProductsTotalCount(), 3) << setupFails;
        EXPECT_TRUE(PaymentManager::TryGetProduct("gems_small")) << setupFails;

        // A reconnection that succeeds describes them anew, once each.
        store.setup = {};
        store.details = {};
        Client()->Disconnect();
        Buy("gems_small");
        EXPECT_EQ(events.back(), "end Success");
        // Still 3 and not 6: the new descriptions replace the kept ones and are not added to them.
        EXPECT_EQ(PaymentManager::ProductsTotalCount(), 3) << setupFails;
        events.clear();
    }
}

} // namespace
} // namespace OrvelEngine::PaymentSystem
