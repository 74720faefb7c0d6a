/*
 * Keeps the shop's catalogue, its daily pack counters and the course of a purchase from the
 * request to the recorded revenue. The constructor reads the sections from a Lua script, completes
 * the counters and hooks into the payment events before it starts the store. Purchase hands a
 * transaction to PaymentManager, OnPurchaseEnd pays out what was bought, and OnValidationFinished
 * separately records the purchase, sends its revenue and raises the lifetime value. Two flags keep
 * one purchase and one store start under way at a time. Dispose must run while the payment events
 * still exist, since the destructor leaves them alone.
 */
#include "game/bank/bank_manager.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/store/payment_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/bank/merge_game_items_shop.h"
#include "game/bank/product_groups.h"
#include "game/bank/win_bank.h"
#include "game/data/game_remote_config.h"
#include "game/economy/constants.h"
#include "game/economy/currency_helper.h"
#include "game/economy/every_day_event.h"
#include "game/economy/game_analytics.h"
#include "platform/json/json_mapper.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

namespace Game::Bank
{

using OrvelEngine::Analytics::AnalyticsEvent;
using OrvelEngine::PaymentSystem::PaymentManager;
using OrvelEngine::PaymentSystem::PaymentResult;
using OrvelEngine::PaymentSystem::PaymentState;
using OrvelEngine::PaymentSystem::Validation::ValidationRequestModel;
using OrvelEngine::PaymentSystem::Validation::ValidationResult;
using OrvelEngine::Windows::IWindowsManager;
using namespace ProductGroups;

namespace
{

const ConsoleLogger Logger("BankManager");

// Gives the section classes one common function signature, so that the table below can hold them
// as plain pointers. Each call makes a new section, shared with no other bank.
template <class Group>
std::shared_ptr<IProductGroup> Make()
{
    return std::make_shared<Group>();
}

/// The section class made for each type.
const std::map<ProductGroupType, std::shared_ptr<IProductGroup> (*)()>& GroupHandlers()
{
    // Diamonds and gold share one class and are told apart by the type that ReadConfiguration
    // passes to TryCreate. A type without a row here is logged there and its section skipped.
    static const std::map<ProductGroupType, std::shared_ptr<IProductGroup> (*)()> handlers{
        {ProductGroupType::Energy, &Make<EnergyGroup>},
        {ProductGroupType::Diamonds, &Make<StoreProductGroup>},
        {ProductGroupType::Gold, &Make<StoreProductGroup>},
        {ProductGroupType::DailyDeals, &Make<DailyDealsGroup>},
        {ProductGroupType::LootBoxes, &Make<LootboxesGroup>},
        {ProductGroupType::BestDeals, &Make<BestDealsStoreGroup>},
        {ProductGroupType::EventEnergy, &Make<EventEnergyGroup>},
        {ProductGroupType::MergeGameItemsShop, &Make<MergeGameItemsShopGroup>},
        {ProductGroupType::GoldenPass, &Make<GoldenPassGroup>},
    };
    return handlers;
}

/// The sections whose packs have daily counters, in the order of their reset.
constexpr std::array GroupsWithCounters{ProductGroupType::Energy, ProductGroupType::DailyDeals,
                                        ProductGroupType::EventEnergy};

// Null both for a transaction that is not the game's own and for one without a reward.
// OnPurchaseEnd takes either as nothing paid yet and goes on to ask the golden pass.
const Types::Reward* RewardOf(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction)
{
    const auto* own = dynamic_cast<const PaymentSystem::IGamePaymentTransaction*>(&transaction);
    return own ? own->Reward().get() : nullptr;
}

} // namespace

// Amounts is optional: a record without it still parses, and ReadCounters then supplies the table.
void Models::SerializationData::MapJson(JsonMapper& json)
{
    json.Member("amounts", Amounts);
}

// The repository needs a catalogue to look packs up in, and that catalogue is the bank itself. So
// the factory passes a function that makes the repository, and the constructor calls it with the
// bank once the sections are read.
void BankManager::Describe(Type<BankManager>& type)
{
    type.Base<IBankManager>().Base<IDisposable>().Factory([] {
        return std::make_shared<BankManager>([](IBankManager& catalogue) {
            return std::make_shared<PaymentSystem::GameTransactionsRepository>(catalogue);
        });
    });
}

BankManager::BankManager(const RepositoryMaker& makeRepository)
{
    // Without a catalogue the bank stays alive but idle: no listener is added, the payments are
    // not started, and InitStore answers false to whoever asks later.
    if (!ReadConfiguration())
    {
        return;
    }
    configured = true;
    ReadCounters();
    analyticsManager = Container::Get<Analytics::IGameAnalyticsManager>();
    currencyHelper = Container::Get<Helpers::ICurrencyHelper>();
    // The repository receives the bank while its constructor is still running, so the sections and
    // counters have to be in place by this line.
    transactionsRepository = makeRepository(*this);

    if (auto* config = Container::TryGet<IGameRemoteConfig>())
    {
        config->OnActivateNewConfig().AddListener(this, &BankManager::RefreshSettings);
    }
    if (auto* everyDay = Container::TryGet<Helpers::IEveryDayEvent>())
    {
        everyDay->AddListener(EveryDayListener, Callback<void()>(this, &BankManager::ResetAllPacksCounters));
    }
    // Both listeners are added before the payments start, so that an event raised from within
    // Initialize or InitStore finds them.
    PaymentManager::OnRegisterProductsEvent().AddListener(this, &BankManager::RegisterProducts);
    PaymentManager::OnPurchaseEndEvent().AddListener(this, &BankManager::OnPurchaseEnd);
    PaymentManager::Initialize({this, &BankManager::OnValidationFinished}, transactionsRepository, true);
    InitStore();
}

// Listeners name the bank as their owner and go with it; a bank that outlives the container may find the payment
// events gone, so only disposing touches them.
BankManager::~BankManager() = default;

// A second call does nothing. The script is closed first and even for an unconfigured bank,
// because ReadConfiguration creates the helper before it can fail; the listeners are removed only
// if the constructor got as far as adding them.
void BankManager::Dispose()
{
    if (std::exchange(disposed, true))
    {
        return;
    }
    if (luaScriptHelper)
    {
        luaScriptHelper->Dispose();
    }
    if (!configured)
    {
        return;
    }
    // A bank disposed by a soft restart must not refresh through its closed script.
    if (auto* config = Container::TryGet<IGameRemoteConfig>())
    {
        config->OnActivateNewConfig().RemoveListener(this, &BankManager::RefreshSettings, true);
    }
    if (auto* everyDay = Container::TryGet<Helpers::IEveryDayEvent>())
    {
        everyDay->RemoveListener(EveryDayListener);
    }
    PaymentManager::OnRegisterProductsEvent().RemoveListener(this, &BankManager::RegisterProducts, true);
    PaymentManager::OnPurchaseEndEvent().RemoveListener(this, &BankManager::OnPurchaseEnd, true);
    // These two are attached only while a store start or a restore is under way, and are removed
    // here in case the bank is disposed before the answer comes.
    PaymentManager::OnInitEndEvent().RemoveListener(this, &BankManager::OnInitEnd, true);
    PaymentManager::OnRestoreEndEvent().RemoveListener(this, &BankManager::OnRestoreEnd, true);
    // The bank started the payments; the next run's bank starts them again.
    PaymentManager::DestroyObject();
}

// Fails only when the whole table is missing. A bad entry is skipped and the rest are kept, so
// true can also mean a shop with fewer sections than the script lists, or none.
bool BankManager::ReadConfiguration()
{
    // The helper is kept after reading, since RefreshSettings hands the same open script to the
    // sections later.
    luaScriptHelper = std::make_unique<OrvelEngine::LuaScriptHelper>(
        Utils::PathCombine(AppPaths::LuaScripts(), "_configs", ConfigScript), this);
    const Value groups = luaScriptHelper->GetGlobal("ProductGroups");
    const auto table = groups.TryGet<std::shared_ptr<Table>>().value_or(nullptr);
    if (!table)
    {
        Logger.Error("Table \"ProductGroups\" is not found");
        return false;
    }
    for (const auto& [key, value] : table->Entries())
    {
        // Entries with a key that is not an integer, or a value that is not a table, are passed
        // over without a log; from here on a faulty entry is reported.
        const auto entry = key.IfInteger() ? value.TryGet<std::shared_ptr<Table>>().value_or(nullptr) : nullptr;
        if (!entry)
        {
            continue;
        }
        const Value typeValue = entry->Get("Type");
        // The kind of value is checked before the conversion, so a Type that is absent or written
        // as text ends up as no type and is logged below.
        const auto type =
            typeValue.IsNumber() || typeValue.IfEnum() ? typeValue.TryGet<ProductGroupType>() : std::nullopt;
        if (!type)
        {
            Logger.Error("ReadProductGroup. Can't get group type");
            continue;
        }
        const auto handler = GroupHandlers().find(*type);
        std::shared_ptr<IProductGroup> group = handler != GroupHandlers().end() ? handler->second() : nullptr;
        if (!group)
        {
            Logger.ErrorFormat("{0}. Handler \"{1}\" is not found", "ReadProductGroup", typeValue.ToString());
            continue;
        }
        // The section is told its own place in the script: the entry under key 3 gets
        // "ProductGroups[3]". One that TryCreate turns down is left out of the shop.
        if (group->TryCreate(*luaScriptHelper, Format("ProductGroups[{0}]", *key.IfInteger()), *entry, *type))
        {
            productGroups.push_back(std::move(group));
        }
    }
    return true;
}

// Leaves data with a table whatever was stored, which FillCounters relies on when it dereferences
// Amounts.
void BankManager::ReadCounters()
{
    const std::string text = DataAccess::Instance()->GlobalValueGetAs<std::string>(CountersValueName);
    data = {};
    bool read = false;
    if (!text.empty())
    {
        if (Result<Models::SerializationData> stored = FromJsonText<Models::SerializationData>(text))
        {
            data = std::move(*stored);
            read = true;
        }
        else
        {
            Logger.ErrorFormat("The counters can't be read, so each pack is counted from its day's amount again: {0}",
                               stored.Error());
        }
    }
    // A pack without a counter, as in a record that is unreadable, lost, without its table or from before the
    // catalogue gained the pack, would sell without end until the next daily reset: it is counted from its day's
    // amount, the least that the player can lose or gain.
    if (!data.Amounts)
    {
        data.Amounts.emplace();
    }
    // The fill stands first because || stops at the first true: with the operands swapped, an
    // unreadable record would be written back without its counters. With a stored {a: 2} and a
    // catalogue where a starts at 5 and b at 3, a stays 2, b becomes 3 and the record is saved.
    if (FillCounters(false) || !read)
    {
        WriteCounters();
    }
}

// Writes the whole table as one global value, so a caller finishes its changes to data first and
// then saves once.
void BankManager::WriteCounters()
{
    DataAccess::Instance()->GlobalValueSet(CountersValueName, ToJsonText(data, JsonOptions{.omitDefaults = true}));
}

// Gives the first section of the type, so a second entry of the same type in the script would not
// be reached through here. The pointer is borrowed: productGroups keeps the ownership.
IProductGroup* BankManager::TryGetProductGroup(ProductGroupType type) const
{
    const auto found = std::ranges::find(productGroups, type, &IProductGroup::Type);
    return found == productGroups.end() ? nullptr : found->get();
}

// No value means that the pack is not counted, which differs from a counter that stands at 0. An
// empty key is how a pack says that it has no counter.
std::optional<int> BankManager::TryGetAmount(const std::string& amountKey) const
{
    if (amountKey.empty() || !data.Amounts)
    {
        return std::nullopt;
    }
    const auto found = data.Amounts->find(amountKey);
    return found == data.Amounts->end() ? std::nullopt : std::optional(found->second);
}

// The second argument is a signed step, not a new amount: a counter of 3 with -1 is stored as 2.
// The change is saved before the call returns. For a pack without a counter nothing is written and
// the result is false.
bool BankManager::ModifyAmount(const std::string& amountKey, int modificator)
{
    const std::optional<int> amount = TryGetAmount(amountKey);
    if (!amount)
    {
        return false;
    }
    (*data.Amounts)[amountKey] = *amount + modificator;
    WriteCounters();
    return true;
}

// initState is empty until the store first answers, and an empty state compares as not equal to
// Success.
bool BankManager::Initialized() const
{
    return initState == PaymentState::Success;
}

// May be called repeatedly. While a start is under way the call returns silently, and its caller
// hears the result of that start; after a success it answers at once; after a failure it tries the
// store again.
void BankManager::InitStore()
{
    if (storeInitializationFlag || !configured)
    {
        if (!configured)
        {
            OnStoreInitCompleted.Invoke(false);
        }
        return;
    }
    if (Initialized())
    {
        OnStoreInitCompleted.Invoke(true);
        PaymentManager::ExecuteDelayedValidation();
        return;
    }
    // The flag and the listener are set before the call, so that an answer given from within it is
    // not missed and a nested request does not start the store twice.
    storeInitializationFlag = true;
    PaymentManager::OnInitEndEvent().AddListener(this, &BankManager::OnInitEnd);
    PaymentManager::InitStore();
}

// The flag and the listener are cleared before the event goes out, so that a listener told of a
// failure can call InitStore again straight away.
void BankManager::OnInitEnd(PaymentState state)
{
    storeInitializationFlag = false;
    PaymentManager::OnInitEndEvent().RemoveListener(this, &BankManager::OnInitEnd, true);
    initState = state;
    if (state == PaymentState::Success)
    {
        // The store's products are attached before the listeners are told, so a window that
        // redraws on the event finds them. Content that the store does not know stays without a
        // product.
        for (const auto& content : StoreContents())
        {
            if (auto product = PaymentManager::TryGetProduct(content->Sku()))
            {
                content->AssignStoreProduct(std::move(product));
            }
        }
        PaymentManager::ExecuteDelayedValidation();
    }
    OnStoreInitCompleted.Invoke(Initialized());
}

// Offers the store each SKU that StoreContents gathers, as a consumable, which can be bought
// again. It then removes itself, so one bank registers its products once.
void BankManager::RegisterProducts()
{
    for (const auto& content : StoreContents())
    {
        PaymentManager::AddProduct(content->Sku(), OrvelEngine::PaymentSystem::InAppProductType::Consumable);
    }
    PaymentManager::OnRegisterProductsEvent().RemoveListener(this, &BankManager::RegisterProducts, true);
}

// An unknown SKU is reported by the result alone: OnPurchaseCompleted is not raised, as there is
// no content to name in it.
bool BankManager::Purchase(const std::string& sku)
{
    const auto content = FindStoreContent(sku);
    if (!content)
    {
        Logger.Error("Purchase. " + sku + " is not found");
        return false;
    }
    return Purchase(content);
}

// True means that the payment layer has taken the transaction, not that it is paid; the outcome
// comes later through OnPurchaseCompleted. Refusals of existing content raise that event with Fail
// as well as returning false.
bool BankManager::Purchase(const std::shared_ptr<IStoreContent>& content)
{
    if (!content)
    {
        return false;
    }
    if (!content->IsActive())
    {
        Logger.Error("Purchase. " + content->Sku() + " is not active");
        OnPurchaseCompleted.Invoke(PaymentState::Fail, content);
        return false;
    }
    if (hasActiveTransaction)
    {
        Logger.Error("Can't start a transaction, because the other is in process.");
        OnPurchaseCompleted.Invoke(PaymentState::Fail, content);
        return false;
    }
    auto transaction = transactionsRepository ? transactionsRepository->TryCreate(content->Sku()) : nullptr;
    if (!transaction)
    {
        OnPurchaseCompleted.Invoke(PaymentState::Fail, content);
        return false;
    }
    // Set before the call because the result may arrive within it. Set afterwards, the flag would
    // undo the clearing in OnPurchaseEnd and block later purchases.
    hasActiveTransaction = true;
    PaymentManager::Purchase(std::move(transaction));
    return true;
}

// Ends what Purchase began, and also takes results that no call of this run started, such as an
// order kept from an earlier one. That is why it works from the transaction's SKU and not from
// remembered content.
void BankManager::OnPurchaseEnd(std::shared_ptr<PaymentResult> result)
{
    const auto& transaction = result ? result->Transaction() : nullptr;
    const PaymentState state = result ? result->State() : PaymentState::Unknown;
    if (!transaction)
    {
        Send(AnalyticsEvent("iap_error").AddAttribute("error", "Unknown transaction " + EnumName(state)));
        Logger.Error("Transaction is null");
        OnPurchaseCompleted.Invoke(PaymentState::Fail, nullptr);
        hasActiveTransaction = false;
        return;
    }
    switch (state)
    {
    case PaymentState::Success: {
        // The payment layer holds this in the commit that marks the order paid.
        bool paid = false;
        // The reward travels in the transaction, so it can be paid even if the SKU has since left
        // the catalogue.
        if (const Types::Reward* reward = RewardOf(*transaction))
        {
            currencyHelper->Reward(*reward);
            paid = true;
        }
        for (const auto& group : productGroups)
        {
            if (auto* pass = dynamic_cast<GoldenPassGroup*>(group.get()))
            {
                // The pass is asked on the left of || so that it hears of the purchase even when a
                // reward has already set paid. The other way round, a purchase with a reward would
                // skip it.
                paid = pass->OnPurchased(transaction->Sku()) || paid;
            }
        }
        if (!paid)
        {
            // Kept at the store, and paid at a later start, once what it buys is there to take it.
            Logger.WarningFormat("The purchase of {0} found nothing to pay, and is kept for later", transaction->Sku());
            // Listeners are told Pending here, not Success, since the player has received nothing
            // yet. The flag is cleared in this branch because its return bypasses the common
            // ending.
            result->KeepUnpaid();
            hasActiveTransaction = false;
            OnPurchaseCompleted.Invoke(PaymentState::Pending, FindStoreContent(transaction->Sku()));
            return;
        }
        break;
    }
    case PaymentState::Fail:
    case PaymentState::NoInternetConnection:
    case PaymentState::Cancel:
    case PaymentState::InAppDisabled:
    case PaymentState::ItemUnavailable:
    case PaymentState::StoreNotReady:
        SendFailure(*transaction, state);
        break;
    // Not a failure, so no event is sent. The flag is still cleared below, which lets the player
    // buy something else while this order waits.
    case PaymentState::Pending:
        break;
    default:
        Logger.ErrorFormat("Incorrect state {0}", state);
        break;
    }
    // Set before the event, so that a listener may start the next purchase.
    hasActiveTransaction = false;
    // The content is null if the SKU is no longer in the catalogue, so listeners must allow for
    // that.
    OnPurchaseCompleted.Invoke(state, FindStoreContent(transaction->Sku()));
}

// Splits the outcomes in two: Cancel and InAppDisabled are sent as iap_cancel without an error,
// the others as iap_error with the state's name. NoInternetConnection, for example, gives
// iap_error with that name as its error.
void BankManager::SendFailure(const OrvelEngine::PaymentSystem::IPaymentTransaction& transaction, PaymentState state)
{
    const bool cancelled = state == PaymentState::Cancel || state == PaymentState::InAppDisabled;
    AnalyticsEvent event(cancelled ? "iap_cancel" : "iap_error");
    event.AddAttribute("sku", transaction.Sku()).AddAttribute("entity_id", transaction.Id());
    if (!cancelled)
    {
        event.AddAttribute("error", EnumName(state));
    }
    if (const auto product = PaymentManager::TryGetProduct(transaction.Sku()))
    {
        event.AddAttribute("currency_code", product->PriceCurrencyCode());
    }
    Send(event);
}

// Keeps the books and pays nothing out: the reward is OnPurchaseEnd's work. A verdict other than
// Passed is sent to analytics with its name and leaves no purchase row.
void BankManager::OnValidationFinished(const ValidationRequestModel& request, ValidationResult result)
{
    Logger.InfoFormat("Validation result: {0} / {1} / {2}", request.IapId, request.Sku, result);
    if (result == ValidationResult::Passed)
    {
        try
        {
            // The purchase's row and its lifetime value are one commit: a game ended between them would keep the row,
            // and a verdict handed over again after it would find the purchase recorded and never add its value.
            const OrvelEngine::TransactionScope transaction;
            // A verdict recorded already, before the game was ended, is not counted, nor its revenue sent, again.
            if (request.IapId.empty())
            {
                // Without an id there is nothing to recognise a repeated verdict by, so the
                // purchase is simply added.
                dbAccess.AddPurchase(request.Sku);
            }
            else if (!dbAccess.AddPurchaseOnce(request.Sku, request.IapId))
            {
                return;
            }
            TrackRevenue(request);
        }
        catch (const std::exception& error)
        {
            // The error stops here and is not thrown on into the payment layer that called.
            Logger.Error(error.what());
        }
        return;
    }
    AnalyticsEvent event("iap_validation_fail");
    event.AddAttribute("sku", request.Sku)
        .AddAttribute("entity_id", request.IapId)
        .AddAttribute("entity_source", EnumName(result));
    OrvelEngine::PaymentSystem::SendWithAttribution(analyticsManager.Get(), event, request.Attribution);
}

// Expects the purchase's row to be written already and the caller's transaction to be still open:
// the count sent below then includes this purchase, so a player's first one is sent as number 1,
// and the lifetime value joins the same commit.
void BankManager::TrackRevenue(const ValidationRequestModel& request)
{
    const auto product = PaymentManager::TryGetProduct(request.Sku);
    if (!product)
    {
        Logger.Error("TrackRevenue: Product \"" + request.Sku + "\" not found.");
        return;
    }
    const int count = PurchasesCount();
    const auto content = FindStoreContent(product->Sku());
    // The catalogue's price is in hundredths of a dollar: 499 becomes 4.99. A SKU that has left
    // the catalogue gives 0.
    const double dollars = content ? content->ConfigPrice() * 0.01 : 0;
    const std::optional<float> storePrice = product->Price();

    OrvelEngine::Analytics::PurchaseAnalyticsEvent purchase(product);
    // Price and currency switch together. With a store price of 4.59 in euros both come from the
    // store; without one, the catalogue's 4.99 goes out marked USD, so an amount is not paired
    // with a foreign currency.
    purchase.AddAttribute("PaymentId", request.PaymentId)
        .AddMetric("Price", storePrice ? *storePrice : dollars)
        .AddAttribute("Store", StoreName)
        .AddAttribute("Currency", storePrice ? product->PriceCurrencyCode() : std::string("USD"));
    if (request.ReceiptDict)
    {
        purchase.AddAttribute("ReceiptDict", DumpJson(*request.ReceiptDict));
    }
    if (request.ReceiptBase64)
    {
        purchase.AddAttribute("ReceiptBase64", *request.ReceiptBase64);
    }
    Send(purchase);

    AnalyticsEvent event("iap_purchase");
    event.AddMetric("iap_number", count)
        .AddAttribute("sku", product->Sku())
        .AddAttribute("currency_code", product->PriceCurrencyCode())
        .AddAttribute("entity_id", request.IapId)
        .AddMetric("usd_price", dollars);
    OrvelEngine::PaymentSystem::SendWithAttribution(analyticsManager.Get(), event, request.Attribution);

    // The lifetime value is counted in catalogue prices, so without content there is nothing to
    // add and no one to notify.
    if (content)
    {
        RaiseLtv(content->ConfigPrice());
        OnValidationCompleted.Invoke(*content);
    }
}

// The sum of the catalogue prices of past purchases, in hundredths of a dollar. The first call
// without a stored value adds up the recorded rows and saves the result, so this const method can
// write to the database: rows priced 499, 499 and 999 give 1997. Later calls return the stored
// number, which price changes in the catalogue no longer affect.
std::int64_t BankManager::Ltv() const
{
    if (const auto stored = DataAccess::Instance()->GlobalValueTryGet(Constants::PIapLtvKey))
    {
        return stored->As<std::int64_t>().value_or(0);
    }
    std::int64_t sum = 0;
    for (const std::string& sku : PurchasedProducts())
    {
        if (const auto content = FindStoreContent(sku))
        {
            sum += content->ConfigPrice();
        }
        else
        {
            Logger.ErrorFormat("Can't find product '{0}' price", sku);
        }
    }
    DataAccess::Instance()->GlobalValueSet(Constants::PIapLtvKey, sum);
    return sum;
}

// With 998 stored, a purchase at 499 gives 1497. With nothing stored and two rows of 499, the
// second just recorded, Ltv() already gives 998, and adding the price again would count that
// purchase twice.
void BankManager::RaiseLtv(int price)
{
    // Without a stored value the sum of the rows already holds the purchase just recorded.
    if (!DataAccess::Instance()->GlobalValueTryGet(Constants::PIapLtvKey))
    {
        Ltv();
        return;
    }
    DataAccess::Instance()->GlobalValueSet(Constants::PIapLtvKey, Ltv() + price);
}

int BankManager::PurchasesCount() const
{
    return dbAccess.GetPurchasesCount();
}

std::vector<std::string> BankManager::PurchasedProducts() const
{
    return dbAccess.GetPurchasedProducts();
}

int BankManager::DaysSinceLastPurchase() const
{
    return static_cast<int>(dbAccess.GetDaysSinceLastPurchase());
}

// With reset the packs go back to their day's amount; without it only missing counters are added
// and those in use stay as they are. The table must exist before the call. The result tells the
// caller whether anything needs saving.
bool BankManager::FillCounters(const IRewardContentGroup& group, bool reset)
{
    bool changed = false;
    for (const auto& pack : group.ItemsImpls())
    {
        if (!pack->AmountKey().empty() && (reset || !data.Amounts->contains(pack->AmountKey())))
        {
            (*data.Amounts)[pack->AmountKey()] = pack->DefaultAmount();
            changed = true;
        }
    }
    return changed;
}

bool BankManager::FillCounters(bool reset)
{
    bool changed = false;
    for (const ProductGroupType type : GroupsWithCounters)
    {
        // A catalogue may lack a section with counters (event energy comes with the events); only a section of the
        // wrong kind is an error.
        if (const auto* group = TryGetProductGroup<IRewardContentGroup>(type, TryGetProductGroup(type) != nullptr))
        {
            // The call stands before || so that each section is filled even after an earlier one
            // reported a change.
            changed = FillCounters(*group, reset) || changed;
        }
    }
    return changed;
}

// Starts from an empty table, which also drops the counters of packs that have left the catalogue.
// The daily event calls it through the listener added in the constructor.
void BankManager::ResetAllPacksCounters()
{
    data.Amounts.emplace();
    FillCounters(true);
    WriteCounters();
    Logger.Info("ResetAllPacksCounters. Success");
}

// Restarts this one section and leaves the counters of energy and the daily deals as the player
// has used them. A catalogue without event energy is not an error here.
void BankManager::ResetEventEnergyGroupCounters()
{
    if (!data.Amounts)
    {
        Logger.Error("ResetEventEnergyGroupCounters. Amounts container is null");
        return;
    }
    if (const auto* group = TryGetProductGroup<IEventEnergyGroup>(ProductGroupType::EventEnergy, false))
    {
        FillCounters(*group, true);
    }
    WriteCounters();
}

// Runs when a new remote configuration takes effect. The existing sections refresh themselves from
// the open script; the list of sections is not read again, so one that was missing at start-up
// does not appear until the next bank is made.
void BankManager::RefreshSettings()
{
    if (!luaScriptHelper || !luaScriptHelper->LuaObject())
    {
        Logger.Error("RefreshSettings. Lua script is not loaded");
        return;
    }
    for (const auto& group : productGroups)
    {
        group->Refresh(*luaScriptHelper);
    }
    // A refreshed pack of the store is new, and gets the product that the store already described.
    if (Initialized())
    {
        for (const auto& content : StoreContents())
        {
            // Content that already has its product keeps it, so only the replaced packs are looked
            // up.
            if (!content->StoreProduct())
            {
                if (auto product = PaymentManager::TryGetProduct(content->Sku()))
                {
                    content->AssignStoreProduct(std::move(product));
                }
            }
        }
    }
}

// Without a network the answer comes before this call returns, and the payment layer is not
// involved. Otherwise the listener is attached first, so that an immediate answer is caught too.
void BankManager::RestorePurchases()
{
    if (!OrvelEngine::Utils::IsNetworkReachable())
    {
        OnRestorePurchasesCompleted.Invoke(PaymentState::NoInternetConnection);
        return;
    }
    PaymentManager::OnRestoreEndEvent().AddListener(this, &BankManager::OnRestoreEnd);
    PaymentManager::RestorePurchases();
}

// The listener is removed before the result is passed on, so that whoever hears it can start
// another restore without this one being removed afterwards.
void BankManager::OnRestoreEnd(PaymentState state)
{
    PaymentManager::OnRestoreEndEvent().RemoveListener(this, &BankManager::OnRestoreEnd, true);
    OnRestorePurchasesCompleted.Invoke(state);
}

// Collects what is sold through the store from two kinds of section, in the catalogue's order, and
// leaves out sections of other kinds. The list is built anew for each call, so it shows the packs
// that a refresh has replaced, and its shared pointers keep the content alive while a caller walks
// it.
std::vector<std::shared_ptr<IStoreContent>> BankManager::StoreContents() const
{
    std::vector<std::shared_ptr<IStoreContent>> contents;
    for (const auto& group : productGroups)
    {
        if (const auto* store = dynamic_cast<const IStoreProductGroup*>(group.get()))
        {
            contents.insert(contents.end(), store->ItemsImpls().begin(), store->ItemsImpls().end());
        }
        else if (const auto* deals = dynamic_cast<const IBestDealsStoreGroup*>(group.get()))
        {
            contents.insert(contents.end(), deals->ItemsImpls().begin(), deals->ItemsImpls().end());
        }
    }
    return contents;
}

// Compares without regard to case, so a store that returns the SKU in other letters still finds
// its pack. A miss is logged as an error, which makes this unsuited to merely testing whether a
// SKU exists.
std::shared_ptr<IStoreContent> BankManager::FindStoreContent(const std::string& sku) const
{
    for (auto& content : StoreContents())
    {
        if (Strings::EqualsIgnoreCase(content->Sku(), sku))
        {
            return content;
        }
    }
    Logger.Error("TryGetStoreProduct. Sku \"" + sku + "\" is not found");
    return nullptr;
}

std::shared_ptr<IStoreContent> BankManager::TryGetStoreProduct(const std::string& sku) const
{
    return FindStoreContent(sku);
}

// Searches the best deals alone and returns their own content type, so a SKU sold in another
// section gives null here though TryGetStoreProduct finds it.
std::shared_ptr<Content::IBestDealStoreContent> BankManager::TryGetBestDealStoreProduct(const std::string& sku) const
{
    const auto* deals = TryGetProductGroup<IBestDealsStoreGroup>(ProductGroupType::BestDeals, true);
    if (!deals)
    {
        return nullptr;
    }
    for (const auto& content : deals->ItemsImpls())
    {
        if (Strings::EqualsIgnoreCase(content->Sku(), sku))
        {
            return content;
        }
    }
    Logger.ErrorFormat("{0}. Sku \"{1}\" is not found in group {2}", "TryGetBestDealStoreProduct", sku, "BestDeals");
    return nullptr;
}

namespace
{

/// The section that sells a currency.
std::optional<ProductGroupType> GroupOf(CurrencyType currency)
{
    switch (currency)
    {
    case CurrencyType::Energy:
        return ProductGroupType::Energy;
    case CurrencyType::Diamonds:
        return ProductGroupType::Diamonds;
    case CurrencyType::Gold:
        return ProductGroupType::Gold;
    case CurrencyType::EventEnergy:
        return ProductGroupType::EventEnergy;
    // A currency that no section sells is not an error by itself: SellsCurrency answers false for
    // it, while OpenShop logs the request.
    default:
        return std::nullopt;
    }
}

} // namespace

// False for a currency without a section type, for a section that the catalogue lacks and for one
// that is closed at the moment. The answer can therefore change while the game runs.
bool BankManager::SellsCurrency(CurrencyType currency) const
{
    const std::optional<ProductGroupType> type = GroupOf(currency);
    const IProductGroup* group = type ? TryGetProductGroup(*type) : nullptr;
    return group && group->IsActive();
}

bool BankManager::OpenShop(CurrencyType currency, bool scrollAllowed, Callback<void()> onCloseAction)
{
    if (const std::optional<ProductGroupType> group = GroupOf(currency))
    {
        return OpenShop(*group, scrollAllowed, std::move(onCloseAction));
    }
    Logger.ErrorFormat("{0}. {1} {2} is not implemented", "OpenShop", "CurrencyType", currency);
    return false;
}

// True means that a new window was opened and onCloseAction is attached to its closing. False
// covers both a refusal and a shop already open at the right place; in those cases onCloseAction
// is dropped without being called, so the caller carries on by itself.
bool BankManager::OpenShop(ProductGroupType group, bool scrollAllowed, Callback<void()> onCloseAction)
{
    // A section that the shop lacks, or that is closed now, opens nothing, so that its caller can say so its own way.
    const IProductGroup* wanted = TryGetProductGroup(group);
    if (!wanted || !wanted->IsActive())
    {
        return false;
    }
    if (Windows::WinBank* open = openedWinBank.Get())
    {
        if (scrollAllowed && open->TryScrollToGroup(group))
        {
            return false;
        }
        // A window that begins with the wanted section already shows what was asked for, so it is
        // left open even when scrolling is not allowed. Another one is closed to make room for the
        // new window.
        if (open->FirstGroup() == group)
        {
            return false;
        }
        open->Close();
    }
    auto* windows = Container::Get<IWindowsManager>();
    // Null both when there is no windows manager and when what it opened is not a WinBank.
    auto* window = windows ? dynamic_cast<Windows::WinBank*>(windows->OpenWindow("WinBank", {group})) : nullptr;
    if (!window)
    {
        return false;
    }
    openedWinBank = window;
    // Captured as the window's identity: a window may report its closing after its successor has
    // been remembered, and the comparison below tells the two apart.
    const Ref<Windows::WinBank> opened = window;
    window->onClosed = Callback<void()>(this, [this, opened, onCloseAction = std::move(onCloseAction)] {
        // The window that replaced this one is remembered now; only the one that closes is forgotten.
        if (openedWinBank.Get() == opened.Get())
        {
            openedWinBank = nullptr;
        }
        onCloseAction();
    });
    return true;
}

Windows::WinBank* BankManager::OpenedWinBank() const
{
    return openedWinBank.Get();
}

// Shows nothing before the store has first answered or after it has started well. Purchases
// switched off on the device get a text of their own; the other failures share the one about the
// connection.
void BankManager::ShowInitErrorWindow()
{
    if (!initState || *initState == PaymentState::Success)
    {
        return;
    }
    const LocaleManager& strings = *LocaleManager::Instance();
    const char* key = *initState == PaymentState::InAppDisabled ? "INAPP_OFF_ALERT" : "INAPP_CONNECTION_ALERT";
    if (auto* windows = Container::Get<IWindowsManager>())
    {
        windows->OpenWindow("Win1BtnDlg", {strings.GetString("common", key), strings.GetString("common", "BTN_OK")});
    }
}

// Without an analytics manager the event is dropped quietly, so the purchase code does not depend
// on one being there.
void BankManager::Send(const OrvelEngine::Analytics::BaseAnalyticsEvent& event) const
{
    if (auto* analytics = analyticsManager.Get())
    {
        analytics->Send(event);
    }
}

} // namespace Game::Bank
