/*
 * Connects to the store's billing client, describes the registered products as shop products, and
 * settles purchases so that a reward is paid and saved before the store is asked to finish the
 * purchase. Setup is a chain of callbacks: connection, one details query for each store product
 * type, then the list of owned purchases, whose unacknowledged entries are queued and worked off
 * one at a time before success is reported. A live purchase opens a billing flow whose answer
 * comes to OnPurchasesUpdated; from there it shares FinishPurchase, FinishAtStore and
 * OnFinishedAtStore with the queued ones. Flags, the queue and the open flow's record carry the
 * state between callbacks, so they are set before the call that may answer.
 */
#include "engine/store/billing/payment_google.h"

#include "engine/core/app_info.h"
#include "engine/core/net/reachability.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/store/payment_manager.h"
#include "platform/json/json.h"
#include "platform/text/enum_names.h"

#include <charconv>
#include <set>

namespace OrvelEngine::PaymentSystem
{
namespace
{

using Platform::Billing::BillingResponseCode;
using Platform::Billing::ProductDetails;
using Platform::Billing::PurchaseState;
using Platform::Billing::SkuType;

std::string TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// The store knows one-time products and subscriptions only, so Consumable and NonConsumable both
// fit InApp, and which of the two a product is comes from its registration alone.
bool TypesFit(InAppProductType registered, SkuType store)
{
    return registered == InAppProductType::Subscription ? store == SkuType::Subs : store == SkuType::InApp;
}

std::int32_t ParseCycles(std::string_view text)
{
    std::int32_t cycles = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cycles);
    // The whole text has to be a number, so a partly read one counts as none: "3" gives 3, while
    // "3x", an empty text and a value too large for 32 bits give 0.
    return error == std::errc() && end == text.data() + text.size() ? cycles : 0;
}

} // namespace

PaymentGoogle::PaymentGoogle(PaymentManager& manager, std::shared_ptr<ITransactionRepository> repository)
    : BasePaymentSystem(manager, std::move(repository), ValidationName, "PaymentGoogle")
{
}

PaymentGoogle::~PaymentGoogle()
{
    if (billingClient)
    {
        billingClient->EndConnection();
    }
}

std::string PaymentGoogle::PackageName()
{
    return AppInfo::Identifier();
}

std::shared_ptr<Internal::RegisteredProduct> PaymentGoogle::CreateRegisteredProduct(const std::string& sku,
                                                                                    InAppProductType type)
{
    // OnSkuDetailsResponse and PurchaseInternal cast registered products back to InternalProduct
    // to write and read Details. With a plain RegisteredProduct here the cast would give null, and
    // the SKU would be treated as unknown.
    return std::make_shared<InternalProduct>(sku, type);
}

void PaymentGoogle::InitStore()
{
    if (!registerProductsFlag)
    {
        Logger().Error("Payments are not initialized. Call Initialize method before InitStore.");
        Manager().OnInitEndCallback(PaymentState::Fail);
        return;
    }
    if (!Utils::IsNetworkReachable())
    {
        Logger().Warning("No Internet connection!");
        Manager().OnInitEndCallback(PaymentState::NoInternetConnection);
        return;
    }
    // A repeated call starts no second connection and makes no callback of its own; a setup
    // already running reports through the callbacks of its own chain.
    if (StoreInited() || storeInitInProgressFlag)
    {
        return;
    }
    storeInitFlag = false;
    CreateClientAndConnect();
}

void PaymentGoogle::CreateClientAndConnect()
{
    // Set before anything that can answer, because OnBillingSetupFinished drops an answer that
    // arrives while this flag is clear, the direct call below for a missing client included.
    storeInitInProgressFlag = true;
    // Emptying the delayed queue must not end the new connection's setup before its own product
    // details and purchase list have come; OnSkuDetailsResponse sets the flag again at that point.
    finishingConnection = false;
    if (billingClient)
    {
        billingClient->EndConnection();
    }
    const auto& factory = Platform::Billing::ClientFactory();
    billingClient = factory
                        ? factory(Platform::Billing::PurchasesUpdatedListener(this, &PaymentGoogle::OnPurchasesUpdated))
                        : nullptr;
    // Having no client takes the same path as a failed connection, so the manager hears Fail and a
    // purchase that waits for the connection is ended too.
    if (!billingClient)
    {
        OnBillingSetupFinished({BillingResponseCode::BillingUnavailable, "No billing client on this device"});
        return;
    }
    Logger().Info("Billing client created");
    Logger().Info("Billing client connection started");
    billingClient->StartConnection({this, &PaymentGoogle::OnBillingSetupFinished},
                                   {this, &PaymentGoogle::OnBillingServiceDisconnected});
}

