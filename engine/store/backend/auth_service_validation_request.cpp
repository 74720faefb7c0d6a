#include "engine/store/backend/auth_service_validation_request.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/player_id_holder.h"
#include "engine/core/routine_starter.h"
#include "engine/online/auth_service.h"
#include "engine/store/payment_manager.h"
#include "platform/text/enum_names.h"

namespace OrvelEngine::PaymentSystem::Validation
{
namespace
{

const Logging::ConsoleLogger Log("AuthServiceValidationRequest");

} // namespace

AuthServiceValidationRequest::AuthServiceValidationRequest(std::string paymentServiceName)
    : paymentServiceName(std::move(paymentServiceName)), playerIdHolder(Container::TryGet<IPlayerIdHolder>()),
      authService(Container::TryGet<Services::IAuthService>())
{
}

void AuthServiceValidationRequest::Execute(std::string iapId, std::string sku, Json receipt,
                                           ValidationCallback callback)
{
    // The request belongs to the validation queue, which outlives the screens; a soft restart ends it unanswered,
    // and the entry waits in the queue's file for the next run.
    RoutineStarter::StartRoutine(
        ExecuteAsync(std::move(iapId), std::move(sku), std::move(receipt), std::move(callback)));
}

Routine<> AuthServiceValidationRequest::ExecuteAsync(std::string iapId, std::string sku, Json receipt,
                                                     ValidationCallback callback)
{
    if (!Utils::IsNetworkReachable() || !authService)
    {
        callback(ValidationResult::ConnectionError, iapId);
        co_return;
    }
    const auto product = PaymentManager::TryGetProduct(sku);
    if (!product)
    {
        Log.Error("Product \"" + sku + "\" is not found");
        callback(ValidationResult::Unknown, iapId);
        co_return;
    }
    const std::string userId = playerIdHolder ? playerIdHolder->Id() : std::string();
    const auto answer = co_await authService->MakePurchase(sku, product->Type() == InAppProductType::Subscription,
                                                           std::move(receipt), userId, iapId);
    ValidationResult result = ParseValidationResult(answer.Status);
    if (!answer.IsSuccess())
    {
        Log.ErrorFormat("{0} [{1}] {2} {3} {4}", paymentServiceName, iapId, sku, EnumName(answer.RequestResult),
                        answer.HttpResponseCode);
    }
    else if (!answer.IapId.empty() && answer.IapId != iapId)
    {
        // A verdict on another purchase, replayed or crossed with this one, says nothing of this receipt: recorded as
        // this purchase's, it would count a payment that the backend never checked.
        Log.ErrorFormat("{0} [{1}] {2} The answer is about another purchase: {3}", paymentServiceName, iapId, sku,
                        EnumName(result));
        result = ValidationResult::Unknown;
    }
    callback(result, answer.IapId);
}

} // namespace OrvelEngine::PaymentSystem::Validation
