/*
 * Registers the payment state and in-app product type with the platform's type registry.
 */
#include "engine/store/types.h"

#include "engine/store/payment_types.h"
#include "platform/types/type.h"

namespace OrvelEngine::PaymentSystem
{

void RegisterStoreTypes()
{
    RegisterType<PaymentState>();
    RegisterType<InAppProductType>();
}

} // namespace OrvelEngine::PaymentSystem
