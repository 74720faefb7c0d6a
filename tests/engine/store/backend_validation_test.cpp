/*
 * Checks purchase receipts end to end: the client's validation request, the real AuthService and a
 * local copy of the services that answers over HTTP. The fixture starts the services, builds the
 * endpoint from the values they publish, and sets up PaymentManager on a fake store with one
 * product. Validate sends a single receipt and waits for its verdict. Other tests swap the backend
 * for a scripted one, or restart the payments to see a saved receipt checked later.
 * PaymentManager, Container, the billing factory and the reachability override are global, so the
 * destructor resets them.
 */
#include "engine/core/container.h"
#include "engine/online/auth_service.h"
#include "engine/online/services_endpoint.h"
#include "engine/store/backend/auth_service_validation_request.h"
#include "engine/store/payment_manager.h"
#include "engine/store/validation/payment_validation_manager.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/services/test_store.h"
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
    // Port 0 lets the system pick a free port, so the real number has to be asked for with
    // services.Port().
    BackendValidationTest() : services(::Services::Options{.store = folder.Path(), .port = 0, .country = "NL"})
    {
        EXPECT_TRUE(services.Start());
        const Result<Services::ServicesEndpoint> endpoint =
            Services::ServicesEndpoint::Parse(services.ClientValues().dump());
        // The parsed endpoint is made current before AuthService is built from its address and
        // signing values.
        Services::ServicesEndpoint::SetCurrent(*endpoint);
        // Kept as a member as well, because the restart test empties the container and registers
        // the same service again.
        auth = std::make_shared<Services::AuthService>(endpoint->BackendUrl(), "app.merge", playerId->id,
                                                       endpoint->Signing("app.merge"), endpoint->passwordMarkers);
        Container::Register<Services::IAuthService>(auth);

        // A fixed answer keeps the result independent of the network of the machine that runs the
        // test.
        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Prices are also given in millionths of the currency unit: 0.99 is 990000.
        store.products = {{"diamonds_1", {.sku = "diamonds_1", .price = "$0.99", .priceAmountMicros = 990000}}};
        Platform::Billing::SetClientFactory(store.Factory());
        PaymentManager::OnRegisterProductsEvent().AddListener(
            [] { PaymentManager::AddProduct("diamonds_1", InAppProductType::Consumable); });
        PaymentManager::Initialize({}, std::make_shared<Testing::TestRepository>(), false);
        PaymentManager::InitStore();
        store.Answer();
    }
    // The body runs while the members still exist, so PaymentManager and the factory let go of the
    // fake store before it is destroyed.
    ~BackendValidationTest() override
    {
        PaymentManager::DestroyObject();
        Platform::Billing::SetClientFactory(nullptr);
        Container::Dispose();
        Device::OverrideReachability(std::nullopt);
    }

    /// The verdict on a receipt of `product`, the SKU itself unless given, presented for `sku`.
    std::pair<ValidationResult, std::string> Validate(const std::string& iapId, const std::string& sku = "diamonds_1",
                                                      const std::string& token = "token-1",
                                                      std::optional<std::string> product = std::nullopt)
    {
        // The name given here starts the request's log lines, as in "google [iap-1] diamonds_1".
        AuthServiceValidationRequest request("google");
        std::optional<std::pair<ValidationResult, std::string>> answer;
        // The receipt normally names the SKU itself. A different product makes a receipt that
        // doesn't belong to the purchase it is presented for.
        request.Execute(iapId, sku, Json{{"productId", product.value_or(sku)}, {"purchaseToken", token}},
                        {[&](ValidationResult result, std::string returned) { answer.emplace(result, returned); }});
        // The answer comes over HTTP from a running server, so the wait follows the real clock,
        // for at most 20 seconds. A timeout fails the test and returns Unknown with "no answer".
        EXPECT_TRUE(StepUntilInRealTime([&] { return answer.has_value(); }, 20));
        return answer.value_or(std::pair{ValidationResult::Unknown, std::string("no answer")});
    }

    /// The services' control route.
    nlohmann::json Control(const nlohmann::json& body)
    {
        httplib::Client http("127.0.0.1", services.Port());
        const auto reply = http.Post(
            "/_control", httplib::Headers{{"X-Control-Key", services.ClientValues()["control_key"].get<std::string>()}},
            body.dump(), "application/json");
        // Parsing is told not to throw, so a malformed body gives a discarded value, and no reply
        // at all gives null.
        return reply ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
    }

    // Declared before services, which gets its path in the constructor; members are destroyed in
    // reverse order, so the folder also outlives them.
    Testing::TempFolder folder;
    ::Services::LocalServices services;
    std::shared_ptr<Services::AuthService> auth;
    Testing::FakeStore store;
};

