/*
 * Creates receipt validation requests for a named payment service, a new one at each call, so that
 * no two calls share a request.
 */
#include "game/economy/payments/validation_request_provider.h"

#include "engine/store/backend/auth_service_validation_request.h"
#include "platform/types/type.h"

namespace Game::Bank
{

std::shared_ptr<OrvelEngine::PaymentSystem::Validation::IValidationRequest> ValidationRequestProvider::Create(
    const std::string& paymentServiceName)
{
    return std::make_shared<OrvelEngine::PaymentSystem::Validation::AuthServiceValidationRequest>(paymentServiceName);
}

void ValidationRequestProvider::Describe(Type<ValidationRequestProvider>& type)
{
    // The base and the parameterless constructor are declared so that the type system can create
    // the provider and treat it as its interface.
    type.Base<OrvelEngine::PaymentSystem::Validation::IValidationRequestProvider>().Constructor<>();
}

} // namespace Game::Bank
