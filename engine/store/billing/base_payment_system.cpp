/*
 * Takes a purchase from its start to its end, whatever store is behind it. Purchase records the
 * transaction and starts it; the store's result then comes to HandlePurchaseEndCallback, which
 * pays through the manager's listeners, has the receipt validated and removes the record, in that
 * order. PaidOrders remembers what has been paid, so an order it knows pays nothing when it comes
 * again. Initialize fills the registry of SKUs and has to run before StoreInited can be true.
 */
#include "engine/store/billing/base_payment_system.h"

#include "engine/core/container.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/store/paid_orders.h"
#include "engine/store/payment_manager.h"
#include "engine/store/validation/payment_validation_manager.h"
#include "platform/json/json.h"
#include "platform/text/strings.h"

#include <openssl/sha.h>

#include <array>

namespace OrvelEngine::PaymentSystem
{
namespace
{

TransactionState ToTransactionState(PaymentState state)
{
    switch (state)
    {
    case PaymentState::Success:
        return TransactionState::Success;
    case PaymentState::Fail:
        return TransactionState::Failed;
    case PaymentState::Cancel:
        return TransactionState::Canceled;
    default:
        return TransactionState::Undefined;
    }
}

} // namespace

BasePaymentSystem::BasePaymentSystem(PaymentManager& manager, std::shared_ptr<ITransactionRepository> repository,
                                     std::string_view validationName, std::string_view className)
    : manager(manager), logger(className), analytics(Container::TryGet<Analytics::IAnalyticsManager>()),
      repository(std::move(repository))
{
    // When this leaves the pointer null, Validate passes each success at once and
    // ExecuteDelayedValidation returns false.
    if (PaymentManager::ValidationEnabled() && !validationName.empty())
    {
        validationManager =
            std::make_shared<Validation::PaymentValidationManager>(std::string(validationName), analytics, manager);
    }
}

BasePaymentSystem::~BasePaymentSystem() = default;

ProductList BasePaymentSystem::Products() const
{
    ProductList list;
    for (const auto& product : products)
    {
        if (product->Type() != InAppProductType::Subscription)
        {
            list.push_back(product);
        }
    }
    return list;
}

ProductList BasePaymentSystem::Subscriptions() const
{
    ProductList list;
    for (const auto& product : products)
    {
        if (product->Type() == InAppProductType::Subscription)
        {
            list.push_back(product);
        }
    }
    return list;
}

std::shared_ptr<BaseInAppProduct> BasePaymentSystem::TryGetProduct(std::string_view sku) const
{
    for (const auto& product : products)
    {
        if (Strings::EqualsIgnoreCase(product->Sku(), sku))
        {
            return product;
        }
    }
    return nullptr;
}

bool BasePaymentSystem::IsPurchased(std::string_view sku) const
{
    // The cast gives null for an unknown SKU and for a product of another class, so both count as
    // not purchased.
    const auto product = std::dynamic_pointer_cast<NonConsumableProduct>(TryGetProduct(sku));
    return product && product->Type() == InAppProductType::NonConsumable && product->Purchased();
}

void BasePaymentSystem::AddProduct(const std::string& sku, InAppProductType type)
{
    // A repeated SKU keeps its first registration, whatever type comes with the second.
    if (registeredProducts.contains(sku))
    {
        logger.Error("Product " + sku + " already registered.");
        return;
    }
    auto product = CreateRegisteredProduct(sku, type);
    registeredProducts.try_emplace(sku, product);
    // Both maps hold the same object, so they must be filled and cleared together.
    registeredProductsByType[type].push_back(std::move(product));
}

void BasePaymentSystem::Initialize()
{
    if (registerProductsFlag)
    {
        logger.Error("Already initialized.");
        return;
    }
    // Products added before this point are dropped: the registry keeps what is added from the
    // callback on.
    registeredProducts.clear();
    registeredProductsByType.clear();
    manager.OnRegisterProductsCallback();
    // Set after the callback, so StoreInited stays false while products are being registered.
    registerProductsFlag = true;
}

bool BasePaymentSystem::ExecuteDelayedValidation()
{
    // The order matters: validation is tried only when there is a manager and the store is ready.
    return validationManager && StoreInited() && validationManager->TryStartValidation();
}

void BasePaymentSystem::Purchase(std::shared_ptr<IPaymentTransaction> transaction)
{
    if (!transaction)
    {
        logger.Error("Purchase. Transaction is null");
        HandlePurchaseEndCallback(std::make_shared<PaymentResult>(PaymentState::Fail));
        return;
    }
    // The record exists before the store is asked for anything, so a run that ends in the middle
    // leaves a trace of the purchase.
    repository->Add(transaction);
    repository->SetState(transaction, TransactionState::Pending);
    PurchaseInternal(std::move(transaction));
}

void BasePaymentSystem::PurchaseInternal(std::shared_ptr<IPaymentTransaction> transaction)
{
    // An override has to call this one, or do the same itself, for the start event and the Started
    // state.
    SendStartEvent(*transaction);
    repository->SetState(transaction, TransactionState::Started);
}

void BasePaymentSystem::SendStartEvent(const IPaymentTransaction& transaction) const
{
    if (!analytics)
    {
        return;
    }
    Analytics::AnalyticsEvent event("iap_start");
    event.AddAttribute("sku", transaction.Sku()).AddAttribute("entity_id", transaction.Id());
    SendWithAttribution(analytics, event, transaction.Attribution());
}

void BasePaymentSystem::FinalizeTransaction(const std::shared_ptr<IPaymentTransaction>& transaction)
{
    repository->Remove(transaction);
}

bool BasePaymentSystem::HandlePurchaseEndCallback(const std::shared_ptr<PaymentResult>& result)
{
    // The facade's listeners may destroy it; keep this platform alive to the end of the step.
    const auto self = std::dynamic_pointer_cast<BasePaymentSystem>(shared_from_this());
    // Empty for a result that is not a success, for a success with no id and no token, and
    // whenever orders are not kept; all of these take the branch without a mark.
    const std::string orderId = PaidOrders::Kept() ? PaidOrderId(*result) : std::string();
    if (!orderId.empty())
    {
        if (PaidOrders::IsPaid(orderId))
        {
            EndPaidEarlier(result);
            return true;
        }
        // What the listeners pay and the mark that this order is paid are one commit.
        TransactionScope scope;
        // The mark goes in before the listeners run, so nothing is paid when it can't be written.
        if (!PaidOrders::Add(orderId, result->Transaction() ? result->Transaction()->Sku() : std::string()))
        {
            logger.Error("The order " + orderId + " can't be marked paid, so it is not paid now");
            return false;
        }
        manager.OnPurchaseEndCallback(result);
        if (result->KeptUnpaid())
        {
            // Undoes the mark: the order stays unpaid, and unfinished at the store.
            scope.Rollback();
            logger.Warning("The order " + orderId + " paid nothing yet, and is kept for the next start");
            return false;
        }
        if (!scope.Commit())
        {
            // The listeners have paid the reward in memory, where a later write of the same values would store it
            // without the mark, and the next start would pay the purchase again. It stays unfinished at the store
            // for that start to pay, and this run saves nothing more.
            logger.Error("The payment of order " + orderId + " was not saved");
            if (DataRequesterLocal* const database = DataRequesterLocal::Instance())
            {
                database->Connection().StopWriting();
            }
            return false;
        }
    }
    else
    {
        manager.OnPurchaseEndCallback(result);
        // There is no mark to undo here, but the purchase stays unfinished and its record remains.
        if (result->KeptUnpaid())
        {
            return false;
        }
    }
    // A restored purchase is reported above but is not validated, and the transaction's record is
    // left as it is.
    if (result->Restored())
    {
        return true;
    }
    // Validation comes before the record is removed. If the run ends between the two, the record
    // is still there next time, and EndPaidEarlier can queue the receipt.
    if (result->State() == PaymentState::Success)
    {
        Validate(*result);
    }
    if (const auto& transaction = result->Transaction())
    {
        repository->SetState(transaction, ToTransactionState(result->State()));
        FinalizeTransaction(transaction);
    }
    return true;
}

void BasePaymentSystem::EndPaidEarlier(const std::shared_ptr<PaymentResult>& result)
{
    logger.Info("The order " + PaidOrderId(*result) + " is paid already, and pays nothing again");
    const auto& transaction = result->Transaction();
    // Nothing is left to do without a transaction, for a restored purchase, or when the record has
    // already been removed.
    if (!transaction || result->Restored() || !repository->Find(transaction->Id()))
    {
        return;
    }
    // Its record outlived the payment: the run ended before the receipt was queued, or just after.
    if (!validationManager || !validationManager->IsQueued(transaction->Id()))
    {
        // Skipped when the receipt is queued already, so that it isn't queued twice.
        Validate(*result);
    }
    // Success is certain here, as only a successful result has a paid order id.
    repository->SetState(transaction, TransactionState::Success);
    FinalizeTransaction(transaction);
}

void BasePaymentSystem::Validate(const PaymentResult& result)
{
    Validation::ValidationRequestModel model(result);
    if (validationManager)
    {
        validationManager->Add(std::move(model));
    }
    else
    {
        // With no manager the verdict is Passed at once, so the facade still hears an end to the
        // validation.
        manager.OnFinishValidation(model, Validation::ValidationResult::Passed);
    }
}

std::string BasePaymentSystem::PaidOrderId(const PaymentResult& result)
{
    if (result.State() != PaymentState::Success)
    {
        return "";
    }
    // The text "null" counts as no id: otherwise all such purchases would share one mark, and only
    // the first would be paid.
    if (const auto& id = result.PaymentId(); id && !id->empty() && *id != "null")
    {
        return *id;
    }
    const auto& receipt = result.ReceiptDict();
    if (!receipt || !receipt->is_object())
    {
        return "";
    }
    const auto token = receipt->find("purchaseToken");
    // A missing token, or one that is not a string, gives an empty id.
    return token != receipt->end() && token->is_string() ? PaidOrderId("", token->get<std::string>()) : "";
}

std::string BasePaymentSystem::PaidOrderId(std::string_view orderId, std::string_view purchaseToken)
{
    if (!orderId.empty() || purchaseToken.empty())
    {
        return std::string(orderId);
    }
    // The token proves the purchase, so the save keeps only its digest.
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(purchaseToken.data()), purchaseToken.size(), digest.data());
    // The prefix keeps digests apart from the store's ids. With 32 bytes at two digits each, the
    // whole id is 6 + 64 = 70 characters.
    std::string id = "token:";
    for (const unsigned char byte : digest)
    {
        constexpr std::string_view Digits = "0123456789abcdef";
        // The high half goes first: byte 0x3A gives 3 and then 10, so "3a".
        id += Digits[byte >> 4];
        id += Digits[byte & 0xF];
    }
    return id;
}