TEST_F(BackendValidationTest, TheBackendsStatusIsTheVerdictWithTheIapIdItReturns)
{
    EXPECT_EQ(Validate("iap-1"), std::pair(ValidationResult::Passed, std::string("iap-1")));
    // Both calls use the default token-1, so the second is a duplicate although its iap id is new.
    // Later calls bring tokens of their own to stay clear of this.
    EXPECT_EQ(Validate("iap-2"), std::pair(ValidationResult::DuplicatedTransaction, std::string("iap-2")));

    // With the id left out of the reply the receipt still passes, and the caller gets an empty id.
    ASSERT_TRUE(services.Switches().Arm("verdict,text=passed,iapid=no"));
    EXPECT_EQ(Validate("iap-3", "diamonds_1", "token-3"), std::pair(ValidationResult::Passed, std::string()));
    // A status word the client doesn't recognize becomes Unknown, not the nearest verdict. The
    // switch affects only this answer, as the next receipt gets the backend's own Failed.
    ASSERT_TRUE(services.Switches().Arm("verdict,text=Duplicated"));
    EXPECT_EQ(Validate("iap-4", "diamonds_1", "token-4").first, ValidationResult::Unknown);
    EXPECT_EQ(Validate("iap-5", "diamonds_1", "token-5", "diamonds_0").first, ValidationResult::Failed)
        << "another product's receipt";
}

TEST_F(BackendValidationTest, FailuresGiveAVerdictAndALogLine)
{
    // A server error says nothing about the receipt, so the verdict is Unknown and not Failed.
    ASSERT_TRUE(services.Switches().Arm("error,status=503,path=/prod/purchase"));
    Testing::ExpectError("google [iap-1] diamonds_1 ApiError 503");
    Testing::AllowError("AuthService: unavailable");
    EXPECT_EQ(Validate("iap-1").first, ValidationResult::Unknown);

    ASSERT_TRUE(services.Switches().Arm("cut,path=/prod/purchase"));
    Testing::AllowError("google [iap-4] diamonds_1");
    Testing::AllowError("JSON deserialization exception");
    EXPECT_EQ(Validate("iap-4", "diamonds_1", "token-4").first, ValidationResult::Unknown) << "a cut answer";

    // Only diamonds_1 was added to PaymentManager. The unknown product gives Unknown, together
    // with the iap id that was passed in.
    Testing::ExpectError("Product \"gold_1\" is not found");
    EXPECT_EQ(Validate("iap-2", "gold_1"), std::pair(ValidationResult::Unknown, std::string("iap-2")));

    // Without a network the verdict is ConnectionError, which callers can tell apart from an
    // unclear answer.
    Device::OverrideReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Validate("iap-3").first, ValidationResult::ConnectionError);

    // Emptying the container removes the auth service, and the request then reports itself
    // unavailable.
    Container::Dispose();
    EXPECT_FALSE(AuthServiceValidationRequest("google").IsAvailable()) << "offline, receipts wait";
}

/// A backend that answers every receipt with one status and iap id, as a server that replays or crosses its answers.
struct ScriptedBackend final : Services::IAuthService
{
    // Transport always succeeds with code 200, so the verdict depends only on the status and the
    // iap id.
    Routine<Services::Auth::Models::PurchaseMakeResponse> MakePurchase(std::string, bool, Json, std::string,
                                                                       std::string) override
    {
        Services::Auth::Models::PurchaseMakeResponse answer;
        answer.RequestResult = Services::RequestResult::Success;
        answer.HttpResponseCode = 200;
        answer.Status = status;
        answer.IapId = iapId;
        co_return answer;
    }

    // The test changes both fields between calls through the pointer it shares with the container.
    std::string status;
    std::string iapId;
};

TEST_F(BackendValidationTest, OnlyAVerdictOnThePurchaseAskedAboutPassesIt)
{
    const auto backend = std::make_shared<ScriptedBackend>();
    // Dispose drops the existing registrations, so the player id has to be registered again beside
    // the new backend.
    Container::Dispose();
    Container::Register<IPlayerIdHolder>(playerId);
    Container::Register<Services::IAuthService>(backend);
    // All four cases ask about iap-1. An empty id in the answer is accepted, but iap-0 turns
    // Passed and Failed alike into Unknown, so an answer for another purchase can neither approve
    // nor reject this one.
    const struct
    {
        const char* answer;
        std::string status;
        std::string iapId;
        ValidationResult verdict;
    } cases[] = {
        {"its own", "Passed", "iap-1", ValidationResult::Passed},
        {"without an iap id", "Passed", "", ValidationResult::Passed},
        {"another purchase's", "Passed", "iap-0", ValidationResult::Unknown},
        {"another purchase's failure", "Failed", "iap-0", ValidationResult::Unknown},
    };
    Testing::AllowError("The answer is about another purchase");
    for (const auto& [answer, status, iapId, verdict] : cases)
    {
        SCOPED_TRACE(answer);
        backend->status = status;
        backend->iapId = iapId;
        // The expected id is the one the backend returned, even where it differs from iap-1.
        EXPECT_EQ(Validate("iap-1"), std::pair(verdict, iapId)) << "the returned id still reaches the analytics";
    }
}

