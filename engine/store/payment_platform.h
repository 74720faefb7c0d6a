#pragma once

#include "engine/store/in_app_product.h"

#include <memory>
#include <vector>

namespace OrvelEngine::PaymentSystem
{

using ProductList = std::vector<std::shared_ptr<BaseInAppProduct>>;

/// A store platform behind the payment facade: it describes the registered SKUs, runs purchases and restores, and
/// reports their ends through the facade's callbacks.
class IPaymentPlatform : public virtual Object
{
public:
    virtual bool StoreInited() const = 0;
    /// The described products that are not subscriptions.
    virtual ProductList Products() const = 0;
    virtual ProductList Subscriptions() const = 0;
    /// The number of described products.
    virtual int TotalCount() const = 0;
    /// Forgets the registered SKUs and asks the facade's listeners to register theirs.
    virtual void Initialize() = 0;
    virtual void InitStore() = 0;
    virtual void RestorePurchases() = 0;
    virtual void AddProduct(const std::string& sku, InAppProductType type) = 0;
    virtual std::shared_ptr<BaseInAppProduct> TryGetProduct(std::string_view sku) const = 0;
    /// Only a non-consumable marked purchased.
    virtual bool IsPurchased(std::string_view sku) const = 0;
    /// The outcome comes later, through the facade's end callback.
    virtual void Purchase(std::shared_ptr<IPaymentTransaction> transaction) = 0;
    virtual void Destroy() = 0;
    /// Starts the next queued receipt validation once the store is initialised.
    virtual bool ExecuteDelayedValidation() = 0;
};

} // namespace OrvelEngine::PaymentSystem