void PaymentGoogle::OnBillingSetupFinished(const BillingResult& result)
{
    // Takes one setup answer for each connection attempt: the flag is cleared right after, so a
    // repeated answer cannot start the details queries a second time.
    if (!storeInitInProgressFlag)
    {
        return;
    }
    storeInitInProgressFlag = false;
    // Queries can be left over from a chain that broke off when one of them failed; sending them
    // now would ask for the same SKUs twice.
    detailsQueries.clear();
    if (!result.Succeeded())
    {
        LogErrorCode("Store setup", result);
        Manager().OnInitEndCallback(PaymentState::Fail);
        Logger().Warning("OnBillingSetupFinished Failed");
        ReConnectionFailed();
        return;
    }
    Logger().InfoFormat("{0} IsReady = {1}", "OnBillingSetupFinished",
                        TrueFalse(billingClient && billingClient->IsReady()));
    // Starts with every registered SKU and shrinks as details arrive, so what remains after the
    // last answer is what the store did not describe.
    expectedSkus.clear();
    // Puts off clearing the product list until the first successful details answer, so that during
    // a reconnection the products already shown stay available.
    describedAgain = true;
    for (const auto& [sku, product] : registeredProducts)
    {
        expectedSkus.push_back(sku);
        const SkuType type = product->Type() == InAppProductType::Subscription ? SkuType::Subs : SkuType::InApp;
        // Gathers the SKUs into one query for each store type. A consumable "a", a non-consumable
        // "b" and a subscription "c" make two queries: InApp with "a" and "b", and Subs with "c".
        auto query = std::ranges::find_if(detailsQueries, [type](const auto& queued) { return queued.type == type; });
        if (query == detailsQueries.end())
        {
            detailsQueries.push_back({type, {}});
            query = std::prev(detailsQueries.end());
        }
        query->skus.push_back(sku);
    }
    // With no products registered there is nothing to ask, so the setup succeeds at once, without
    // reading the list of owned purchases.
    if (detailsQueries.empty())
    {
        FinishStoreInitialization();
        return;
    }
    RequestSkuDetails();
}

void PaymentGoogle::RequestSkuDetails()
{
    // The queue must not be empty here, which both callers check. The query is taken out before it
    // is sent, so the handler of its answer sees only the queries still to be sent.
    DetailsQuery query = std::move(detailsQueries.front());
    detailsQueries.pop_front();
    billingClient->QueryProductDetails(query.type, std::move(query.skus), {this, &PaymentGoogle::OnSkuDetailsResponse});
}

