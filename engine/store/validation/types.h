/*
 * Declares the one entry point through which the validation types are registered.
 */
#pragma once

namespace OrvelEngine::PaymentSystem::Validation
{

void RegisterValidationTypes();

} // namespace OrvelEngine::PaymentSystem::Validation
