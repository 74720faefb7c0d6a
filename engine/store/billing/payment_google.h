#pragma once

#include "engine/store/billing/base_payment_system.h"
#include "platform/services/billing_client.h"

#include <deque>
#include <list>
#include <optional>

namespace OrvelEngine::PaymentSystem
{

/// The store platform over the store's billing client: it connects, asks for the details of every registered SKU,
/// runs the purchase flow, consumes or acknowledges what was bought, finishes the purchases that an earlier run left
/// unacknowledged (delayed transactions) and restores owned purchases. Each step also sends an "iap_status" event.
///
/// A purchase that the store holds as pending is reported as Pending through the facade, its record kept Started,
/// and ends when the store reports it paid, in this run or a later one.
///
/// A paid purchase is rewarded, and its record marked paid, before the store is asked to consume or acknowledge it;
/// the record goes once the store has done so. Wherever the process ends, the next start pays the purchase once: one
/// left unfinished at the store is paid from its Started record (or the current pack), or only finished when its
/// record says it is paid.
class PaymentGoogle final : public BasePaymentSystem
{
public:
    static constexpr const char* ValidationName = "google";

    /// A registered SKU and, once the store has described it, its details.
    class InternalProduct final : public Internal::RegisteredProduct
    {
    public:
        using RegisteredProduct::RegisteredProduct;
        std::optional<Platform::Billing::ProductDetails> Details;
    };

    PaymentGoogle(PaymentManager& manager, std::shared_ptr<ITransactionRepository> repository);
    ~PaymentGoogle() override;

    void InitStore() override;
    void RestorePurchases() override;
    void Destroy() override;

    /// The application's package identifier, written into receipts.
    static std::string PackageName();

protected:
    std::shared_ptr<Internal::RegisteredProduct> CreateRegisteredProduct(const std::string& sku,
                                                                         InAppProductType type) override;
    void PurchaseInternal(std::shared_ptr<IPaymentTransaction> transaction) override;

private:
    using BillingResult = Platform::Billing::BillingResult;
    using StorePurchase = Platform::Billing::Purchase;

    struct ConsumeInProgress
    {
        StorePurchase purchase;
        std::shared_ptr<IPaymentTransaction> transaction;
    };
    struct DetailsQuery
    {
        Platform::Billing::SkuType type;
        std::vector<std::string> skus;
    };

    /// Replaces the billing client and connects it, marking the attempt running.
    void CreateClientAndConnect();
    void OnBillingSetupFinished(const BillingResult& result);
    void OnBillingServiceDisconnected();
    void RequestSkuDetails();
    void OnSkuDetailsResponse(const BillingResult& result,
                              const std::optional<std::vector<Platform::Billing::ProductDetails>>& details);
    void OnPurchasesUpdated(const BillingResult& result, const std::optional<std::vector<StorePurchase>>& purchases);
    void OnConsumeResponse(const BillingResult& result, const std::string& token);

    void FinishStoreInitialization();
    void ReConnectionFailed();
    std::optional<std::vector<StorePurchase>> TryQueryPurchases();
    void CompleteDelayedTransaction();
    void SkipDelayedHead(std::string_view reason);
    void FinishPurchase(const StorePurchase& purchase, const std::shared_ptr<IPaymentTransaction>& transaction);
    void FinishTransaction(const StorePurchase& purchase);
    /// Consumes or acknowledges a purchase whose reward is paid.
    void FinishAtStore(const StorePurchase& purchase, const std::shared_ptr<IPaymentTransaction>& transaction,
                       InAppProductType type);
    /// The store's answer to `FinishAtStore`: the next delayed purchase, or, when the store failed, the purchase is
    /// left for the next start, which finds its order paid.
    void OnFinishedAtStore(const StorePurchase& purchase, const BillingResult& result, std::string_view step);
    void RestoreTransaction(const StorePurchase& purchase);
    void EndWith(const std::shared_ptr<IPaymentTransaction>& transaction, PaymentState state);
    void LogErrorCode(std::string_view prefix, const BillingResult& error) const;

    Json GetReceipt(const StorePurchase& purchase) const;
    std::shared_ptr<PaymentResult> CreateSuccessResult(const std::shared_ptr<IPaymentTransaction>& transaction,
                                                       const StorePurchase& purchase) const;
    bool IsDelayedHead(const StorePurchase& purchase) const;

    std::shared_ptr<IPaymentTransaction> pendingPurchase;
    /// The purchase whose flow the store shows, until it answers it.
    std::shared_ptr<IPaymentTransaction> flowTransaction;
    std::shared_ptr<Platform::Billing::IBillingClient> billingClient;
    StringMap<ConsumeInProgress> consumablePurchasesInProgress;
    std::deque<StorePurchase> transactionQueue;
    std::deque<DetailsQuery> detailsQueries;
    std::list<std::string> expectedSkus;
    /// The products described last stay until the store describes them again: a reconnection that fails keeps them,
    /// so the purchases of the rest of the run still find their product, as the check of their receipt does.
    bool describedAgain = false;
    /// A connection works through its delayed purchases, and ends when the last is done.
    bool finishingConnection = false;
    /// Tokens of delayed purchases that cannot be finished in this run.
    StringSet skippedDelayed;
    /// Tokens of the purchases that the store has listed or reported pending: their completion, which may come at any
    /// time, answers no flow.
    StringSet pendingTokens;
};

} // namespace OrvelEngine::PaymentSystem
