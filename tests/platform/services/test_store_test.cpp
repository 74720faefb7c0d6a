/*
 * Takes the local billing store through buying, consuming, acknowledging and disk failures, by way
 * of the billing client a game would use. The fixture replaces the purchase sheet with a callback
 * that notes the offer and keeps the answer function, so a test decides for the player. Results
 * come back on later frames and are noted as short texts, while the purchases file is read
 * separately to compare what the store says with what it has kept. Tests that await a write made
 * aside flush it first and then step frames until the answer arrives.
 */
#include "platform/json/json.h"
#include "platform/os/aside_writes.h"
#include "platform/os/disk_faults.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/services/test_store.h"
#include "tests/support/log_watch.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace Platform::Billing
{
namespace
{

using testing::ElementsAre;

// Prices are in millionths of the currency: 1990000 is $1.99 and 149000000 is 149 roubles. An
// entry without a type is sold as an in-app product.
constexpr const char* ListingText = R"([
    {"sku": "gems", "title": "Gems", "title_ru": "Кристаллы", "usd": 1990000, "rub": 149000000},
    {"sku": "pass", "type": "subs", "title": "Pass", "usd": 4990000, "rub": 399000000},
    {"sku": "chest", "title": "Chest", "usd": 1999990000, "rub": 1790000000000}
])";

class TestStoreTest : public Testing::PlatformTest
{
protected:
    TestStoreTest()
    {
        auto listing = ParseTestStoreListing(ListingText);
        store = std::make_shared<TestStore>(dataFolder / "store", *listing);
        // The sheet leaves the flow open: nothing is decided until a test calls the stored answer.
        store->SetSheet({[this](const TestStoreSheetRequest& request, Callback<void(TestStoreAnswer)> answer) {
            sheets.push_back(request.title + " " + request.price);
            this->answer = answer;
        }});
        client = store->Factory()(
            {[this](const BillingResult& result, const std::optional<std::vector<Purchase>>& purchases) {
                // Written as code, product and state: "0 gems 1" is a success with gems bought, "0
                // gems 2" one still pending. A dash stands for an update without purchases, as in
                // "7 -".
                updates.push_back(
                    std::to_string(static_cast<int>(result.code)) + " " +
                    (purchases ? purchases->at(0).sku + " " + std::to_string(static_cast<int>(purchases->at(0).state))
                               : std::string("-")));
            }});
        client->StartConnection({[](const BillingResult&) {}}, {});
        // The client becomes ready over these frames, so the tests can launch a purchase at once.
        StepFrames(2);
    }
    // The setting would outlive the test and answer the next one's sheets. Deleting it here also
    // covers a test that a fatal assertion ended early.
    ~TestStoreTest() override { Settings::DeleteKey(TestStore::AnswerSetting); }

    Json StoredPurchases() const
    {
        // Reads the disk afresh at each call, never the store's memory. Both results are
        // dereferenced unchecked, so a purchases file must exist by then.
        return (*ParseJson(*Files::ReadText(store->Folder() / TestStore::PurchasesFile)))["purchases"];
    }

    std::shared_ptr<TestStore> store;
    std::shared_ptr<IBillingClient> client;
    std::vector<std::string> sheets;
    std::vector<std::string> updates;
    Callback<void(TestStoreAnswer)> answer;
};