// Hands the payments the same request type that the other tests call directly.
struct BackendRequests final : IValidationRequestProvider
{
    std::shared_ptr<IValidationRequest> Create(const std::string& name) override
    {
        return std::make_shared<AuthServiceValidationRequest>(name);
    }
};

TEST_F(BackendValidationTest, AReceiptOfARunWithoutTheServicesPassesAtTheNextStartWithThem)
{
    std::vector<std::string> verdicts;
    // Lives outside the lambda because each run replaces it and the test looks into it afterwards.
    std::shared_ptr<Platform::Billing::TestStore> testStore;
    // One run of the payments over the test store, on the same folders as the last.
    const auto run = [&](bool online) {
        // The old manager goes first, while the container and store it was set up with are still
        // in place.
        PaymentManager::DestroyObject();
        Container::Dispose();
        Container::Register<IPlayerIdHolder>(playerId);
        Container::Register<IValidationRequestProvider>(std::make_shared<BackendRequests>());
        // An offline run differs only in having no auth service registered; the network itself
        // stays reachable.
        if (online)
        {
            Container::Register<Services::IAuthService>(auth);
        }
        // The folder is the same in both runs, so the second store opens on what the first one
        // left.
        testStore = std::make_shared<Platform::Billing::TestStore>(
            folder / "test-store",
            std::vector<Platform::Billing::TestStoreProduct>{{"diamonds_1", {}, "Diamonds", "", 990000, 0}});
        Platform::Billing::SetClientFactory(testStore->Factory());
        PaymentManager::OnRegisterProductsEvent().AddListener(
            [] { PaymentManager::AddProduct("diamonds_1", InAppProductType::Consumable); });
        PaymentManager::Initialize({[&](const ValidationRequestModel& model, ValidationResult result) {
                                       verdicts.push_back(model.Sku + " " + EnumName(result));
                                   }},
                                   std::make_shared<Testing::TestRepository>(), true);
        PaymentManager::InitStore();
        // A failing ASSERT inside a lambda leaves only the lambda, so the test body would go on.
        ASSERT_TRUE(StepUntil([] { return PaymentManager::StoreInited(); }));
    };

    run(false);
    // The setting is stored outside the store object, so it is deleted again once the purchase is
    // through.
    Settings::SetString(Platform::Billing::TestStore::AnswerSetting, "Buy");
    PaymentManager::Purchase(
        std::make_shared<Testing::TestTransaction>("iap-1", "diamonds_1", 0, TransactionState::Created));
    const auto queue = dataFolder / PaymentValidationManager::Filename;
    // The file appears when the receipt has been put aside, which is the sign that the purchase
    // got as far as it can without the backend.
    ASSERT_TRUE(StepUntil([&] { return Platform::Files::IsFile(queue); }));
    Settings::DeleteKey(Platform::Billing::TestStore::AnswerSetting);
    EXPECT_TRUE(testStore->Purchases().empty()) << "consumed";
    // With no auth service there is nothing to run the saved receipt against, so the call returns
    // false and no verdict is reported.
    EXPECT_FALSE(PaymentManager::ExecuteDelayedValidation());
    EXPECT_TRUE(verdicts.empty());

    // A new manager starts on the same data folder, so the receipt it validates can only come from
    // the saved queue.
    run(true);
    EXPECT_TRUE(PaymentManager::ExecuteDelayedValidation());
    // The backend is a real server here as well, so this wait follows the real clock, unlike the
    // ones on the test store.
    ASSERT_TRUE(StepUntilInRealTime([&] { return !verdicts.empty(); }, 20));
    EXPECT_EQ(verdicts, std::vector<std::string>{"diamonds_1 Passed"});
    // The queue file goes away once its only receipt has a verdict.
    EXPECT_FALSE(Platform::Files::IsFile(queue));
    // The services' own records confirm it from the other side: exactly one purchase, under the
    // iap id given in the first run.
    const nlohmann::json records = Control({{"purchases", true}});
    ASSERT_EQ(records["purchases"].size(), 1u);
    EXPECT_EQ(records["purchases"][0]["iap_id"], "iap-1");
}

} // namespace
} // namespace OrvelEngine::PaymentSystem::Validation
