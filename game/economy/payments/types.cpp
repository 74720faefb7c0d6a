/*
 * Registers the provider of receipt validation requests with the type system.
 */
#include "game/economy/payments/types.h"

#include "game/economy/payments/validation_request_provider.h"
#include "platform/types/type.h"

namespace Game
{

void RegisterGamePaymentsTypes()
{
    RegisterType<Bank::ValidationRequestProvider>();
}

} // namespace Game
