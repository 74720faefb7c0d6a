#pragma once

#include "platform/core/callback.h"
#include "platform/core/object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Billing
{

enum class BillingResponseCode : std::int32_t
{
    ServiceTimeout = -3,
    FeatureNotSupported = -2,
    ServiceDisconnected = -1,
    Ok = 0,
    UserCanceled = 1,
    ServiceUnavailable = 2,
    BillingUnavailable = 3,
    ItemUnavailable = 4,
    DeveloperError = 5,
    Error = 6,
    ItemAlreadyOwned = 7,
    ItemNotOwned = 8,
};

/// How a billing call went.
struct BillingResult
{
    BillingResponseCode code = BillingResponseCode::Ok;
    std::string message;

    bool Succeeded() const { return code == BillingResponseCode::Ok; }
    static BillingResult Ok() { return {}; }
};

/// The store's kinds of product.
enum class SkuType : std::int32_t
{
    InApp = 0,
    Subs = 1,
};

/// "inapp" or "subs".
const char* SkuTypeName(SkuType type);

/// What the store tells of a product.
struct ProductDetails
{
    std::string sku;
    SkuType type = SkuType::InApp;
    std::string title;
    std::string description;
    /// Formatted, currency sign included.
    std::string price;
    std::int64_t priceAmountMicros = 0;
    std::string priceCurrencyCode;
    std::string freeTrialPeriod;
    std::string subscriptionPeriod;
    std::string introductoryPrice;
    std::int64_t introductoryPriceAmountMicros = 0;
    std::string introductoryPricePeriod;
    std::string introductoryPriceCycles;
};

enum class PurchaseState : std::int32_t
{
    Unspecified = 0,
    Purchased = 1,
    Pending = 2,
};

/// A purchase as the store keeps it.
struct Purchase
{
    std::string sku;
    std::string orderId;
    std::string purchaseToken;
    PurchaseState state = PurchaseState::Unspecified;
    bool acknowledged = false;
};

struct PurchasesResult
{
    BillingResult result;
    std::vector<Purchase> purchases;
};

/// Receives the outcome of every purchase flow, and purchases that complete later (a pending one that was paid).
/// No list comes with a failure.
using PurchasesUpdatedListener = Callback<void(const BillingResult&, const std::optional<std::vector<Purchase>>&)>;

/// The store's billing client. Every answer but that of `QueryPurchases` comes on a later frame, on the main
/// thread; a client that has ended its connection answers nothing more.
class IBillingClient : public virtual Object
{
public:
    /// `onSetupFinished` answers once; `onDisconnected` comes when a ready client loses the store.
    virtual void StartConnection(Callback<void(const BillingResult&)> onSetupFinished,
                                 Callback<void()> onDisconnected) = 0;
    virtual bool IsReady() const = 0;
    virtual void EndConnection() = 0;

    virtual void QueryProductDetails(
        SkuType type, std::vector<std::string> skus,
        Callback<void(const BillingResult&, const std::optional<std::vector<ProductDetails>>&)> onAnswer) = 0;
    /// The purchases that the player owns, answered at once: those not consumed, and pending ones.
    virtual PurchasesResult QueryPurchases(SkuType type) = 0;
    /// Shows the store's purchase flow; its outcome, a failure to show it included, goes to the client's purchases
    /// listener.
    virtual void LaunchBillingFlow(const ProductDetails& details) = 0;
    /// The answer carries the token.
    virtual void Consume(std::string purchaseToken,
                         Callback<void(const BillingResult&, const std::string&)> onAnswer) = 0;
    virtual void Acknowledge(std::string purchaseToken, Callback<void(const BillingResult&)> onAnswer) = 0;
};

/// Makes a billing client with its purchases listener, pending purchases enabled.
using BillingClientFactory = std::function<std::shared_ptr<IBillingClient>(PurchasesUpdatedListener)>;

/// The factory in use for the process: the game sets the desktop test store at start-up, tests a fake. Without one,
/// no client can be made and the store stays unavailable.
const BillingClientFactory& ClientFactory();
void SetClientFactory(BillingClientFactory factory);

} // namespace Platform::Billing
