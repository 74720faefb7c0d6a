/*
 * Registers the validation verdict enum and the request provider interface with the platform's
 * type registry.
 */
#include "engine/store/validation/types.h"

#include "engine/store/validation/validation_types.h"
#include "platform/types/type.h"

namespace OrvelEngine::PaymentSystem::Validation
{

void RegisterValidationTypes()
{
    RegisterType<ValidationResult>();
    RegisterType<IValidationRequestProvider>();
}

} // namespace OrvelEngine::PaymentSystem::Validation