void PaymentGoogle::OnSkuDetailsResponse(const BillingResult& result,
                                         const std::optional<std::vector<ProductDetails>>& details)
{
    // One failed query fails the whole setup: the remaining ones are not sent, and a purchase
    // waiting for the connection is ended before the manager is told.
    if (!result.Succeeded())
    {
        ReConnectionFailed();
        LogErrorCode("OnSkuDetailsResponse", result);
        Logger().Warning("OnSkuDetailsResponse Failed");
        Manager().OnInitEndCallback(PaymentState::Fail);
        return;
    }
    Logger().InfoFormat("{0} SUCCESS List = {1}", "OnSkuDetailsResponse",
                        details ? static_cast<int>(details->size()) : -1);
    if (std::exchange(describedAgain, false))
    {
        products.clear();
    }
    std::string added;
    // A missing list is read as an empty one, so its SKUs stay in expectedSkus and are logged as
    // not found at the end.
    for (const ProductDetails& entry : details ? *details : std::vector<ProductDetails>())
    {
        const auto registered = std::dynamic_pointer_cast<InternalProduct>(TryGetRegisteredProduct(entry.sku, false));
        if (!registered)
        {
            Logger().Error("Sku " + entry.sku + " is not found in registered products");
            continue;
        }
        // A product of the wrong kind is left out of the shop and gets no Details from this
        // answer. Its SKU also stays in expectedSkus, so the log names it again as not found.
        if (!TypesFit(registered->Type(), entry.type))
        {
            Logger().ErrorFormat("Incorrect product type {0} {1}. Expected {2}", entry.sku,
                                 Platform::Billing::SkuTypeName(entry.type), EnumName(registered->Type()));
            continue;
        }
        // The store gives prices in millionths of a currency unit: 4990000 becomes about 4.99. The
        // formatted text in entry.price is passed on unchanged beside it.
        const float price = static_cast<float>(entry.priceAmountMicros) * 0.000001f;
        std::shared_ptr<BaseInAppProduct> product;
        std::string line = entry.sku + " " + entry.price;
        switch (registered->Type())
        {
        case InAppProductType::NonConsumable:
            product =
                std::make_shared<NonConsumableProduct>(entry.sku, entry.title, entry.description, entry.price,
                                                       InAppProductType::NonConsumable, entry.priceCurrencyCode, price);
            break;
        case InAppProductType::Subscription: {
            auto subscription = std::make_shared<Subscription>(entry.sku, entry.title, entry.description, entry.price,
                                                               InAppProductType::Subscription, entry.priceCurrencyCode,
                                                               price, entry.freeTrialPeriod, entry.subscriptionPeriod);
            line += " " + entry.freeTrialPeriod + " " + entry.subscriptionPeriod;
            // An amount below one micro means that there is no introductory offer, and the
            // subscription is then left without an introductory period.
            if (entry.introductoryPriceAmountMicros >= 1)
            {
                subscription->SetIntroductoryPeriod(
                    SubscriptionPaymentMode::NotAvailable, entry.introductoryPricePeriod,
                    ParseCycles(entry.introductoryPriceCycles), entry.introductoryPrice,
                    static_cast<float>(entry.introductoryPriceAmountMicros) * 0.000001f);
                line += " " + entry.introductoryPricePeriod + " " + entry.introductoryPriceCycles + " " +
                        entry.introductoryPrice;
            }
            product = std::move(subscription);
            break;
        }
        case InAppProductType::Consumable:
            product = std::make_shared<ConsumableProduct>(entry.sku, entry.title, entry.description, entry.price,
                                                          InAppProductType::Consumable, entry.priceCurrencyCode, price);
            break;
        }
        products.push_back(std::move(product));
        // PurchaseInternal launches the billing flow from this copy; a registered product without
        // it is refused as ItemUnavailable.
        registered->Details = entry;
        expectedSkus.remove(entry.sku);
        added += "\n" + line;
    }
    if (!added.empty())
    {
        Logger().Info("Products added:" + added);
    }
    // The answers are handled strictly one query after another. Everything below runs once, after
    // the last of them, when each registered SKU has had its chance to be described.
    if (!detailsQueries.empty())
    {
        RequestSkuDetails();
        return;
    }
    for (const std::string& sku : expectedSkus)
    {
        Logger().Error("Product \"" + sku + "\" is not found.");
    }
    // When the owned purchases cannot be read, the queue is left as it was and ForgetStale is not
    // called, since a failed query does not show which purchases are gone.
    if (const auto owned = TryQueryPurchases())
    {
        // The fresh list replaces the old queue; appending to it would queue a purchase left from
        // an earlier connection twice.
        transactionQueue.clear();
        std::string listed;
        std::set<std::string, std::less<>> underWay;
        for (const StorePurchase& purchase : *owned)
        {
            if (purchase.state == PurchaseState::Pending)
            {
                // Remembered so that OnPurchasesUpdated, when this purchase completes later, does
                // not take it for a product sold in place of the one asked for.
                pendingTokens.insert(purchase.purchaseToken);
            }
            // Wider than the queue's condition below: pending purchases and those skipped earlier
            // in this run count as under way too, so ForgetStale is told of their SKUs although
            // they are not queued.
            if (purchase.state == PurchaseState::Pending ||
                (purchase.state == PurchaseState::Purchased && !purchase.acknowledged))
            {
                underWay.insert(purchase.sku);
            }
            // A purchase that could not be finished once in this run is not queued again on a
            // reconnection, so it cannot hold up each new setup.
            if (purchase.state == PurchaseState::Purchased && !purchase.acknowledged &&
                !skippedDelayed.contains(purchase.purchaseToken))
            {
                transactionQueue.push_back(purchase);
                listed += "\n" + purchase.orderId + " / " + purchase.sku;
            }
        }
        if (!transactionQueue.empty())
        {
            Logger().Warning("Unacknowledged purchases:" + listed);
        }
        Repository().ForgetStale(underWay);
    }
    if (transactionQueue.empty())
    {
        FinishStoreInitialization();
        return;
    }
    // Set before the queue is started, because CompleteDelayedTransaction reports the end of the
    // setup only when it finds this flag set and the queue empty. That can happen within the call
    // if each entry is skipped.
    finishingConnection = true;
    CompleteDelayedTransaction();
}

void PaymentGoogle::FinishStoreInitialization()
{
    storeInitFlag = true;
    Manager().OnInitEndCallback(PaymentState::Success);
    // Taken out of the member before the purchase is repeated. If the client is not ready even
    // now, PurchaseInternal can store it again and reconnect, where a filled member would make it
    // answer Cancel.
    if (auto pending = std::move(pendingPurchase))
    {
        pendingPurchase.reset();
        PurchaseInternal(std::move(pending));
    }
}

