#pragma once

#include "engine/store/payment_types.h"
#include "platform/core/callback.h"
#include "platform/json/json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine::PaymentSystem::Validation
{

/// The backend's verdict on a receipt.
enum class ValidationResult : std::int32_t
{
    Unknown = 0,
    Passed = 1,
    Failed = 2,
    NotVerified = 3,
    HackerAttack = 4,
    ConnectionError = 5,
    DuplicatedTransaction = 6,
};

/// The verdict named by a status text, ignoring case, or given by its number; Unknown for any other text.
ValidationResult ParseValidationResult(std::string_view status);

/// One queued validation, as the queue file keeps it.
class ValidationRequestModel
{
public:
    ValidationRequestModel() = default;
    ValidationRequestModel(std::string iapId, std::string sku, std::string pid, std::optional<Json> rcdict,
                           std::optional<std::string> rcb64, std::optional<AttributionMap> attribution);
    /// From a fresh successful purchase.
    explicit ValidationRequestModel(const PaymentResult& result);

    /// The transaction Id of the purchase.
    std::string IapId;
    std::string Sku;
    /// The store's order id.
    std::string PaymentId;
    std::optional<Json> ReceiptDict;
    std::optional<std::string> ReceiptBase64;
    std::optional<AttributionMap> Attribution;
    /// The backend's verdict, kept from its arrival until the purchase has been recorded: an entry that has one is
    /// not sent again, only recorded.
    std::optional<std::int32_t> Verdict;

    /// ReceiptDict when present, else ReceiptBase64 as text, else null.
    Json Receipt() const;

    void MapJson(JsonMapper& json);
};

class IPaymentValidationManager : public virtual Object
{
public:
    /// Whether a validation was started now.
    virtual bool TryStartValidation() = 0;
    virtual void Add(ValidationRequestModel model) = 0;
    /// Whether a receipt of that iap id waits in the queue.
    virtual bool IsQueued(std::string_view iapId) const = 0;
};

/// Receives the verdict and the iap id that the backend returned.
using ValidationCallback = Callback<void(ValidationResult, std::string)>;

/// The request that asks a backend for a verdict.
class IValidationRequest : public virtual Object
{
public:
    virtual void Execute(std::string iapId, std::string sku, Json receipt, ValidationCallback callback) = 0;
    /// False while the request has no backend to ask: the queue then waits, its entries kept.
    virtual bool IsAvailable() const { return true; }
};

/// Registered by the game in the service container, before the payment facade is initialised.
class IValidationRequestProvider : public virtual Object
{
public:
    virtual std::shared_ptr<IValidationRequest> Create(const std::string& paymentServiceName) = 0;
};

} // namespace OrvelEngine::PaymentSystem::Validation