bool BasePaymentSystem::IsPaidOrder(std::string_view orderId)
{
    return PaidOrders::IsPaid(orderId);
}

void BasePaymentSystem::ReportWithoutEnd(const std::shared_ptr<PaymentResult>& result)
{
    // Neither marks the order, nor validates, nor touches the repository, so the purchase can
    // still come to its real end.
    manager.OnPurchaseEndCallback(result);
}

std::shared_ptr<Internal::RegisteredProduct> BasePaymentSystem::TryGetRegisteredProduct(std::string_view sku,
                                                                                        bool log) const
{
    if (const auto found = registeredProducts.find(std::string(sku)); found != registeredProducts.end())
    {
        return found->second;
    }
    if (log)
    {
        logger.Error("Sku \"" + std::string(sku) + "\" is not registered");
    }
    return nullptr;
}

void BasePaymentSystem::SendStatusEvent(std::string_view sku, std::string_view step, std::string_view detail) const
{
    if (!analytics)
    {
        return;
    }
    Analytics::AnalyticsEvent event("iap_status");
    // With no transaction at hand the event has no entity_id and no attribution.
    event.AddAttribute("sku", sku).AddAttribute("entity_name", step).AddAttribute("entity_source", detail);
    analytics->Send(event);
}

void BasePaymentSystem::SendStatusEvent(const IPaymentTransaction* transaction, std::string_view step,
                                        std::string_view detail) const
{
    if (!transaction)
    {
        logger.Error("SendStatusEvent: Transaction is null");
        return;
    }
    if (!analytics)
    {
        return;
    }
    Analytics::AnalyticsEvent event("iap_status");
    event.AddAttribute("sku", transaction->Sku())
        .AddAttribute("entity_name", step)
        .AddAttribute("entity_source", detail)
        .AddAttribute("entity_id", transaction->Id());
    // Carries the same entity_id and attribution as iap_start, so the steps of one purchase can be
    // joined.
    SendWithAttribution(analytics, event, transaction->Attribution());
}

} // namespace OrvelEngine::PaymentSystem