TEST_F(TestStoreTest, ABoughtProductIsKeptBeforeTheAnswerUntilConsumed)
{
    ASSERT_TRUE(client->IsReady());
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    EXPECT_THAT(sheets, ElementsAre("Gems $1.99"));
    answer(TestStoreAnswer::Buy);
    // No frame has been stepped since the answer, so the record was written within that call,
    // ahead of the listener's update.
    ASSERT_EQ(StoredPurchases().size(), 1u) << "written before the game hears of it";
    EXPECT_TRUE(updates.empty());
    StepFrames(2);
    EXPECT_THAT(updates, ElementsAre("0 gems 1"));

    // A new run of the store finds it unconsumed, as the store platform does at its next start.
    const auto again = std::make_shared<TestStore>(store->Folder(), store->Listing());
    ASSERT_EQ(again->Purchases().size(), 1u);
    // The token comes from the second store but is consumed through the first one's client, so it
    // must have been read back from the file unchanged.
    const std::string token = again->Purchases()[0].purchaseToken;
    std::vector<std::string> consumed;
    // The callback receives the token again, which tells the caller which purchase was consumed.
    client->Consume(token, {[&](const BillingResult& result, const std::string& which) {
                        consumed.push_back(std::to_string(static_cast<int>(result.code)) + " " +
                                           (which == token ? "same" : "other"));
                    }});
    StepFrames(2);
    EXPECT_THAT(consumed, ElementsAre("0 same"));
    EXPECT_TRUE(StoredPurchases().empty());
    EXPECT_EQ(client->QueryPurchases(SkuType::InApp).purchases.size(), 0u);
}

TEST_F(TestStoreTest, AProductIsSoldAgainOnlyOnceItsLastPurchaseIsConsumed)
{
    // Pending, then bought: each time a second purchase is refused as owned, and no sheet asks for the money.
    Settings::SetString(TestStore::AnswerSetting, "Pending");
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    StepFrames(2);
    // Without the setting a permitted sale would open the sheet, so the empty list of sheets shows
    // that the refusal comes before it.
    Settings::DeleteKey(TestStore::AnswerSetting);
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    StepFrames(2);
    // The extra 1.5 seconds carry the wait well past the moment at which the pending purchase
    // completes.
    Wait(TestStore::PendingDelay() + 1.5);
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    StepFrames(2);
    // Code 7 refuses a product that is already owned, both while the purchase is pending and after
    // it is bought.
    EXPECT_THAT(updates, ElementsAre("0 gems 2", "7 -", "0 gems 1", "7 -"));
    EXPECT_TRUE(sheets.empty());
    ASSERT_EQ(StoredPurchases().size(), 1u);

    // Consumed, it is for sale again; another product was all along.
    client->Consume(store->Purchases().at(0).purchaseToken, {[](const BillingResult&, const std::string&) {}});
    // Forces out writes that are still waiting; the file is then polled while frames run.
    Files::FlushAsideWrites();
    ASSERT_TRUE(StepUntil([&] { return StoredPurchases().empty(); }, 5));
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    answer(TestStoreAnswer::Cancel);
    client->LaunchBillingFlow(*store->DetailsOf("chest"));
    // Two sheets opened, one for the consumed gems and one for the chest, and none for the refused
    // attempts before.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0], "Gems $1.99");
}

TEST_F(TestStoreTest, AConsumptionOrAcknowledgementIsDoneOnlyOnceItIsOnTheDisk)
{
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    answer(TestStoreAnswer::Buy);
    ASSERT_TRUE(StepUntil([&] { return !updates.empty(); }, 5));
    const std::string token = store->Purchases().at(0).purchaseToken;
    std::vector<std::string> answers;
    // Flushing finishes the write, and stepping frames lets its answer come back. The count is the
    // total so far, not the number of new answers, and the limit makes a lost answer fail the test
    // instead of hanging it.
    const auto settle = [&](std::size_t count) {
        Files::FlushAsideWrites();
        return StepUntil([&] { return answers.size() == count; }, 5);
    };
    const auto acknowledge = [&] {
        client->Acknowledge(token, {[&](const BillingResult& result) {
                                answers.push_back("ack " + std::to_string(static_cast<int>(result.code)));
                            }});
    };
    const auto consume = [&] {
        client->Consume(token, {[&](const BillingResult& result, const std::string&) {
                            answers.push_back("consume " + std::to_string(static_cast<int>(result.code)));
                        }});
    };

    // The device takes the new file but cannot keep it: each change is undone, in the file too, and refused.
    Testing::AllowError("sync");
    // The fault strikes at the sync, after the new content has been written. That is the hard
    // case, since the file may already show a change that must be taken back.
    DiskFaults::MarkFull(store->Folder().string(), DiskFaults::Step::Sync);
    acknowledge();
    // The acknowledgement is settled before the consumption starts, so each failure is undone by
    // itself and the order of the answers is fixed.
    ASSERT_TRUE(settle(1));
    consume();
    ASSERT_TRUE(settle(2));
    DiskFaults::FreeAll();
    // Code 6 is the general error; the caller must not take either change as done.
    EXPECT_THAT(answers, ElementsAre("ack 6", "consume 6"));
    ASSERT_EQ(StoredPurchases().size(), 1u) << "nothing was paid for as consumed";
    EXPECT_EQ(StoredPurchases()[0]["acknowledged"], false);
    // The store's memory is rolled back together with the file, so a query still offers the
    // purchase.
    EXPECT_EQ(client->QueryPurchases(SkuType::InApp).purchases.size(), 1u);

    // Once the device keeps what it is given, the same calls go through.
    acknowledge();
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(StoredPurchases()[0]["acknowledged"], true);
    consume();
    ASSERT_TRUE(settle(4));
    EXPECT_THAT(answers, ElementsAre("ack 6", "consume 6", "ack 0", "consume 0"));
    EXPECT_TRUE(StoredPurchases().empty());
}