void PaymentGoogle::ReConnectionFailed()
{
    // Empty during an ordinary start, so this does nothing then. The member is cleared before the
    // callback, which may lead a listener to begin another purchase.
    if (auto pending = std::move(pendingPurchase))
    {
        pendingPurchase.reset();
        Logger().Warning("Re-Connection failed");
        EndWith(pending, PaymentState::NoInternetConnection);
    }
}

std::optional<std::vector<PaymentGoogle::StorePurchase>> PaymentGoogle::TryQueryPurchases()
{
    if (!billingClient)
    {
        Logger().Error("TryQueryPurchases. _billingClient is null");
        return std::nullopt;
    }
    std::vector<StorePurchase> list;
    // The result is both lists or none. If InApp is read and Subs then fails, the InApp purchases
    // are dropped as well, so that no caller takes an unread purchase for one that is not owned.
    for (const SkuType type : {SkuType::InApp, SkuType::Subs})
    {
        auto answer = billingClient->QueryPurchases(type);
        if (!answer.result.Succeeded())
        {
            Logger().ErrorFormat("{0}.{1} Error [{2}] {3}", "TryQueryPurchases", "GetPurchases",
                                 Platform::Billing::SkuTypeName(type), answer.result.message);
            return std::nullopt;
        }
        list.insert(list.end(), answer.purchases.begin(), answer.purchases.end());
    }
    return list;
}

void PaymentGoogle::CompleteDelayedTransaction()
{
    if (transactionQueue.empty())
    {
        // The last delayed purchase of a connection ends it: the first one of the run, or a reconnection for a
        // purchase that waits for it, while the store stays initialised.
        if (std::exchange(finishingConnection, false))
        {
            FinishStoreInitialization();
        }
        return;
    }
    // Works on the head alone, and on a copy, since the steps below may pop the queue. The head
    // stays queued until it is finished or skipped, and both of those call this method again for
    // the next one.
    const StorePurchase head = transactionQueue.front();
    if (IsPaidOrder(PaidOrderId(head.orderId, head.purchaseToken)))
    {
        // Paid in an earlier run that ended before the store finished it: only the store's part is left.
        const auto registered = TryGetRegisteredProduct(head.sku, true);
        if (!registered)
        {
            SkipDelayedHead("its SKU is not registered");
            return;
        }
        const auto transaction = Repository().TryGetLastTransaction(head.sku, TransactionState::Started);
        if (transaction)
        {
            SendStatusEvent(transaction.get(), "start_processing_delayed_transaction", head.orderId);
        }
        else
        {
            SendStatusEvent(head.sku, "start_processing_delayed_transaction", head.orderId);
        }
        Logger().Info("Finish delayed transaction " + head.orderId + " " + head.sku + ", paid in an earlier run");
        // A record still marked Started is closed through the usual callback. Its return value is
        // not needed here, unlike in FinishPurchase, because the order already carries its paid
        // mark.
        if (transaction)
        {
            HandlePurchaseEndCallback(CreateSuccessResult(transaction, head));
        }
        FinishAtStore(head, transaction, registered->Type());
        return;
    }
    auto transaction = Repository().TryGetLastTransaction(head.sku, TransactionState::Started);
    if (!transaction)
    {
        // The purchase was paid in an earlier run whose record is gone: its reward is the SKU's current one, even
        // while the shop's contents are not yet active.
        transaction = Repository().TryCreateDelayed(head.sku);
        if (!transaction)
        {
            SkipDelayedHead("no transaction can be made for it");
            return;
        }
        // The record has to be stored and marked Started first, since FinishTransaction finds it
        // by SKU and that state.
        Repository().Add(transaction);
        Repository().SetState(transaction, TransactionState::Started);
    }
    SendStatusEvent(transaction.get(), "start_processing_delayed_transaction", head.orderId);
    Logger().Info("Start processing delayed transaction " + head.orderId + " " + head.sku);
    FinishPurchase(head, transaction);
}

void PaymentGoogle::SkipDelayedHead(std::string_view reason)
{
    // Needs a non-empty queue. The copy is made before the pop destroys the entry, and the pop
    // comes before the last call, which would otherwise take up the same purchase again.
    const StorePurchase head = transactionQueue.front();
    transactionQueue.pop_front();
    skippedDelayed.insert(head.purchaseToken);
    Logger().Warning("Delayed transaction " + head.orderId + " " + head.sku +
                     " is left for the next start: " + std::string(reason));
    // Going on from here also means that skipping the last entry still ends the setup with
    // success, so one stuck purchase does not keep the store closed.
    CompleteDelayedTransaction();
}

bool PaymentGoogle::IsDelayedHead(const StorePurchase& purchase) const
{
    // Compares tokens rather than SKUs, so a live purchase of the same product is not mistaken for
    // the queued one. An empty queue gives false, which lets live and delayed purchases share the
    // same finishing steps.
    return !transactionQueue.empty() && transactionQueue.front().purchaseToken == purchase.purchaseToken;
}

