#pragma once

#include "engine/store/validation/validation_types.h"

namespace Game::Bank
{

/// Makes the requests that check receipts with the game's backend. The application script registers it before the
/// bank starts the payments.
class ValidationRequestProvider final : public OrvelEngine::PaymentSystem::Validation::IValidationRequestProvider
{
public:
    std::shared_ptr<OrvelEngine::PaymentSystem::Validation::IValidationRequest> Create(
        const std::string& paymentServiceName) override;

    static void Describe(Type<ValidationRequestProvider>& type);
};

} // namespace Game::Bank