TEST_F(TestStoreTest, EachAnswerOfTheSheetReachesTheListener)
{
    for (const TestStoreAnswer choice :
         {TestStoreAnswer::Cancel, TestStoreAnswer::Declined, TestStoreAnswer::Unavailable})
    {
        client->LaunchBillingFlow(*store->DetailsOf("gems"));
        answer(choice);
        StepFrames(2);
    }
    // Cancelled, declined and unavailable arrive as the codes 1, 6 and 4, each without a list of
    // purchases.
    EXPECT_THAT(updates, ElementsAre("1 -", "6 -", "4 -"));
    // An attempt that ends without a purchase does not even create the file.
    EXPECT_FALSE(Files::IsFile(store->Folder() / TestStore::PurchasesFile));
}

TEST_F(TestStoreTest, APendingPurchaseCompletesAfterTheDelayAndTellsTheListener)
{
    Settings::SetString(TestStore::AnswerSetting, "Pending");
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    StepFrames(2);
    EXPECT_TRUE(sheets.empty()) << "the setting answers in place of the player";
    EXPECT_THAT(updates, ElementsAre("0 gems 2"));
    EXPECT_EQ(StoredPurchases()[0]["state"], "pending");
    Wait(TestStore::PendingDelay() + 1.5);
    EXPECT_THAT(updates, ElementsAre("0 gems 2", "0 gems 1"));
    // The file holds states as words, unlike the numbers noted in the updates.
    EXPECT_EQ(StoredPurchases()[0]["state"], "purchased");
}

TEST_F(TestStoreTest, APendingPurchaseIsToldCompleteOnlyOnceTheStoreKeepsItOnTheDisk)
{
    Settings::SetString(TestStore::AnswerSetting, "Pending");
    client->LaunchBillingFlow(*store->DetailsOf("gems"));
    StepFrames(2);
    ASSERT_THAT(updates, ElementsAre("0 gems 2"));

    // The device takes the new file but cannot keep it: the purchase stays pending, in the file and in every answer.
    Testing::AllowError("sync");
    DiskFaults::MarkFull(store->Folder().string(), DiskFaults::Step::Sync);
    // The completion falls due while the disk refuses to keep it, so the listener's list must not
    // grow.
    Wait(TestStore::PendingDelay() + 1.5);
    Files::FlushAsideWrites();
    StepFrames(2);
    EXPECT_THAT(updates, ElementsAre("0 gems 2")) << "told complete before the store had kept it";
    EXPECT_EQ(client->QueryPurchases(SkuType::InApp).purchases.at(0).state, PurchaseState::Pending);
    // A query can complete a due purchase itself, as the one after FreeAll does. So the writes are
    // flushed once more, and file and answer are checked again after the query made under the
    // fault.
    Files::FlushAsideWrites();
    StepFrames(2);
    EXPECT_EQ(StoredPurchases()[0]["state"], "pending");
    EXPECT_EQ(client->QueryPurchases(SkuType::InApp).purchases.at(0).state, PurchaseState::Pending);

    // Once the device keeps it, a query completes it, with its record on the disk before the answer tells of it.
    DiskFaults::FreeAll();
    EXPECT_EQ(client->QueryPurchases(SkuType::InApp).purchases.at(0).state, PurchaseState::Purchased);
    // Neither a flush nor a frame comes between the query and this read: the record was on the
    // disk when the query returned.
    EXPECT_EQ(StoredPurchases()[0]["state"], "purchased");
    Wait(1.5);
    EXPECT_THAT(updates, ElementsAre("0 gems 2")) << "told once, by the answer";
}