void PaymentGoogle::PurchaseInternal(std::shared_ptr<IPaymentTransaction> transaction)
{
    const auto registered =
        std::dynamic_pointer_cast<InternalProduct>(TryGetRegisteredProduct(transaction->Sku(), true));
    // Details are missing until the store has described the product, and without them there is
    // nothing to launch the flow with.
    if (!registered || !registered->Details)
    {
        EndWith(transaction, PaymentState::ItemUnavailable);
        return;
    }
    if (billingClient && billingClient->IsReady())
    {
        BasePaymentSystem::PurchaseInternal(transaction);
        // Set before the launch, because OnPurchasesUpdated matches the store's answer against
        // this record.
        flowTransaction = transaction;
        billingClient->LaunchBillingFlow(*registered->Details);
        return;
    }
    // One purchase can wait for a reconnection: FinishStoreInitialization repeats it on success
    // and ReConnectionFailed ends it on failure. A second one meanwhile is ended with Cancel.
    if (!pendingPurchase)
    {
        Logger().Info("Try re-connect billing service");
        pendingPurchase = std::move(transaction);
        // Marked running first, so that the setup answer is taken. The store stays initialised meanwhile, so that a
        // second purchase is refused here rather than by the facade.
        CreateClientAndConnect();
        return;
    }
    EndWith(transaction, PaymentState::Cancel);
}

void PaymentGoogle::OnPurchasesUpdated(const BillingResult& result,
                                       const std::optional<std::vector<StorePurchase>>& purchases)
{
    // The purchase whose flow is open, until the store answers it; an update that does not answer it leaves it open.
    std::shared_ptr<IPaymentTransaction> flow = std::move(flowTransaction);
    flowTransaction.reset();
    if (result.Succeeded() && purchases)
    {
        std::optional<std::string> unasked;
        // The flow's record, when its answer is a purchase that the store neither sold nor holds pending.
        std::shared_ptr<IPaymentTransaction> unconfirmed;
        for (const StorePurchase& purchase : *purchases)
        {
            const std::string paidId = PaidOrderId(purchase.orderId, purchase.purchaseToken);
            if (purchase.state == PurchaseState::Purchased && IsPaidOrder(paidId))
            {
                // Told of again once paid: the record of another purchase of the SKU, one still pending, is not its
                // own. What is left of it at the store is finished by the path that paid it, or by the next start.
                Logger().Info("The order " + paidId + " is reported again, and is paid already");
                continue;
            }
            std::shared_ptr<IPaymentTransaction> answered;
            // The first entry with the flow's SKU counts as its answer and empties flow, so a flow
            // still set after the loop was not mentioned in this update.
            if (flow && purchase.sku == flow->Sku())
            {
                answered = std::exchange(flow, nullptr);
            }
            // A purchase known pending that completes now is no answer to the flow that is open.
            const bool wasPending = purchase.state == PurchaseState::Pending
                                        ? !pendingTokens.insert(purchase.purchaseToken).second
                                        : pendingTokens.erase(purchase.purchaseToken) > 0;
            const auto transaction = Repository().TryGetLastTransaction(purchase.sku, TransactionState::Started);
            if (!transaction)
            {
                // No purchase of this run waits for it: the next start finishes it from the store's list.
                if (!wasPending &&
                    (purchase.state == PurchaseState::Purchased || purchase.state == PurchaseState::Pending))
                {
                    // Keeps the first such SKU; later ones do not replace it.
                    unasked = unasked.value_or(purchase.sku);
                }
                continue;
            }
            if (purchase.state == PurchaseState::Pending)
            {
                // Not paid yet: the waiting ends, the record stays for the completion.
                ReportWithoutEnd(std::make_shared<PaymentResult>(transaction, PaymentState::Pending));
                continue;
            }
            if (purchase.state != PurchaseState::Purchased)
            {
                // The newest started record of the SKU may belong to another purchase, so the ids
                // must match. Ending it waits until after the loop, as a later entry may still
                // complete it.
                if (answered && answered->Id() == transaction->Id())
                {
                    unconfirmed = transaction;
                }
                continue;
            }
            std::string detail;
            if (const auto product = TryGetProduct(purchase.sku))
            {
                detail = EnumName(product->Type()) + " ";
            }
            detail += purchase.orderId + " " + TrueFalse(purchase.acknowledged);
            SendStatusEvent(transaction.get(), "transaction_update", detail);
            FinishPurchase(purchase, transaction);
        }
        // Read again from the repository, because callbacks made in the loop may have ended the
        // purchase already. For example, if "gems" was asked for and the list holds only "coins",
        // which has no started record, the purchase of "gems" ends with Fail.
        const auto stored = flow ? Repository().Find(flow->Id()) : nullptr;
        if (unasked && stored && stored->State() == TransactionState::Started)
        {
            // The store sold another product than the one asked for: this purchase is over, unpaid, and what the
            // store did sell waits for the next start, which pays it by its own SKU.
            Logger().Error("The store answered the purchase of " + flow->Sku() + " with " + *unasked);
            EndWith(stored, PaymentState::Fail);
            return;
        }
        // Cannot coincide with the case above: unconfirmed is set only after flow was answered and
        // emptied.
        if (const auto unpaid = unconfirmed ? Repository().Find(unconfirmed->Id()) : nullptr;
            unpaid && unpaid->State() == TransactionState::Started)
        {
            // Nothing the store confirms is paid, and the purchase is over rather than waited for until a restart;
            // should the store sell it after all, the next start pays it by its SKU.
            Logger().Error("The store answered the purchase of " + unpaid->Sku() + " in no state it confirms");
            EndWith(unpaid, PaymentState::Fail);
            return;
        }
        // Unless a listener of a purchase's end has launched the next flow meanwhile.
        if (!flowTransaction)
        {
            flowTransaction = std::move(flow);
        }
        return;
    }
    if (result.Succeeded())
    {
        Logger().Error("Purchases list is null");
        HandlePurchaseEndCallback(std::make_shared<PaymentResult>(PaymentState::Unknown));
        return;
    }
    // An error comes without purchases to match by SKU, so the newest started record of any
    // product is used. It may be null, which the ItemAlreadyOwned case checks before reading its
    // SKU.
    const auto transaction = Repository().TryGetLastTransaction(TransactionState::Started);
    PaymentState state = PaymentState::Fail;
    switch (result.code)
    {
    case BillingResponseCode::UserCanceled:
        state = PaymentState::Cancel;
        break;
    case BillingResponseCode::ItemUnavailable:
        state = PaymentState::ItemUnavailable;
        break;
    default:
        if (result.code == BillingResponseCode::ItemAlreadyOwned && transaction)
        {
            if (const auto owned = TryQueryPurchases())
            {
                // Looks for an acknowledged purchase of the SKU whose order has not been paid. If
                // there is one, the error becomes a successful purchase through FinishTransaction;
                // otherwise it is reported as Fail.
                const auto found = std::ranges::find_if(*owned, [&](const StorePurchase& purchase) {
                    return purchase.sku == transaction->Sku() && purchase.acknowledged &&
                           !IsPaidOrder(PaidOrderId(purchase.orderId, purchase.purchaseToken));
                });
                if (found != owned->end())
                {
                    FinishTransaction(*found);
                    return;
                }
            }
        }
        LogErrorCode("Purchase update", result);
        break;
    }
    HandlePurchaseEndCallback(std::make_shared<PaymentResult>(transaction, state));
}

