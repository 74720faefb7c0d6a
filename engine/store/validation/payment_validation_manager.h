#pragma once

#include "engine/core/logger.h"
#include "engine/store/validation/validation_types.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvelEngine::Analytics
{
class IAnalyticsManager;
}

namespace OrvelEngine::PaymentSystem
{
class PaymentManager;
}

namespace OrvelEngine::PaymentSystem::Validation
{

/// The persistent queue of receipts to check, "payment_validation.json" in the persistent data folder. Entries are
/// sent one at a time while the network is reachable; each verdict removes its entry and goes to the facade. The
/// verdict never gates a reward: it only decides whether a purchase counts.
class PaymentValidationManager final : public IPaymentValidationManager
{
public:
    static constexpr const char* Filename = "payment_validation.json";

    /// The request comes from the container's IValidationRequestProvider; without one validation is blocked for the
    /// run and entries wait in the file.
    PaymentValidationManager(std::string paymentServiceName, Analytics::IAnalyticsManager* analytics,
                             PaymentManager& paymentManager);
    ~PaymentValidationManager() override;

    bool TryStartValidation() override;
    void Add(ValidationRequestModel model) override;
    bool IsQueued(std::string_view iapId) const override;

    const std::optional<std::vector<ValidationRequestModel>>& Requests() const { return requests; }
    bool Busy() const { return busy; }

private:
    void Load();
    void Save();
    void ExecuteValidation(const ValidationRequestModel& model);
    void OnValidated(const ValidationRequestModel& model, ValidationResult result, const std::string& iapId);
    /// Hands the verdict to the facade, then removes the entry.
    void Finish(const ValidationRequestModel& model, ValidationResult result);
    void SendStatus(const ValidationRequestModel& model, std::string_view iapId, std::string_view step,
                    std::string_view detail) const;

    Analytics::IAnalyticsManager* analytics;
    std::shared_ptr<IValidationRequest> validationRequest;
    std::string dataPath;
    PaymentManager& paymentManager;
    std::optional<std::vector<ValidationRequestModel>> requests;
    bool busy = false;
};

/// The default request, which passes every receipt at once.
class ValidationRequest final : public IValidationRequest
{
public:
    explicit ValidationRequest(std::string paymentServiceName) : paymentServiceName(std::move(paymentServiceName)) {}

    void Execute(std::string iapId, std::string sku, Json receipt, ValidationCallback callback) override;

private:
    std::string paymentServiceName;
};

} // namespace OrvelEngine::PaymentSystem::Validation
