#pragma once

#include "engine/store/validation/validation_types.h"
#include "platform/routines/routine.h"

namespace OrvelEngine
{
class IPlayerIdHolder;
}

namespace OrvelEngine::Services
{
class IAuthService;
}

namespace OrvelEngine::PaymentSystem::Validation
{

/// Asks the game's backend to record the purchase ("/purchase/make"), and reads its verdict from the answer's
/// status text. The player id holder and the backend come from the container when the request is made; a game that
/// plays offline has no backend, and its receipts wait for a run that has one.
class AuthServiceValidationRequest final : public IValidationRequest
{
public:
    explicit AuthServiceValidationRequest(std::string paymentServiceName);

    void Execute(std::string iapId, std::string sku, Json receipt, ValidationCallback callback) override;
    bool IsAvailable() const override { return authService != nullptr; }

private:
    Routine<> ExecuteAsync(std::string iapId, std::string sku, Json receipt, ValidationCallback callback);

    std::string paymentServiceName;
    IPlayerIdHolder* playerIdHolder;
    Services::IAuthService* authService;
};

} // namespace OrvelEngine::PaymentSystem::Validation