void PaymentGoogle::FinishPurchase(const StorePurchase& purchase,
                                   const std::shared_ptr<IPaymentTransaction>& transaction)
{
    const auto registered = TryGetRegisteredProduct(purchase.sku, true);
    // Each early exit for a delayed purchase has to skip the queue's head, or the queue would stop
    // there and the setup would never report its end. A live purchase has no queue to move on.
    if (!registered)
    {
        HandlePurchaseEndCallback(std::make_shared<PaymentResult>(PaymentState::Unknown));
        if (IsDelayedHead(purchase))
        {
            SkipDelayedHead("its SKU is not registered");
        }
        return;
    }
    // The store has nothing left to do for an acknowledged purchase, so it is paid without going
    // through FinishAtStore.
    if (purchase.acknowledged)
    {
        FinishTransaction(purchase);
        return;
    }
    // The reward is paid, and its order marked paid in the same commit, before the store is asked to finish the
    // purchase. A process that ends before that commit leaves the purchase unfinished at the store, so the next start
    // pays it; one that ends after it leaves the mark, so the next start only finishes it at the store.
    const auto self = shared_from_this();
    // The self reference above keeps this object alive through the callback below, whose listeners
    // may release the platform while this method still has members to use.
    const auto result = CreateSuccessResult(transaction, purchase);
    SendStatusEvent(transaction.get(), "transaction_finished", purchase.orderId);
    // False means that the payment was not saved. The store is then not asked to finish the
    // purchase, so it still lists it at the next start and the reward can be paid then.
    if (!HandlePurchaseEndCallback(result))
    {
        if (IsDelayedHead(purchase))
        {
            SkipDelayedHead("its payment could not be saved");
        }
        return;
    }
    FinishAtStore(purchase, transaction, registered->Type());
}

