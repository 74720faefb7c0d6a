/*
 * Simulates a store's billing on this computer: products come from a JSON listing, and purchases
 * live in one file. TestStoreClient is the side the game talks to; its callbacks to requests come
 * a frame later and are dropped once it has ended. TestStore holds the entries and changes them in
 * one pattern: alter in memory, save, and answer when the save has ended, or undo the change if it
 * failed. Clients see a separate list that RefreshPurchases rebuilds from the entries, holding
 * back what isn't on the disk yet, so it must run after a change to them.
 */
#include "platform/services/test_store.h"

#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/objects/waits.h"
#include "platform/os/aside_writes.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "platform/os/settings.h"
#include "platform/text/enum_names.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform::Billing
{
namespace
{

constexpr const char* PendingText = "pending";
constexpr const char* PurchasedText = "purchased";

void Log(LogType type, const std::string& message)
{
    Console::Write(type, "TestStore: " + message);
}

/// A member of a file's entry, or `fallback` when it is missing or of another type: an edited or damaged file must
/// not stop the store.
template <class T>
T Field(const Json& entry, std::string_view name, T fallback)
{
    const Json* member = FindJsonMember(entry, name);
    if (member == nullptr)
    {
        return fallback;
    }
    // The type is tested before the value is read: 1.0 or "1" is no integer here, so such a member
    // gives the fallback rather than a conversion or an exception.
    if constexpr (std::is_same_v<T, bool>)
    {
        return member->is_boolean() ? member->get<bool>() : fallback;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        return member->is_number_integer() ? member->get<T>() : fallback;
    }
    else
    {
        return member->is_string() ? member->get<std::string>() : fallback;
    }
}

std::optional<TestStoreAnswer> AnswerFromSetting()
{
    const std::string text = Settings::GetString(TestStore::AnswerSetting);
    return text.empty() ? std::nullopt : ParseEnum<TestStoreAnswer>(text);
}

std::int64_t NowSeconds()
{
    return Clock::UtcNow().ToUnixSeconds();
}

// `action` is taken by value: the coroutine keeps its own copy over the wait, where a reference
// could outlive what it refers to.
Routine<> AfterFrame(std::function<void()> action)
{
    co_await NextFrame();
    action();
}

/// A client of the test store. It lives as long as the store platform holds it; its answers die with it.
class TestStoreClient final : public IBillingClient
{
public:
    TestStoreClient(std::shared_ptr<TestStore> store, PurchasesUpdatedListener listener)
        : store(std::move(store)), listener(std::move(listener))
    {
    }

    void StartConnection(Callback<void(const BillingResult&)> onSetupFinished, Callback<void()>) override
    {
        // `ready` turns true a frame after the call and before onSetupFinished, so a callback that
        // asks IsReady is told yes. Purchases left pending by an earlier run are watched from here
        // on.
        Later([this, onSetupFinished] {
            ready = true;
            onSetupFinished(BillingResult::Ok());
            WatchPending();
        });
    }
    bool IsReady() const override { return ready; }
    void EndConnection() override
    {
        ready = false;
        // Nothing sets this back, so an ended client stays ended; connecting again takes a new
        // client from the factory.
        ended = true;
    }

    void QueryProductDetails(
        SkuType, std::vector<std::string> skus,
        Callback<void(const BillingResult&, const std::optional<std::vector<ProductDetails>>&)> onAnswer) override
    {
        Later([this, skus = std::move(skus), onAnswer] {
            std::vector<ProductDetails> list;
            for (const std::string& sku : skus)
            {
                // A SKU that the listing lacks is left out and the answer is still Ok, so the list
                // can be shorter than the question, or empty.
                if (auto details = store->DetailsOf(sku))
                {
                    list.push_back(std::move(*details));
                }
            }
            onAnswer(BillingResult::Ok(), list);
        });
    }

    PurchasesResult QueryPurchases(SkuType type) override
    {
        if (ended)
        {
            return {{BillingResponseCode::ServiceDisconnected, "The test store's client has ended"}, {}};
        }
        // One that completes now is on the disk before the answer tells of it.
        store->CompleteDuePending({}, true);
        PurchasesResult answer;
        for (const Purchase& purchase : store->Purchases())
        {
            const auto details = store->DetailsOf(purchase.sku);
            // A purchase whose product is no longer listed counts as an in-app one, so that a
            // query still finds it.
            if ((details ? details->type : SkuType::InApp) == type)
            {
                answer.purchases.push_back(purchase);
            }
        }
        return answer;
    }

    void LaunchBillingFlow(const ProductDetails& details) override
    {
        // The result goes to the listener given at construction, with a list of one purchase or no
        // list at all. Watching starts after the listener has heard, as the purchase may be a
        // pending one.
        store->ShowSheet(details.sku,
                         {this, [this](const BillingResult& result, const std::optional<Purchase>& purchase) {
                              Later([this, result, purchase] {
                                  listener(result, purchase ? std::optional(std::vector{*purchase}) : std::nullopt);
                                  WatchPending();
                              });
                          }});
    }

    void Consume(std::string purchaseToken, Callback<void(const BillingResult&, const std::string&)> onAnswer) override
    {
        store->Consume(purchaseToken,
                       {this, [this, onAnswer, purchaseToken](const BillingResult& result) {
                            Later([onAnswer, result, purchaseToken] { onAnswer(result, purchaseToken); });
                        }});
    }

    void Acknowledge(std::string purchaseToken, Callback<void(const BillingResult&)> onAnswer) override
    {
        store->Acknowledge(purchaseToken, {this, [this, onAnswer](const BillingResult& result) {
                                               Later([onAnswer, result] { onAnswer(result); });
                                           }});
    }

private:
    void Later(std::function<void()> action)
    {
        // `ended` is read after the frame, not before, so an action queued ahead of EndConnection
        // is dropped and its callback isn't called.
        StartRoutine(this, AfterFrame([this, action = std::move(action)] {
                         if (!ended)
                         {
                             action();
                         }
                     }));
    }

    void Tell(const Purchase& purchase)
    {
        // EndConnection can come between the start of a completion's save and its end, so the
        // check is made at the moment of telling.
        if (!ended)
        {
            listener(BillingResult::Ok(), std::vector{purchase});
        }
    }

    /// While a purchase is pending, looks each second whether it has completed, and tells the listener.
    void WatchPending()
    {
        // One loop at a time serves every pending purchase; Watch clears the mark when it ends, so
        // a later pending purchase starts a new one.
        if (watching || ended)
        {
            return;
        }
        const auto& purchases = store->Purchases();
        if (std::ranges::none_of(purchases, [](const Purchase& p) { return p.state == PurchaseState::Pending; }))
        {
            return;
        }
        watching = true;
        StartRoutine(this, Watch());
    }

    Routine<> Watch()
    {
        while (!ended)
        {
            co_await Seconds(1);
            store->CompleteDuePending({this, [this](const Purchase& purchase) { Tell(purchase); }});
            const auto& purchases = store->Purchases();
            // A purchase whose completion is still being saved shows as pending here, so the loop
            // goes on until that save has ended; one whose save failed is tried again a second
            // later.
            if (std::ranges::none_of(purchases, [](const Purchase& p) { return p.state == PurchaseState::Pending; }))
            {
                break;
            }
        }
        watching = false;
    }

    std::shared_ptr<TestStore> store;
    PurchasesUpdatedListener listener;
    bool ready = false;
    bool ended = false;
    bool watching = false;
};

} // namespace

// One bad entry fails the whole listing, while a missing type or title falls back: the type to
// "inapp", the title to the SKU and the Russian title to the title. Prices are taken as millionths
// without scaling, so 4990000 stands for 4.99.
Result<std::vector<TestStoreProduct>> ParseTestStoreListing(std::string_view json)
{
    const auto parsed = ParseJson(json);
    if (!parsed || !parsed->is_array())
    {
        return Failure{"The test store's listing is not a list" + (parsed ? std::string() : ": " + parsed.Error())};
    }
    std::vector<TestStoreProduct> listing;
    for (const Json& entry : *parsed)
    {
        // `contains` comes before each [] because [] on a const Json requires the key to exist.
        if (!entry.is_object() || !entry.contains("sku") || !entry["sku"].is_string() || !entry.contains("usd") ||
            !entry["usd"].is_number_integer() || !entry.contains("rub") || !entry["rub"].is_number_integer())
        {
            return Failure{"The test store's listing has an entry without a SKU or its prices: " + DumpJson(entry)};
        }
        TestStoreProduct product;
        product.sku = entry["sku"].get<std::string>();
        product.type = Field<std::string>(entry, "type", "inapp") == "subs" ? SkuType::Subs : SkuType::InApp;
        product.title = Field(entry, "title", product.sku);
        product.titleRu = Field(entry, "title_ru", product.title);
        product.usdMicros = entry["usd"].get<std::int64_t>();
        product.rubMicros = entry["rub"].get<std::int64_t>();
        listing.push_back(std::move(product));
    }
    return listing;
}

TestStore::TestStore(std::filesystem::path folder, std::vector<TestStoreProduct> listing)
    : folder(std::move(folder)), listing(std::move(listing))
{
    Load();
}

TestStore::~TestStore() = default;

std::filesystem::path TestStore::FolderBeside(const std::filesystem::path& dataFolder)
{
    std::filesystem::path data = dataFolder;
    // "saves/game/" ends in a separator and has no file name, so its parent "saves/game" is taken
    // first and the result is "saves/game-test-store". Without this step the folder would land
    // inside the data folder, as "saves/game/-test-store".
    if (!data.has_filename())
    {
        data = data.parent_path();
    }
    return data.parent_path() / (data.filename().string() + "-test-store");
}

BillingClientFactory TestStore::Factory()
{
    // The store must be owned by a shared_ptr, or shared_from_this throws. The factory and each
    // client hold a share, so the store and its purchases outlast a single client.
    return [store = std::dynamic_pointer_cast<TestStore>(shared_from_this())](PurchasesUpdatedListener listener) {
        return std::make_shared<TestStoreClient>(store, std::move(listener));
    };
}

double TestStore::PendingDelay()
{
    // In seconds; 10 is the fallback for the setting.
    return Settings::GetFloat(PendingDelaySetting, 10);
}

std::string TestStore::PriceText(const TestStoreProduct& product) const
{
    char text[64];
    if (russian)
    {
        // Whole roubles in groups of three parted by no-break spaces, a decimal comma, and a no-break space before
        // the sign: "1 790,00 ₽".
        const std::int64_t kopecks = (product.rubMicros + 5000) / 10000;
        std::string roubles = std::to_string(kopecks / 100);
        // Works from the right, so that an insertion doesn't move the places still to come:
        // "1234567" is split at 4 and then at 1, giving "1 234 567"; "790" starts at 0 and is left
        // whole.
        for (auto at = static_cast<std::ptrdiff_t>(roubles.size()) - 3; at > 0; at -= 3)
        {
            roubles.insert(static_cast<std::size_t>(at), "\xC2\xA0");
        }
        std::snprintf(text, sizeof text, "%s,%02" PRId64 "\xC2\xA0\xE2\x82\xBD", roubles.c_str(), kopecks % 100);
    }
    else
    {
        // Adding 5000 rounds millionths to the nearest cent: 4990000 gives 499 and "$4.99", 995000
        // gives 100 and "$1.00". The remainder is padded to two digits, so that 5 cents read "05".
        const std::int64_t cents = (product.usdMicros + 5000) / 10000;
        std::snprintf(text, sizeof text, "$%" PRId64 ".%02" PRId64, cents / 100, cents % 100);
    }
    return text;
}

std::optional<ProductDetails> TestStore::DetailsOf(std::string_view sku) const
{
    // The first product wins if the listing repeats a SKU.
    for (const TestStoreProduct& product : listing)
    {
        if (product.sku == sku)
        {
            ProductDetails details;
            details.sku = product.sku;
            details.type = product.type;
            details.title = russian ? product.titleRu : product.title;
            details.description = details.title;
            details.price = PriceText(product);
            details.priceAmountMicros = russian ? product.rubMicros : product.usdMicros;
            details.priceCurrencyCode = russian ? "RUB" : "USD";
            if (product.type == SkuType::Subs)
            {
                details.subscriptionPeriod = "P1M";
            }
            return details;
        }
    }
    return std::nullopt;
}

// The refusals come first, in this order: not sold, already owned, sheet already open. Then the
// setting answers if it names an answer, then a missing sheet counts as a cancelled purchase, and
// last the player is asked. `done` may be called before this returns, so a caller must be ready
// for it.
void TestStore::ShowSheet(const std::string& sku,
                          Callback<void(const BillingResult&, const std::optional<Purchase>&)> done)
{
    const auto details = DetailsOf(sku);
    if (!details)
    {
        done({BillingResponseCode::ItemUnavailable, "The test store does not sell " + sku}, std::nullopt);
        return;
    }
    // As a store sells a product again only once its last purchase is consumed: one still pending, or bought and not
    // yet consumed, is owned, and a second tap meanwhile charges nothing.
    if (std::ranges::any_of(entries, [&sku](const Entry& entry) { return entry.purchase.sku == sku; }))
    {
        // `entries` also holds purchases whose save is under way, which the clients' list does not
        // show yet, so a second tap in that time is refused too.
        done({BillingResponseCode::ItemAlreadyOwned, "The test store holds a purchase of " + sku + " not yet consumed"},
             std::nullopt);
        return;
    }
    if (sheetOpen)
    {
        done({BillingResponseCode::DeveloperError, "The test store's sheet is already open"}, std::nullopt);
        return;
    }
    if (const auto answer = AnswerFromSetting())
    {
        Log(LogType::Log, "The sheet for " + sku + " is answered " + EnumName(*answer) + " by the setting");
        Answered(sku, *answer, done);
        return;
    }
    if (!sheet)
    {
        Log(LogType::Warning, "No sheet can be shown: the purchase of " + sku + " is cancelled");
        Answered(sku, TestStoreAnswer::Cancel, done);
        return;
    }
    // Set before the sheet is called, as a sheet that answers at once would otherwise be ignored
    // below.
    sheetOpen = true;
    const auto self = std::dynamic_pointer_cast<TestStore>(shared_from_this());
    sheet({sku, details->title, details->price},
          Callback<void(TestStoreAnswer)>([self, sku, done](TestStoreAnswer answer) {
              // A repeated answer finds the mark cleared and buys nothing.
              if (!self->sheetOpen)
              {
                  return;
              }
              self->sheetOpen = false;
              self->Answered(sku, answer, done);
          }));
}

void TestStore::Answered(const std::string& sku, TestStoreAnswer answer,
                         const Callback<void(const BillingResult&, const std::optional<Purchase>&)>& done)
{
    switch (answer)
    {
    case TestStoreAnswer::Cancel:
        done({BillingResponseCode::UserCanceled, "Cancelled on the test store's sheet"}, std::nullopt);
        return;
    case TestStoreAnswer::Declined:
        done({BillingResponseCode::Error, "The test store declined the payment"}, std::nullopt);
        return;
    case TestStoreAnswer::Unavailable:
        done({BillingResponseCode::ItemUnavailable, "The test store cannot sell it now"}, std::nullopt);
        return;
    case TestStoreAnswer::Buy:
    case TestStoreAnswer::Pending:
        break;
    }
    Entry entry;
    entry.purchase.sku = sku;
    entry.purchase.purchaseToken = "test-store-" + Random::NewGuid();
    char order[32];
    std::snprintf(order, sizeof order, "TEST.%04d", static_cast<int>(Random::Range(0, 10000)));
    // "test-store-" has 11 characters, so the cut takes the first 8 of the GUID: the token
    // "test-store-1b9d6bcd-..." with the number 42 gives the order "TEST.0042-1b9d6bcd".
    entry.purchase.orderId = std::string(order) + "-" + entry.purchase.purchaseToken.substr(11, 8);
    const bool pending = answer == TestStoreAnswer::Pending;
    entry.purchase.state = pending ? PurchaseState::Pending : PurchaseState::Purchased;
    // With a delay of 10, a purchase made at second 1000 completes at 1010; a fraction in the
    // setting is cut off. Zero is for a purchase that has nothing to wait for.
    entry.completesAt = pending ? NowSeconds() + static_cast<std::int64_t>(PendingDelay()) : 0;
    // Hides the entry from the clients' list and bars Consume and Acknowledge until its save has
    // ended.
    entry.writing = true;
    entries.push_back(entry);
    // Written before the answer, as a real store keeps a purchase that the game never heard of.
    if (!Save())
    {
        entries.pop_back();
        done({BillingResponseCode::Error, "The test store could not keep the purchase"}, std::nullopt);
        return;
    }
    RefreshPurchases();
    Log(LogType::Log, std::string(pending ? "Pending" : "Bought") + " " + sku + ", order " + entry.purchase.orderId +
                          " (nothing is charged)");
    // Answered once the purchase is on the disk: the game grants what a purchase pays on the store's word.
    lastSave.Then({this, [this, done, purchase = entry.purchase](const Result<>& synced) {
                       if (!synced)
                       {
                           // Not kept, so not bought: the file still holds what it held before.
                           Log(LogType::Error, synced.Error());
                           // Found by token, as other entries may have come or gone while the save
                           // ran.
                           std::erase_if(entries, [&](const Entry& kept) {
                               return kept.purchase.purchaseToken == purchase.purchaseToken;
                           });
                           Save();
                           RefreshPurchases();
                           done({BillingResponseCode::Error, "The test store could not keep the purchase"},
                                std::nullopt);
                           return;
                       }
                       for (Entry& kept : entries)
                       {
                           kept.writing = kept.writing && kept.purchase.purchaseToken != purchase.purchaseToken;
                       }
                       RefreshPurchases();
                       done(BillingResult::Ok(), purchase);
                   }});
}

// Turns pending purchases whose time has come into purchased ones. With `blocking` the write is
// waited for and `notify` is called before this returns; otherwise `notify` waits for the save to
// end. Until then the entry already counts as Purchased for the file, while `completing` keeps it
// Pending for the clients.
void TestStore::CompleteDuePending(const Callback<void(const Purchase&)>& notify, bool blocking)
{
    const std::int64_t now = NowSeconds();
    // Each token with its former due time, which undo needs since the entry's own is set to 0.
    std::vector<std::pair<std::string, std::int64_t>> completed;
    for (Entry& entry : entries)
    {
        if (entry.purchase.state == PurchaseState::Pending && entry.completesAt <= now)
        {
            completed.emplace_back(entry.purchase.purchaseToken, entry.completesAt);
            entry.purchase.state = PurchaseState::Purchased;
            entry.completesAt = 0;
            entry.completing = true;
        }
    }
    if (completed.empty())
    {
        return;
    }
    // Nobody hears of a completion before the store's record of it is on the disk, or a loss of power could leave
    // the game paid for a purchase that the store still holds pending, or the other way round.
    const auto undo = [this, completed] {
        for (const auto& [token, completesAt] : completed)
        {
            for (Entry& entry : entries)
            {
                if (entry.completing && entry.purchase.purchaseToken == token)
                {
                    entry.purchase.state = PurchaseState::Pending;
                    entry.completesAt = completesAt;
                    entry.completing = false;
                }
            }
        }
        RefreshPurchases();
    };
    if (blocking)
    {
        if (!SaveAndWait())
        {
            undo();
            Save();
            return;
        }
        // The text just written also covers entries completed by an earlier save that is still
        // running, so their marks are cleared too; when that save ends, it finds nothing left to
        // tell.
        for (Entry& entry : entries)
        {
            entry.completing = false;
        }
        RefreshPurchases();
        for (const auto& [token, completesAt] : completed)
        {
            const auto found = std::ranges::find_if(
                entries, [&](const Entry& entry) { return entry.purchase.purchaseToken == token; });
            Log(LogType::Log,
                "The pending purchase " + found->purchase.orderId + " of " + found->purchase.sku + " has completed");
            notify(found->purchase);
        }
        return;
    }
    if (!Save())
    {
        undo();
        return;
    }
    lastSave.Then({this, [this, completed, notify, undo](const Result<>& synced) {
                       if (!synced)
                       {
                           Log(LogType::Error, synced.Error());
                           undo();
                           // What the file holds must agree with what the store says.
                           Save();
                           return;
                       }
                       // Copied out first, because `notify` leads to the listener, which may
                       // consume a purchase and so change `entries` in the middle of a loop over
                       // it.
                       std::vector<Purchase> told;
                       for (Entry& entry : entries)
                       {
                           const bool ours = std::ranges::any_of(
                               completed, [&](const auto& due) { return due.first == entry.purchase.purchaseToken; });
                           if (ours && entry.completing)
                           {
                               entry.completing = false;
                               told.push_back(entry.purchase);
                           }
                       }
                       RefreshPurchases();
                       for (const Purchase& purchase : told)
                       {
                           Log(LogType::Log,
                               "The pending purchase " + purchase.orderId + " of " + purchase.sku + " has completed");
                           notify(purchase);
                       }
                   }});
}

// Refused while the purchase is pending, and while the purchase or its completion is still being
// saved, as its client has not been told of it yet. Consuming removes the entry, which lets
// ShowSheet sell the product again.
void TestStore::Consume(const std::string& token, Callback<void(const BillingResult&)> done)
{
    const auto found =
        std::ranges::find_if(entries, [&](const Entry& entry) { return entry.purchase.purchaseToken == token; });
    if (found == entries.end() || found->purchase.state != PurchaseState::Purchased || found->completing ||
        found->writing)
    {
        done({BillingResponseCode::ItemNotOwned, "The test store holds no such purchase to consume"});
        return;
    }
    // A copy for the undo, since erase invalidates `found`. When undone, the purchase returns at
    // the end of the list.
    const Entry kept = *found;
    entries.erase(found);
    AnswerOnceKept(
        std::move(done), [this, kept] { entries.push_back(kept); }, "The test store could not record the consumption");
}

// Has the same conditions as Consume, but the entry stays, so the product is still owned
// afterwards.
void TestStore::Acknowledge(const std::string& token, Callback<void(const BillingResult&)> done)
{
    const auto found =
        std::ranges::find_if(entries, [&](const Entry& entry) { return entry.purchase.purchaseToken == token; });
    if (found == entries.end() || found->purchase.state != PurchaseState::Purchased || found->completing ||
        found->writing)
    {
        done({BillingResponseCode::ItemNotOwned, "The test store holds no such purchase to acknowledge"});
        return;
    }
    found->purchase.acknowledged = true;
    AnswerOnceKept(
        std::move(done),
        [this, token] {
            // Looked up again by token: a change to `entries` while the save runs can invalidate
            // `found`.
            for (Entry& entry : entries)
            {
                if (entry.purchase.purchaseToken == token)
                {
                    entry.purchase.acknowledged = false;
                }
            }
        },
        "The test store could not record the acknowledgement");
}

// Expects the change to be made in memory already, and `undo` to be able to reverse it at a later
// time. `done` hears Ok after the save has ended well; a failure takes the same path through
// `failed` whether it shows at once or later.
void TestStore::AnswerOnceKept(Callback<void(const BillingResult&)> done, std::function<void()> undo,
                               std::string failure)
{
    const auto failed = [this, done, undo, failure] {
        undo();
        // What the file holds must agree with the answer, so the undone change is written back too.
        Save();
        RefreshPurchases();
        done({BillingResponseCode::Error, failure});
    };
    if (!Save())
    {
        failed();
        return;
    }
    RefreshPurchases();
    lastSave.Then({this, [done, failed](const Result<>& synced) {
                       if (!synced)
                       {
                           Log(LogType::Error, synced.Error());
                           failed();
                           return;
                       }
                       done(BillingResult::Ok());
                   }});
}

void TestStore::Load()
{
    const auto path = folder / PurchasesFile;
    if (!Files::IsFile(path))
    {
        return;
    }
    const auto text = Files::ReadText(path);
    const auto parsed = text ? ParseJson(*text) : Result<Json>(Failure{text.Error()});
    const Json* purchases = parsed && parsed->is_object() ? FindJsonMember(*parsed, "purchases") : nullptr;
    if (purchases == nullptr || !purchases->is_array())
    {
        Log(LogType::Error, "Can't read " + path.string() + "; it is read as empty");
        return;
    }
    for (const Json& item : *purchases)
    {
        if (!item.is_object())
        {
            continue;
        }
        Entry entry;
        entry.purchase.purchaseToken = Field<std::string>(item, "token", "");
        entry.purchase.orderId = Field<std::string>(item, "order_id", "");
        entry.purchase.sku = Field<std::string>(item, "sku", "");
        entry.purchase.state =
            Field<std::string>(item, "state", "") == PendingText ? PurchaseState::Pending : PurchaseState::Purchased;
        entry.purchase.acknowledged = Field(item, "acknowledged", false);
        // A pending entry without a time gets 0, which is already past, so it completes at the
        // next check.
        entry.completesAt = Field(item, "completes_at", std::int64_t(0));
        // The token is what Consume and Acknowledge search by, and the SKU is what the check for
        // an owned product compares; an entry that lacks either is dropped.
        if (!entry.purchase.purchaseToken.empty() && !entry.purchase.sku.empty())
        {
            entries.push_back(std::move(entry));
        }
    }
    RefreshPurchases();
}

std::string TestStore::PurchasesText() const
{
    Json list = Json::array();
    // The entries are written in full, including those still marked `writing`, as this text is
    // what makes them kept. The marks themselves are not stored.
    for (const Entry& entry : entries)
    {
        Json item = {{"token", entry.purchase.purchaseToken},
                     {"order_id", entry.purchase.orderId},
                     {"sku", entry.purchase.sku},
                     {"state", entry.purchase.state == PurchaseState::Pending ? PendingText : PurchasedText},
                     {"acknowledged", entry.purchase.acknowledged}};
        if (entry.completesAt != 0)
        {
            item["completes_at"] = entry.completesAt;
        }
        list.push_back(std::move(item));
    }
    return DumpJson(Json{{"purchases", list}}, 2);
}

// True means that the write has not failed so far, not that it has ended. A failure that shows
// later comes through lastSave, so a caller that must know adds its continuation there.
bool TestStore::Save()
{
    lastSave = Files::WriteAtomicallyAside(folder / PurchasesFile, PurchasesText(), Files::Access::OwnerOnly);
    if (lastSave.IsDone() && !lastSave.Result())
    {
        Log(LogType::Error, lastSave.Result().Error());
        return false;
    }
    return true;
}

// Ends the write before it returns and leaves lastSave as it was, so the return value is the whole
// answer.
bool TestStore::SaveAndWait()
{
    if (const Result<> created = Files::CreateFolder(folder); !created)
    {
        Log(LogType::Error, created.Error());
        return false;
    }
    const Result<> written = Files::WriteAtomically(folder / PurchasesFile, PurchasesText(), Files::Access::OwnerOnly);
    if (!written)
    {
        Log(LogType::Error, written.Error());
    }
    return static_cast<bool>(written);
}

// An entry marked `writing` is left out, and one marked `completing` shows as Pending although the
// entry itself says Purchased. This keeps a client from granting something that the file may not
// hold yet.
void TestStore::RefreshPurchases()
{
    purchases.clear();
    for (const Entry& entry : entries)
    {
        if (entry.writing)
        {
            continue;
        }
        purchases.push_back(entry.purchase);
        if (entry.completing)
        {
            purchases.back().state = PurchaseState::Pending;
        }
    }
}

} // namespace Platform::Billing