TEST_F(TestStoreTest, PricesAndTitlesFollowTheLanguageAndTheFolderLiesBesideTheData)
{
    store->SetRussian(true);
    const auto details = store->DetailsOf("gems");
    EXPECT_EQ(details->title, "Кристаллы");
    // The escapes are UTF-8 for a no-break space and the rouble sign. A comma divides off the
    // kopecks.
    EXPECT_EQ(details->price, "149,00\xC2\xA0\xE2\x82\xBD");
    // The literal is split because a hexadecimal escape takes in all hex digits that follow, so
    // "\xA0" and "790" in one piece would be read as a single number. The listed 1790000000000
    // millionths make 1 790 000,00.
    EXPECT_EQ(store->DetailsOf("chest")->price, "1\xC2\xA0"
                                                "790\xC2\xA0"
                                                "000,00\xC2\xA0\xE2\x82\xBD")
        << "the roubles are grouped in threes as the amounts beside them";
    EXPECT_EQ(details->priceCurrencyCode, "RUB");
    EXPECT_EQ(store->DetailsOf("pass")->type, SkuType::Subs);
    // The closing slash is dropped before the ending is added; otherwise the store's folder would
    // lie inside the data folder and not beside it.
    EXPECT_EQ(TestStore::FolderBeside("/home/me/.local/share/orvel-merge/"),
              std::filesystem::path("/home/me/.local/share/orvel-merge-test-store"));
    // An entry without prices makes the whole listing fail, whereas a title that cannot be used is
    // replaced, as the damaged listing in the next test shows.
    EXPECT_FALSE(ParseTestStoreListing(R"([{"sku": "gems"}])"));
}

TEST_F(TestStoreTest, AnEditedOrDamagedFileIsReadAsFarAsItGoesAndNeverStopsTheStore)
{
    const auto folder = dataFolder / "damaged";
    ASSERT_TRUE(Files::CreateFolder(folder));
    // Writes the text as the purchases file, then counts what a newly built store reads from it,
    // so no memory of an earlier text can help.
    const auto storeOf = [&](const std::string& text) {
        EXPECT_TRUE(Files::Write(folder / TestStore::PurchasesFile, text));
        return std::make_shared<TestStore>(folder, store->Listing())->Purchases().size();
    };
    Testing::ExpectError("it is read as empty");
    EXPECT_EQ(storeOf(R"({"0urchases": [{"token": "tok", "sku": "gems"}]})"), 0u) << "no list of purchases";
    EXPECT_EQ(storeOf(R"({"purchases": {"token": "tok"}})"), 0u);
    // The first entry has a number for its token and is left out. The second has a usable token
    // and product, so it stays, though its other members have wrong types; the count is 1.
    EXPECT_EQ(storeOf(R"({"purchases": [{"token": 5, "sku": "gems"}, {"token": "t", "sku": "gems", "order_id": [],
        "state": 1, "acknowledged": "yes", "completes_at": "soon"}]})"),
              1u)
        << "a member of another type is read as missing";

    const auto listing = ParseTestStoreListing(R"([{"sku": "gems", "type": 2, "title": 7, "usd": 1, "rub": 2}])");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->at(0).type, SkuType::InApp);
    // The number given as title is ignored and the product's own identifier takes its place, just
    // as the unusable type falls back to an in-app product.
    EXPECT_EQ(listing->at(0).title, "gems");
}

} // namespace
} // namespace Platform::Billing
