/*
 * Declares the one entry point through which the store's types are registered.
 */
#pragma once

namespace OrvelEngine::PaymentSystem
{

void RegisterStoreTypes();

} // namespace OrvelEngine::PaymentSystem