void PaymentGoogle::FinishAtStore(const StorePurchase& purchase,
                                  const std::shared_ptr<IPaymentTransaction>& transaction, InAppProductType type)
{
    if (!billingClient)
    {
        // Destroyed by a listener of the purchase's end: the next start finishes it.
        return;
    }
    // Once the store has it finished it never returns it, so what the purchase paid must be on the disk by then, not
    // only in the log that the game's commits leave to be synced aside.
    if (DataRequesterLocal* const data = DataRequesterLocal::Instance())
    {
        data->Connection().FlushSyncs();
    }
    // Captures copies, since the acknowledge answer can arrive after this method has returned. The
    // transaction is null for an order paid earlier whose record is gone, and the event is then
    // sent by SKU.
    const auto status = [this, transaction, sku = purchase.sku](std::string_view step, const std::string& detail) {
        if (transaction)
        {
            SendStatusEvent(transaction.get(), step, detail);
        }
        else
        {
            SendStatusEvent(sku, step, detail);
        }
    };
    // Consuming a purchase lets the product be bought again, so only consumables take that way;
    // non-consumables and subscriptions are acknowledged and stay owned.
    if (type != InAppProductType::Consumable)
    {
        status("start_acknowledge", purchase.orderId + " " + purchase.sku);
        billingClient->Acknowledge(purchase.purchaseToken,
                                   {this, [this, purchase, status](const BillingResult& result) {
                                        status("acknowledge_finished",
                                               purchase.orderId + " " + TrueFalse(result.Succeeded()));
                                        OnFinishedAtStore(purchase, result, "Purchase acknowledge");
                                    }});
        return;
    }
    Logger().Info("Start consume " + purchase.sku);
    status("start_consume", purchase.orderId + " " + purchase.sku);
    // Stored before the request, because the answer brings only the token, and OnConsumeResponse
    // needs the purchase and its record to go on.
    consumablePurchasesInProgress.insert_or_assign(purchase.purchaseToken, ConsumeInProgress{purchase, transaction});
    billingClient->Consume(purchase.purchaseToken, {this, &PaymentGoogle::OnConsumeResponse});
}

void PaymentGoogle::OnConsumeResponse(const BillingResult& result, const std::string& token)
{
    const auto found = consumablePurchasesInProgress.find(token);
    if (found == consumablePurchasesInProgress.end())
    {
        Logger().Error("Purchase with token " + MaskToken(token) + " not found");
        return;
    }
    // Copied and erased before anything else is called: OnFinishedAtStore may start the next
    // delayed purchase, which adds to this map. A second answer for the same token then ends in
    // the error above.
    const ConsumeInProgress consume = found->second;
    consumablePurchasesInProgress.erase(found);
    const std::string detail = consume.purchase.orderId + " " + TrueFalse(result.Succeeded());
    if (consume.transaction)
    {
        SendStatusEvent(consume.transaction.get(), "consume_finished", detail);
    }
    else
    {
        SendStatusEvent(consume.purchase.sku, "consume_finished", detail);
    }
    OnFinishedAtStore(consume.purchase, result, "Product consume");
}

void PaymentGoogle::OnFinishedAtStore(const StorePurchase& purchase, const BillingResult& result, std::string_view step)
{
    if (!result.Succeeded())
    {
        // The reward is paid and the save says so; the store keeps the purchase unfinished and returns it at the next
        // start, which finishes it without paying again.
        LogErrorCode(step, result);
        if (IsDelayedHead(purchase))
        {
            SkipDelayedHead("the store could not finish it");
        }
        return;
    }
    // The head leaves the queue only now that the store has confirmed it. For a live purchase with
    // an empty queue and no setup under way, the call at the end does nothing.
    if (IsDelayedHead(purchase))
    {
        transactionQueue.pop_front();
        Logger().Info("Delayed transaction " + purchase.orderId + " finished");
    }
    CompleteDelayedTransaction();
}

void PaymentGoogle::FinishTransaction(const StorePurchase& purchase)
{
    // Pays a purchase that needs no step at the store, either one already acknowledged or one
    // found after an ItemAlreadyOwned answer. The record is looked up by SKU, as neither caller
    // passes it on.
    const auto transaction = Repository().TryGetLastTransaction(purchase.sku, TransactionState::Started);
    if (!transaction)
    {
        HandlePurchaseEndCallback(std::make_shared<PaymentResult>(PaymentState::Fail));
        if (IsDelayedHead(purchase))
        {
            SkipDelayedHead("it has no transaction");
        }
        return;
    }
    const auto result = CreateSuccessResult(transaction, purchase);
    SendStatusEvent(transaction.get(), "transaction_finished", purchase.orderId);
    // The callback stands first in the condition because it does the paying; with the operands
    // swapped, a purchase outside the queue would not be paid here.
    if (!HandlePurchaseEndCallback(result) && IsDelayedHead(purchase))
    {
        SkipDelayedHead("it paid nothing yet");
        return;
    }
    if (IsDelayedHead(purchase))
    {
        transactionQueue.pop_front();
        Logger().Info("Delayed transaction " + result->PaymentId().value_or(std::string()) + " finished");
    }
    CompleteDelayedTransaction();
}

