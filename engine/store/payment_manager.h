#pragma once

#include "engine/core/events.h"
#include "engine/store/payment_platform.h"
#include "engine/store/transactions_repository.h"

#include <cstdint>
#include <memory>

namespace OrvelEngine::PaymentSystem
{
namespace Validation
{
class ValidationRequestModel;
enum class ValidationResult : std::int32_t;
} // namespace Validation

/// Receives each receipt's verdict.
using ValidationFinishCallback =
    Callback<void(const Validation::ValidationRequestModel&, Validation::ValidationResult)>;

/// The engine's single entry to in-app purchases. The shop initialises it once per run, registers its SKUs when
/// `OnRegisterProductsEvent` asks, connects to the store with `InitStore`, and starts purchases and restores; their
/// ends come through the six events. Subscribe before `Initialize`, `InitStore` or `Purchase`: each may answer at
/// once. Main thread only, except that listeners may be added and removed from any thread.
class PaymentManager : public virtual Object
{
public:
    static OrvelEventThreadSafe<>& OnRegisterProductsEvent();
    /// Success, Fail or NoInternetConnection, at the end of every store connection attempt.
    static OrvelEventThreadSafe<PaymentState>& OnInitEndEvent();
    static OrvelEventThreadSafe<>& OnRestoreBeginEvent();
    static OrvelEventThreadSafe<PaymentState>& OnRestoreEndEvent();
    /// The SKU.
    static OrvelEventThreadSafe<std::string>& OnPurchaseBeginEvent();
    /// Every end of a purchase, a restored purchase, or a refused start.
    static OrvelEventThreadSafe<std::shared_ptr<PaymentResult>>& OnPurchaseEndEvent();

    /// Once per run; a second call while an instance exists is logged and changes nothing. Makes the store
    /// platform, which raises `OnRegisterProductsEvent` before this returns.
    static void Initialize(ValidationFinishCallback onValidationFinish,
                           std::shared_ptr<ITransactionRepository> repository, bool enableValidation);
    /// As Initialize, with the platform given: for other stores and for tests. `makePlatform` is called after the
    /// instance exists and before the platform's Initialize.
    static void Initialize(ValidationFinishCallback onValidationFinish, bool enableValidation,
                           const std::function<std::shared_ptr<IPaymentPlatform>(PaymentManager&)>& makePlatform);
    /// Destroys the platform and forgets the instance, the callback and every listener. May be called twice.
    static void DestroyObject();

    static void InitStore();
    static void AddProduct(const std::string& sku, InAppProductType type);
    static std::shared_ptr<BaseInAppProduct> TryGetProduct(std::string_view sku);
    static bool StoreInited();
    static ProductList Products();
    static ProductList Subscriptions();
    static int ProductsTotalCount();
    static bool ExecuteDelayedValidation();
    static void Purchase(std::shared_ptr<IPaymentTransaction> transaction);
    static void RestorePurchases();

    static bool ValidationEnabled();
    static void SetValidationEnabled(bool value);
    /// The instance that owns the callbacks, or null.
    static PaymentManager* Instance();
    static IPaymentPlatform* Platform();

    // The platform's callbacks.
    void OnRegisterProductsCallback();
    void OnInitEndCallback(PaymentState state);
    void OnRestoreEndCallback(PaymentState state);
    /// Logs the result by its state, then raises `OnPurchaseEndEvent`.
    void OnPurchaseEndCallback(const std::shared_ptr<PaymentResult>& result);
    void OnFinishValidation(const Validation::ValidationRequestModel& model, Validation::ValidationResult result);

private:
    PaymentManager() = default;
};

} // namespace OrvelEngine::PaymentSystem
