#include "engine/core/container.h"
#include "engine/online/auth_service.h"
#include "engine/online/services_endpoint.h"
#include "engine/store/backend/auth_service_validation_request.h"
#include "engine/store/payment_manager.h"
#include "platform/os/device.h"
#include "tests/engine/online/fake_backend.h"
#include "tests/engine/store/test_transactions.h"
#include "tests/support/fake_billing_client.h"
#include "tools/services/local_services.h"

namespace OrvelEngine::PaymentSystem::Validation
{
namespace
{

/// The backend's check of receipts against a real copy of the local services, with the store's products described.
class BackendValidationTest : public Testing::BackendTest
{
protected:
    BackendValidationTest() : services(::Services::Options{.store = folder.Path(), .port = 0, .country = "NL"})
    {
        EXPECT_TRUE(services.Start());
        const Result<Services::ServicesEndpoint> endpoint =
            Services::ServicesEndpoint::Parse(services.ClientValues().dump());
        Services::ServicesEndpoint::SetCurrent(*endpoint);
        auth = std::make_shared<Services::AuthService>(endpoint->BackendUrl(), "app.merge", playerId->id,
                                                       endpoint->Signing("app.merge"), endpoint->passwordMarkers);
        Container::Register<Services::IAuthService>(auth);

        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        store.products = {{"diamonds_1", {.sku = "diamonds_1", .price = "$0.99", .priceAmountMicros = 990000}}};
        Platform::Billing::SetClientFactory(store.Factory());
        PaymentManager::OnRegisterProductsEvent().AddListener(
            [] { PaymentManager::AddProduct("diamonds_1", InAppProductType::Consumable); });
        PaymentManager::Initialize({}, std::make_shared<Testing::TestRepository>(), false);
        PaymentManager::InitStore();
        store.Answer();
    }
    ~BackendValidationTest() override
    {
        PaymentManager::DestroyObject();
        Platform::Billing::SetClientFactory(nullptr);
        Container::Dispose();
        Device::OverrideReachability(std::nullopt);
    }

    std::pair<ValidationResult, std::string> Validate(const std::string& iapId, const std::string& sku = "diamonds_1",
                                                      const std::string& token = "token-1")
    {
        AuthServiceValidationRequest request("google");
        std::optional<std::pair<ValidationResult, std::string>> answer;
        request.Execute(iapId, sku, Json{{"purchaseToken", token}},
                        {[&](ValidationResult result, std::string returned) { answer.emplace(result, returned); }});
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }, 20));
        return answer.value_or(std::pair{ValidationResult::Unknown, std::string("no answer")});
    }

    Testing::TempFolder folder;
    ::Services::LocalServices services;
    std::shared_ptr<Services::AuthService> auth;
    Testing::FakeStore store;
};

TEST_F(BackendValidationTest, TheBackendsStatusIsTheVerdictWithTheIapIdItReturns)
{
    EXPECT_EQ(Validate("iap-1"), std::pair(ValidationResult::Passed, std::string("iap-1")));
    EXPECT_EQ(Validate("iap-2"), std::pair(ValidationResult::DuplicatedTransaction, std::string("iap-2")));

    ASSERT_TRUE(services.Switches().Arm("verdict,text=passed,iapid=no"));
    EXPECT_EQ(Validate("iap-3", "diamonds_1", "token-3"), std::pair(ValidationResult::Passed, std::string()));
    ASSERT_TRUE(services.Switches().Arm("verdict,text=Duplicated"));
    EXPECT_EQ(Validate("iap-4", "diamonds_1", "token-4").first, ValidationResult::Unknown);
}

TEST_F(BackendValidationTest, FailuresGiveAVerdictAndALogLine)
{
    ASSERT_TRUE(services.Switches().Arm("error,status=503,path=/prod/purchase"));
    Testing::ExpectError("google [iap-1] diamonds_1 ApiError 503");
    Testing::AllowError("AuthService: unavailable");
    EXPECT_EQ(Validate("iap-1").first, ValidationResult::Unknown);

    Testing::ExpectError("Product \"gold_1\" is not found");
    EXPECT_EQ(Validate("iap-2", "gold_1"), std::pair(ValidationResult::Unknown, std::string("iap-2")));

    Device::OverrideReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Validate("iap-3").first, ValidationResult::ConnectionError);

    Container::Dispose();
    EXPECT_FALSE(AuthServiceValidationRequest("google").IsAvailable()) << "offline, receipts wait";
}

} // namespace
} // namespace OrvelEngine::PaymentSystem::Validation
