#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/json/json_fwd.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine::Analytics
{
class BaseAnalyticsEvent;
class IAnalyticsManager;
} // namespace OrvelEngine::Analytics

namespace OrvelEngine::PaymentSystem
{

/// How a purchase, a restore or a store connection ended.
enum class PaymentState : std::int32_t
{
    Unknown = 0,
    Success = 1,
    Fail = 2,
    NoInternetConnection = 3,
    Pending = 4,
    Cancel = 5,
    InAppDisabled = 6,
    ItemUnavailable = 7,
    Invalid = 8,
    NotSupported = 9,
    StoreNotReady = 10,
    AlreadyPurchased = 11,
};

/// Where one purchase attempt stands.
enum class TransactionState : std::int32_t
{
    Undefined = 0,
    Created = 1,
    Pending = 2,
    Started = 3,
    Success = 4,
    Failed = 5,
    Canceled = 6,
};

enum class InAppProductType : std::int32_t
{
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

enum class SubscriptionPaymentMode : std::int32_t
{
    NotAvailable = 0,
    PayAsYouGo = 1,
    PayUpFront = 2,
    FreeTrial = 3,
};

/// Attribution pairs of a purchase, in order of addition.
using AttributionMap = OrderedMap<std::string, std::string>;

/// Adds the pairs of an event's purchase whose keys the event does not hold yet. The pairs come from the saved
/// transactions and receipts, which may name any key: a key given twice would fail the event, and its sender with it.
void AddAttribution(Analytics::BaseAnalyticsEvent& event, const std::optional<AttributionMap>& attribution);

/// Adds the pairs as `AddAttribution` does and sends the event. A send that fails because a pair repeats a key that the
/// analytics adds to every event (such as the player's id) is logged and goes no further: the purchase or receipt
/// whose event it is goes on.
void SendWithAttribution(Analytics::IAnalyticsManager* analytics, Analytics::BaseAnalyticsEvent& event,
                         const std::optional<AttributionMap>& attribution);

/// One purchase attempt as the payment layer sees it. Only its state changes, through its repository.
class IPaymentTransaction : public virtual Object
{
public:
    /// Unique per attempt.
    virtual const std::string& Id() const = 0;
    virtual const std::string& Sku() const = 0;
    /// None when the purchase carries no attribution.
    virtual const std::optional<AttributionMap>& Attribution() const = 0;
    /// Unix seconds of creation.
    virtual std::int64_t Timestamp() const = 0;
    virtual TransactionState State() const = 0;
    virtual void SetState(TransactionState state) = 0;
};

/// The outcome of one purchase, or of one purchase found again by a restore.
class PaymentResult : public virtual Object
{
public:
    PaymentResult(std::shared_ptr<IPaymentTransaction> transaction, PaymentState state);
    explicit PaymentResult(PaymentState state);
    ~PaymentResult() override;

    /// The store's order id; none when it was never given one.
    const std::optional<std::string>& PaymentId() const { return paymentId; }
    const std::shared_ptr<IPaymentTransaction>& Transaction() const { return transaction; }
    PaymentState State() const { return state; }
    bool Restored() const { return restored; }
    /// The store receipt as a JSON object, or none.
    const std::shared_ptr<const Json>& ReceiptDict() const { return receiptDict; }
    const std::optional<std::string>& ReceiptBase64() const { return receiptBase64; }
    /// ReceiptDict when present, else ReceiptBase64 as a JSON text, else null.
    Json Receipt() const;
    bool HasReceipt() const { return receiptDict || receiptBase64; }

    /// Set by a listener that found nothing to pay for this successful purchase yet, as when what it buys is not
    /// made so early in a start: the purchase is then neither marked paid nor finished at the store, and the next
    /// start pays it.
    void KeepUnpaid() { keptUnpaid = true; }
    bool KeptUnpaid() const { return keptUnpaid; }

    PaymentResult& SetRestored(bool value);
    /// None stores the four letters "null", as the store's answers have it.
    PaymentResult& SetPaymentId(std::optional<std::string> value);
    PaymentResult& SetReceipt(Json receipt);
    PaymentResult& SetReceipt(std::string base64);

    /// For the log. A receipt's "purchaseToken" shows masked: the token proves the purchase.
    std::string ToString() const override;

private:
    std::optional<std::string> paymentId;
    std::shared_ptr<IPaymentTransaction> transaction;
    PaymentState state;
    bool restored = false;
    bool keptUnpaid = false;
    std::shared_ptr<const Json> receiptDict;
    std::optional<std::string> receiptBase64;
};

/// A purchase token as it may appear in a log line: its first four characters and a mark.
std::string MaskToken(std::string_view token);

} // namespace OrvelEngine::PaymentSystem