void PaymentGoogle::RestorePurchases()
{
    const auto owned = TryQueryPurchases();
    if (!owned)
    {
        Manager().OnRestoreEndCallback(PaymentState::Fail);
        return;
    }
    for (const StorePurchase& purchase : *owned)
    {
        // Unacknowledged purchases are left out, since they belong to the delayed queue, which
        // pays them and has the store finish them.
        if (purchase.state == PurchaseState::Purchased && purchase.acknowledged)
        {
            RestoreTransaction(purchase);
        }
    }
    Manager().OnRestoreEndCallback(PaymentState::Success);
}

void PaymentGoogle::RestoreTransaction(const StorePurchase& purchase)
{
    const auto product = TryGetProduct(purchase.sku);
    if (!product)
    {
        return;
    }
    if (auto* nonConsumable = dynamic_cast<NonConsumableProduct*>(product.get()))
    {
        // Marked before the record is made, so a non-consumable counts as owned even when
        // TryCreate gives no transaction and no purchase callback follows.
        nonConsumable->SetPurchased();
    }
    const auto transaction = Repository().TryCreate(purchase.sku);
    if (!transaction)
    {
        return;
    }
    const auto result = CreateSuccessResult(transaction, purchase);
    // Set before the result is handed on, so that whoever receives it can tell a restored purchase
    // from a new one.
    result->SetRestored(true);
    SendStatusEvent(purchase.sku, "transaction_finished", purchase.orderId + " restored");
    HandlePurchaseEndCallback(result);
}

void PaymentGoogle::Destroy()
{
    if (billingClient)
    {
        billingClient->EndConnection();
        // The null pointer is what TryQueryPurchases, PurchaseInternal and FinishAtStore test for,
        // so a callback that arrives later does not use the closed client.
        billingClient.reset();
        Logger().Info("Billing client destroyed");
    }
    storeInitFlag = false;
    finishingConnection = false;
    flowTransaction.reset();
}

void PaymentGoogle::OnBillingServiceDisconnected()
{
    // No reconnection is started here; PurchaseInternal makes a new client when the next purchase
    // finds this one not ready.
    Logger().Warning("Billing service disconnected");
}

void PaymentGoogle::EndWith(const std::shared_ptr<IPaymentTransaction>& transaction, PaymentState state)
{
    HandlePurchaseEndCallback(std::make_shared<PaymentResult>(transaction, state));
}

void PaymentGoogle::LogErrorCode(std::string_view prefix, const BillingResult& error) const
{
    Logger().ErrorFormat("{0} error [{1}] {2}", prefix, EnumName(error.code), error.message);
}

Json PaymentGoogle::GetReceipt(const StorePurchase& purchase) const
{
    const auto product = TryGetProduct(purchase.sku);
    Json receipt = Json::object();
    receipt["packageName"] = PackageName();
    receipt["productId"] = purchase.sku;
    receipt["purchaseToken"] = purchase.purchaseToken;
    // False also when the SKU has no product in the shop list, so the key is present in each
    // receipt.
    receipt["subscription"] = product && product->Type() == InAppProductType::Subscription;
    return receipt;
}

std::shared_ptr<PaymentResult> PaymentGoogle::CreateSuccessResult(
    const std::shared_ptr<IPaymentTransaction>& transaction, const StorePurchase& purchase) const
{
    // Building the result neither pays nor saves; that happens when the caller passes it to
    // HandlePurchaseEndCallback.
    auto result = std::make_shared<PaymentResult>(transaction, PaymentState::Success);
    result->SetPaymentId(purchase.orderId).SetReceipt(GetReceipt(purchase));
    return result;
}

// The payment manager's default platform is this store's.
void PaymentManager::Initialize(ValidationFinishCallback onValidationFinish,
                                std::shared_ptr<ITransactionRepository> repository, bool enableValidation)
{
    Initialize(std::move(onValidationFinish), enableValidation,
               [repository = std::move(repository)](PaymentManager& owner) -> std::shared_ptr<IPaymentPlatform> {
                   // The closure keeps its own reference to the repository and passes on a copy,
                   // so calling the factory again would give the new platform the same repository.
                   return std::make_shared<PaymentGoogle>(owner, repository);
               });
}

} // namespace OrvelEngine::PaymentSystem
