#include "engine/store/payment_manager.h"

#include "engine/core/net/reachability.h"

namespace OrvelEngine::PaymentSystem
{
namespace
{

const Logging::ConsoleLogger Log;

struct State
{
    std::shared_ptr<PaymentManager> instance;
    std::shared_ptr<IPaymentPlatform> platform;
    ValidationFinishCallback onValidationFinish;
    bool validationEnabled = false;
};

State& Current()
{
    static State state;
    return state;
}

template <class Event, class... Args>
void Raise(const Event& event, const Args&... args)
{
    if (!event.IsEmpty())
    {
        event.Invoke(args...);
    }
}

void EndPurchase(const std::shared_ptr<IPaymentTransaction>& transaction, PaymentState state)
{
    Raise(PaymentManager::OnPurchaseEndEvent(), std::make_shared<PaymentResult>(transaction, state));
}

} // namespace

OrvelEventThreadSafe<>& PaymentManager::OnRegisterProductsEvent()
{
    static OrvelEventThreadSafe<> event;
    return event;
}

OrvelEventThreadSafe<PaymentState>& PaymentManager::OnInitEndEvent()
{
    static OrvelEventThreadSafe<PaymentState> event;
    return event;
}

OrvelEventThreadSafe<>& PaymentManager::OnRestoreBeginEvent()
{
    static OrvelEventThreadSafe<> event;
    return event;
}

OrvelEventThreadSafe<PaymentState>& PaymentManager::OnRestoreEndEvent()
{
    static OrvelEventThreadSafe<PaymentState> event;
    return event;
}

OrvelEventThreadSafe<std::string>& PaymentManager::OnPurchaseBeginEvent()
{
    static OrvelEventThreadSafe<std::string> event;
    return event;
}

OrvelEventThreadSafe<std::shared_ptr<PaymentResult>>& PaymentManager::OnPurchaseEndEvent()
{
    static OrvelEventThreadSafe<std::shared_ptr<PaymentResult>> event;
    return event;
}

void PaymentManager::Initialize(ValidationFinishCallback onValidationFinish, bool enableValidation,
                                const std::function<std::shared_ptr<IPaymentPlatform>(PaymentManager&)>& makePlatform)
{
    State& state = Current();
    if (state.instance)
    {
        Log.Error("Only one instance of payment manager is allowed!");
        return;
    }
    state.onValidationFinish = std::move(onValidationFinish);
    state.validationEnabled = enableValidation;
    state.instance = std::shared_ptr<PaymentManager>(new PaymentManager());
    state.platform = makePlatform(*state.instance);
    if (state.platform)
    {
        state.platform->Initialize();
    }
}

void PaymentManager::DestroyObject()
{
    State& state = Current();
    if (const auto platform = std::move(state.platform))
    {
        platform->Destroy();
    }
    state.platform.reset();
    state.instance.reset();
    state.onValidationFinish = {};
    OnRegisterProductsEvent().RemoveAllListeners();
    OnInitEndEvent().RemoveAllListeners();
    OnRestoreBeginEvent().RemoveAllListeners();
    OnRestoreEndEvent().RemoveAllListeners();
    OnPurchaseBeginEvent().RemoveAllListeners();
    OnPurchaseEndEvent().RemoveAllListeners();
}

void PaymentManager::InitStore()
{
    if (IPaymentPlatform* platform = Platform())
    {
        platform->InitStore();
    }
}

void PaymentManager::AddProduct(const std::string& sku, InAppProductType type)
{
    if (IPaymentPlatform* platform = Platform())
    {
        platform->AddProduct(sku, type);
    }
}

std::shared_ptr<BaseInAppProduct> PaymentManager::TryGetProduct(std::string_view sku)
{
    IPaymentPlatform* platform = Platform();
    return platform ? platform->TryGetProduct(sku) : nullptr;
}

bool PaymentManager::StoreInited()
{
    IPaymentPlatform* platform = Platform();
    return platform && platform->StoreInited();
}

ProductList PaymentManager::Products()
{
    IPaymentPlatform* platform = Platform();
    return platform ? platform->Products() : ProductList();
}

ProductList PaymentManager::Subscriptions()
{
    IPaymentPlatform* platform = Platform();
    return platform ? platform->Subscriptions() : ProductList();
}

int PaymentManager::ProductsTotalCount()
{
    IPaymentPlatform* platform = Platform();
    return platform ? platform->TotalCount() : 0;
}

bool PaymentManager::ExecuteDelayedValidation()
{
    IPaymentPlatform* platform = Platform();
    return platform && platform->ExecuteDelayedValidation();
}

void PaymentManager::Purchase(std::shared_ptr<IPaymentTransaction> transaction)
{
    Raise(OnPurchaseBeginEvent(), transaction ? transaction->Sku() : std::string());
    // Keep the platform while it works: a listener may destroy the facade.
    const std::shared_ptr<IPaymentPlatform> platform = Current().platform;
    if (!platform)
    {
        EndPurchase(transaction, PaymentState::NotSupported);
        return;
    }
    if (!platform->StoreInited())
    {
        EndPurchase(transaction, PaymentState::StoreNotReady);
        return;
    }
    if (transaction && platform->IsPurchased(transaction->Sku()))
    {
        EndPurchase(transaction, PaymentState::AlreadyPurchased);
        return;
    }
    if (!Utils::IsNetworkReachable())
    {
        EndPurchase(transaction, PaymentState::NoInternetConnection);
        return;
    }
    platform->Purchase(std::move(transaction));
}

void PaymentManager::RestorePurchases()
{
    Raise(OnRestoreBeginEvent());
    const std::shared_ptr<IPaymentPlatform> platform = Current().platform;
    const PaymentState refusal = !platform                      ? PaymentState::NotSupported
                                 : !platform->StoreInited()     ? PaymentState::StoreNotReady
                                 : !Utils::IsNetworkReachable() ? PaymentState::NoInternetConnection
                                                                : PaymentState::Success;
    if (refusal != PaymentState::Success)
    {
        Raise(OnRestoreEndEvent(), refusal);
        return;
    }
    platform->RestorePurchases();
}

bool PaymentManager::ValidationEnabled()
{
    return Current().validationEnabled;
}

void PaymentManager::SetValidationEnabled(bool value)
{
    Current().validationEnabled = value;
}

PaymentManager* PaymentManager::Instance()
{
    return Current().instance.get();
}

IPaymentPlatform* PaymentManager::Platform()
{
    return Current().platform.get();
}

void PaymentManager::OnRegisterProductsCallback()
{
    Raise(OnRegisterProductsEvent());
}

void PaymentManager::OnInitEndCallback(PaymentState state)
{
    Raise(OnInitEndEvent(), state);
}

void PaymentManager::OnRestoreEndCallback(PaymentState state)
{
    Raise(OnRestoreEndEvent(), state);
}

void PaymentManager::OnPurchaseEndCallback(const std::shared_ptr<PaymentResult>& result)
{
    const PaymentState state = result ? result->State() : PaymentState::Unknown;
    const std::string text = result ? result->ToString() : std::string("PaymentResult: none");
    switch (state)
    {
    case PaymentState::Fail:
    case PaymentState::ItemUnavailable:
        Log.Error(text);
        break;
    case PaymentState::Pending:
        Log.Warning(text);
        break;
    case PaymentState::Success:
    case PaymentState::NoInternetConnection:
    case PaymentState::Cancel:
    case PaymentState::InAppDisabled:
        Log.Info(text);
        break;
    default:
        Log.Error("PaymentManager. Incorrect state. " + EnumName(state));
        break;
    }
    Raise(OnPurchaseEndEvent(), result);
}

void PaymentManager::OnFinishValidation(const Validation::ValidationRequestModel& model,
                                        Validation::ValidationResult result)
{
    if (const ValidationFinishCallback& callback = Current().onValidationFinish)
    {
        callback(model, result);
    }
}

} // namespace OrvelEngine::PaymentSystem
