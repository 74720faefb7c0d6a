#pragma once

#include "engine/core/logger.h"
#include "engine/store/payment_platform.h"
#include "engine/store/transactions_repository.h"
#include "engine/store/validation/validation_types.h"
#include "platform/text/maps.h"

#include <map>
#include <memory>
#include <vector>

namespace OrvelEngine::Analytics
{
class IAnalyticsManager;
}

namespace OrvelEngine::PaymentSystem
{

class PaymentManager;

/// The platform-independent half of a store platform: the registry of SKUs and described products, the start of a
/// purchase, and the single end of each (the facade's report, receipt validation and the transaction record).
class BasePaymentSystem : public virtual IPaymentPlatform
{
public:
    bool StoreInited() const override { return registerProductsFlag && storeInitFlag; }
    ProductList Products() const override;
    ProductList Subscriptions() const override;
    int TotalCount() const override { return static_cast<int>(products.size()); }
    std::shared_ptr<BaseInAppProduct> TryGetProduct(std::string_view sku) const override;
    bool IsPurchased(std::string_view sku) const override;
    void AddProduct(const std::string& sku, InAppProductType type) override;
    void Initialize() override;
    bool ExecuteDelayedValidation() override;
    void Purchase(std::shared_ptr<IPaymentTransaction> transaction) override;

    Validation::IPaymentValidationManager* ValidationManager() const { return validationManager.get(); }

protected:
    /// Makes a validation manager under `validationName` when the facade's validation is on and the name is set.
    BasePaymentSystem(PaymentManager& manager, std::shared_ptr<ITransactionRepository> repository,
                      std::string_view validationName, std::string_view className);
    ~BasePaymentSystem() override;

    virtual std::shared_ptr<Internal::RegisteredProduct> CreateRegisteredProduct(const std::string& sku,
                                                                                 InAppProductType type) = 0;
    virtual void PurchaseInternal(std::shared_ptr<IPaymentTransaction> transaction);
    /// Removes the transaction's record: its purchase has ended.
    virtual void FinalizeTransaction(const std::shared_ptr<IPaymentTransaction>& transaction);

    /// The single end of every purchase. A success pays through the facade's listeners in one commit with the mark
    /// that its order is paid; an order marked paid already pays nothing and only ends its record. False when a success
    /// could not be saved as paid, and so is not paid: the store must keep the purchase unfinished.
    bool HandlePurchaseEndCallback(const std::shared_ptr<PaymentResult>& result);
    /// Whether the save holds the order as paid.
    static bool IsPaidOrder(std::string_view orderId);
    /// What the save marks a paid purchase by: the store's order id, or for a purchase that the store gave none, a
    /// digest of its token; empty when it has neither.
    static std::string PaidOrderId(std::string_view orderId, std::string_view purchaseToken);
    /// Reports the result through the facade only, keeping the record: its purchase is not over.
    void ReportWithoutEnd(const std::shared_ptr<PaymentResult>& result);

    std::shared_ptr<Internal::RegisteredProduct> TryGetRegisteredProduct(std::string_view sku, bool log) const;

    void SendStatusEvent(std::string_view sku, std::string_view step, std::string_view detail) const;
    void SendStatusEvent(const IPaymentTransaction* transaction, std::string_view step, std::string_view detail) const;
    void SendStartEvent(const IPaymentTransaction& transaction) const;

    PaymentManager& Manager() const { return manager; }
    ITransactionRepository& Repository() const { return *repository; }
    const Logging::ConsoleLogger& Logger() const { return logger; }
    Analytics::IAnalyticsManager* Analytics() const { return analytics; }

    std::vector<std::shared_ptr<BaseInAppProduct>> products;
    OrderedMap<std::string, std::shared_ptr<Internal::RegisteredProduct>> registeredProducts;
    std::map<InAppProductType, std::vector<std::shared_ptr<Internal::RegisteredProduct>>> registeredProductsByType;
    bool registerProductsFlag = false;
    bool storeInitFlag = false;
    bool storeInitInProgressFlag = false;

private:
    void EndPaidEarlier(const std::shared_ptr<PaymentResult>& result);
    void Validate(const PaymentResult& result);
    /// What the save marks a success by (the order id, or the digest of its receipt's token); empty for another
    /// result, or for one with neither.
    static std::string PaidOrderId(const PaymentResult& result);

    PaymentManager& manager;
    Logging::ConsoleLogger logger;
    Analytics::IAnalyticsManager* analytics = nullptr;
    std::shared_ptr<Validation::IPaymentValidationManager> validationManager;
    std::shared_ptr<ITransactionRepository> repository;
};

} // namespace OrvelEngine::PaymentSystem
