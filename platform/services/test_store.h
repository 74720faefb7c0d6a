#pragma once

#include "platform/routines/completion.h"
#include "platform/services/billing_client.h"
#include "platform/types/result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Billing
{

/// A product that the test store sells: its title in English and Russian, and its price in millionths of a US
/// dollar and of a rouble.
struct TestStoreProduct
{
    std::string sku;
    SkuType type = SkuType::InApp;
    std::string title;
    std::string titleRu;
    std::int64_t usdMicros = 0;
    std::int64_t rubMicros = 0;
};

/// Reads a listing: a JSON list of {"sku", "type" ("inapp" or "subs"), "title", "title_ru", "usd", "rub"}, the
/// prices in millionths.
Result<std::vector<TestStoreProduct>> ParseTestStoreListing(std::string_view json);

/// What the player, or the playtest setting, answers on the test store's sheet.
enum class TestStoreAnswer
{
    Buy,
    Cancel,
    /// Bought, but paid later: the purchase completes after the pending delay.
    Pending,
    /// The payment was declined.
    Declined,
    /// The store cannot sell the product now.
    Unavailable,
};

struct TestStoreSheetRequest
{
    std::string sku;
    std::string title;
    /// Formatted, with its currency.
    std::string price;
};

/// Shows the sheet and answers once; an answer that never comes leaves the purchase open.
using TestStoreSheet = Callback<void(const TestStoreSheetRequest&, Callback<void(TestStoreAnswer)>)>;

/// The store of the desktop build, which charges nothing and says so on its sheet. It sells what its listing holds,
/// keeps the purchases as a real store would (token, order id, SKU, state, acknowledged) in a folder of its own
/// beside the game's data folder, written atomically before it answers, and answers its clients on later frames.
/// Prices are in roubles when the game speaks Russian, in dollars otherwise.
class TestStore : public virtual Object
{
public:
    /// "Buy", "Cancel", "Pending", "Declined" or "Unavailable": the sheet is answered so without being shown.
    static constexpr const char* AnswerSetting = "TestStoreAnswer";
    /// Seconds until a pending purchase completes; 10 unless set.
    static constexpr const char* PendingDelaySetting = "TestStorePendingSeconds";
    static constexpr const char* PurchasesFile = "purchases.json";

    TestStore(std::filesystem::path folder, std::vector<TestStoreProduct> listing);
    ~TestStore() override;

    /// "<data folder>-test-store", beside it, so that the store's purchases outlive the game's data as a real
    /// store's do.
    static std::filesystem::path FolderBeside(const std::filesystem::path& dataFolder);

    BillingClientFactory Factory();
    void SetSheet(TestStoreSheet sheet) { this->sheet = std::move(sheet); }
    void SetRussian(bool value) { russian = value; }

    const std::vector<TestStoreProduct>& Listing() const { return listing; }
    const std::vector<Purchase>& Purchases() const { return purchases; }
    const std::filesystem::path& Folder() const { return folder; }
    /// Formatted as the sheet and the product details show it.
    std::string PriceText(const TestStoreProduct& product) const;
    std::optional<ProductDetails> DetailsOf(std::string_view sku) const;

    // What the clients ask of the store.
    void ShowSheet(const std::string& sku, Callback<void(const BillingResult&, const std::optional<Purchase>&)> done);
    /// Completes the pending purchases that are due, and tells `notify` of each once its record is on the disk; until
    /// then `Purchases` shows it pending. With `blocking` the record is on the disk when it returns, for an answer
    /// that is given at once. One that the disk cannot keep stays pending.
    void CompleteDuePending(const Callback<void(const Purchase&)>& notify, bool blocking = false);
    /// Both answer once the change is on the disk, since the game pays or closes a purchase on the store's word;
    /// a change that cannot be kept is undone and answered with an error.
    void Consume(const std::string& token, Callback<void(const BillingResult&)> done);
    void Acknowledge(const std::string& token, Callback<void(const BillingResult&)> done);
    /// The pending delay in seconds.
    static double PendingDelay();

private:
    struct Entry
    {
        Purchase purchase;
        /// Unix seconds at which a pending purchase completes; 0 for others.
        std::int64_t completesAt = 0;
        /// Written down as completed, but not yet on the disk: still shown pending.
        bool completing = false;
        /// Bought, but not yet on the disk: shown to nobody.
        bool writing = false;
    };

    void Load();
    /// Writes the purchases at once; `lastSave` tells when they are on the disk.
    bool Save();
    /// Writes the purchases and waits until they are on the disk.
    bool SaveAndWait();
    std::string PurchasesText() const;
    void Answered(const std::string& sku, TestStoreAnswer answer,
                  const Callback<void(const BillingResult&, const std::optional<Purchase>&)>& done);
    void RefreshPurchases();
    /// Answers `done` once the last save is on the disk; when it cannot be, runs `undo`, saves again and answers
    /// with an error that says `failure`.
    void AnswerOnceKept(Callback<void(const BillingResult&)> done, std::function<void()> undo, std::string failure);

    std::filesystem::path folder;
    std::vector<TestStoreProduct> listing;
    std::vector<Entry> entries;
    std::vector<Purchase> purchases;
    TestStoreSheet sheet;
    bool russian = false;
    bool sheetOpen = false;
    Completion<Result<>> lastSave;
};

} // namespace Platform::Billing
