/*
 * Checks the queue of receipts waiting for validation: when entries are sent, when they leave the
 * file, and what survives a restart. A PaymentValidationManager gets its request from the provider
 * in the container, which is a HeldRequest here, so a test decides when and how each request is
 * answered. A verdict passes from Answer through the manager to the callback given to
 * PaymentManager::Initialize, which adds it to verdicts. The provider has to be registered before
 * the manager is made. Dropping the manager and making another on the same file stands for a
 * restart.
 */
#include "engine/core/container.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/store/payment_manager.h"
#include "engine/store/validation/payment_validation_manager.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <functional>

namespace OrvelEngine::PaymentSystem::Validation
{
namespace
{

using testing::ElementsAre;

/// Holds each request until the test answers it.
class HeldRequest final : public IValidationRequest, public IValidationRequestProvider
{
public:
    void Execute(std::string iapId, std::string, Json, ValidationCallback callback) override
    {
        asked.push_back(iapId);
        // There is room for one callback, which is enough because the manager sends one request at
        // a time; a second request before the answer would replace the first.
        pending = std::move(callback);
    }
    std::shared_ptr<IValidationRequest> Create(const std::string& name) override
    {
        names.push_back(name);
        // The object is provider and request in one, so it hands out itself. That needs a
        // shared_ptr owner, and the cast leads from the base that shared_from_this returns to the
        // request interface.
        return std::dynamic_pointer_cast<IValidationRequest>(shared_from_this());
    }
    void Answer(ValidationResult result, std::string iapId)
    {
        // The callback is taken out before it is called, because the manager may send the next
        // entry from inside it and so fill pending again. Clearing pending after the call would
        // lose that new callback.
        auto callback = std::move(pending);
        pending = {};
        callback(result, std::move(iapId));
    }

    std::vector<std::string> names;
    std::vector<std::string> asked;
    ValidationCallback pending;
};

class RecordingAnalytics final : public Analytics::IAnalyticsManager
{
public:
    void Register(std::shared_ptr<Analytics::IAnalyticsProvider>) override {}
    void Send(const Analytics::BaseAnalyticsEvent& event) override
    {
        const auto& attributes = event.Attributes();
        // A missing attribute becomes "-", so an answer without an id is recorded as
        // "validation_completed - ConnectionError".
        const auto value = [&](const char* key) {
            const auto found = attributes.find(std::string(key));
            return found == attributes.end() ? std::string("-") : std::string(found->second);
        };
        events.push_back(value("entity_name") + " " + value("entity_id") + " " + value("entity_source"));
    }
    void SetLogLevel(Analytics::LogLevel) override {}
    void Dispose() override {}

    std::vector<std::string> events;
};

class ValidationTest : public Testing::PlatformTest
{
protected:
    ValidationTest()
    {
        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The callback captures the fixture, so the destructor destroys the manager in its body,
        // while the fields are still alive.
        PaymentManager::Initialize({[this](const ValidationRequestModel& model, ValidationResult result) {
                                       verdicts.push_back(model.IapId + " " + EnumName(result));
                                       if (onVerdict)
                                       {
                                           // Runs after the verdict is stored but before control
                                           // returns to the validation manager, so a test can look
                                           // at the file at that moment.
                                           onVerdict();
                                       }
                                   }},
                                   true, [](PaymentManager&) { return nullptr; });
    }
    ~ValidationTest() override
    {
        PaymentManager::DestroyObject();
        // Drops the registered provider, so that a test which needs none does not find one from an
        // earlier test.
        Container::Dispose();
        Device::OverrideReachability(std::nullopt);
    }

    std::unique_ptr<PaymentValidationManager> Make()
    {
        // The manager is given the fixture's analytics and the PaymentManager by pointer and
        // reference, so it must not outlive them; the tests keep it in a local variable.
        return std::make_unique<PaymentValidationManager>("google", &analytics, *PaymentManager::Instance());
    }

    static ValidationRequestModel Model(std::string iapId)
    {
        // Model("a") has the product id GPA.a. The two empty values at the end show up in the file
        // as null.
        return {iapId, "gems", "GPA." + iapId, Json{{"purchaseToken", "tok"}}, std::nullopt, std::nullopt};
    }

    std::string FilePath() const { return (dataFolder / PaymentValidationManager::Filename).string(); }

    std::shared_ptr<HeldRequest> request = std::make_shared<HeldRequest>();
    RecordingAnalytics analytics;
    std::vector<std::string> verdicts;
    /// Runs as each verdict is recorded.
    std::function<void()> onVerdict;
};

TEST_F(ValidationTest, QueuedEntriesWaitForTheNetworkAndGoOneAfterAnother)
{
    Container::Register<IValidationRequestProvider>(request);
    auto manager = Make();
    // The request is already created while the manager is being made, under the name passed to it.
    EXPECT_THAT(request->names, ElementsAre("google"));
    Device::OverrideReachability(NetworkReachability::NotReachable);
    manager->Add(Model("a"));
    manager->Add(Model("b"));
    // Without a network, Add writes to the file but sends nothing.
    EXPECT_TRUE(request->asked.empty());
    const auto file = ParseJson(*Platform::Files::ReadText(FilePath()));
    ASSERT_EQ(file->size(), 2u);
    // Compared as text, so the order of the keys and the explicit nulls are checked too.
    EXPECT_EQ(DumpJson((*file)[0]), R"({"iapId":"a","sku":"gems","pid":"GPA.a","rcdict":{"purchaseToken":"tok"},)"
                                    R"("rcb64":null,"attribution":null})");

    // The next run finds both, and sends them when it is asked to.
    manager.reset();
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    manager = Make();
    EXPECT_TRUE(manager->TryStartValidation());
    EXPECT_FALSE(manager->TryStartValidation()) << "one at a time";
    // This one answer removes a and sends b before it returns, which is why b can be answered next
    // without another start.
    request->Answer(ValidationResult::Passed, "a");
    EXPECT_THAT(request->asked, ElementsAre("a", "b"));
    request->Answer(ValidationResult::ConnectionError, "");
    // The second answer carries no id, yet the verdict is filed under b: it goes by the queued
    // entry, while analytics reports the id from the answer. A connection error is a verdict too,
    // so b is not kept for another try.
    EXPECT_THAT(verdicts, ElementsAre("a Passed", "b ConnectionError"));
    EXPECT_FALSE(Platform::Files::IsFile(FilePath())) << "every verdict removes its entry";
    EXPECT_THAT(analytics.events, ElementsAre("validation_start a GPA.a", "validation_completed a Passed",
                                              "validation_start b GPA.b", "validation_completed - ConnectionError"));
}

TEST_F(ValidationTest, AVerdictRemovesOnlyTheFirstEntryOfItsIapId)
{
    Container::Register<IValidationRequestProvider>(request);
    auto manager = Make();
    Device::OverrideReachability(NetworkReachability::NotReachable);
    manager->Add(Model("a"));
    manager->Add(Model("a"));
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    manager->TryStartValidation();
    // Ids need not be unique in the queue. One answer settles one entry, and the other stays until
    // its own verdict.
    request->Answer(ValidationResult::Passed, "a");
    ASSERT_TRUE(manager->Requests());
    EXPECT_EQ(manager->Requests()->size(), 1u);
}

TEST_F(ValidationTest, AVerdictStaysQueuedUntilRecordedAndIsRecordedAtTheNextStartWithoutAskingAgain)
{
    Container::Register<IValidationRequestProvider>(request);
    auto manager = Make();
    // The network is up, so Add sends the entry at once and the answer below has a callback to
    // call.
    manager->Add(Model("a"));
    // The game ends while the verdict is being recorded: the file as it was then is what the next start finds.
    std::string atTheRecord;
    onVerdict = [&] { atTheRecord = *Platform::Files::ReadText(FilePath()); };
    request->Answer(ValidationResult::Passed, "a");
    EXPECT_THAT(verdicts, ElementsAre("a Passed"));
    EXPECT_FALSE(Platform::Files::IsFile(FilePath()));
    ASSERT_THAT(atTheRecord, testing::HasSubstr(R"("iapId":"a")"));
    // The verdict is saved with the entry before it is passed on, and the entry is removed only
    // afterwards. An end in between loses nothing.
    EXPECT_THAT(atTheRecord, testing::HasSubstr(R"("verdict":1)"));

    manager.reset();
    // The function would otherwise overwrite atTheRecord when the verdict is recorded again.
    onVerdict = {};
    // The file has to be back before Make, which loads the queue.
    ASSERT_TRUE(Platform::Files::WriteAtomically(FilePath(), atTheRecord));
    manager = Make();
    manager->TryStartValidation();
    // The verdict reaches the callback twice, so whoever records it must cope with a repeat.
    EXPECT_THAT(verdicts, ElementsAre("a Passed", "a Passed"));
    EXPECT_THAT(request->asked, ElementsAre("a")) << "the receipt is sent once";
    EXPECT_FALSE(Platform::Files::IsFile(FilePath()));
}

TEST_F(ValidationTest, WithoutAProviderValidationIsBlockedForTheRunAndTheFileKept)
{
    Testing::ExpectError("Validation check is enabled but there is no way to execute the validation request");
    // No provider is registered, and the error is logged as the manager is made, not for each
    // entry.
    auto manager = Make();
    manager->Add(Model("a"));
    manager->Add(Model("b"));
    // The manager stays busy for the rest of the run, so both entries wait in the file without a
    // verdict.
    EXPECT_TRUE(manager->Busy());
    EXPECT_TRUE(verdicts.empty());
    EXPECT_EQ(ParseJson(*Platform::Files::ReadText(FilePath()))->size(), 2u);
    EXPECT_EQ(Testing::LogCount("there is no way to execute"), 1);
}

TEST_F(ValidationTest, AQueueThatCantBeReadShowsNothingOfItsReceiptsInTheLog)
{
    // The text breaks off inside the token, where a parse message that quotes its input would give
    // the token away.
    ASSERT_TRUE(Platform::Files::Write(
        FilePath(), R"([{"iapId":"a","sku":"gems","pid":"GPA.a","rcdict":{"purchaseToken":"proof-of-purchase-9f2c)"));
    Testing::ExpectError("Validation check is enabled but there is no way to execute the validation request");
    Testing::ExpectError("Load. Can't parse");
    auto manager = Make();
    // After a failed load there is no queue at all, which differs from an empty one.
    EXPECT_FALSE(manager->Requests());
    EXPECT_EQ(Testing::LogCount("proof-of-purchase"), 0);
}

TEST(ValidationResultTest, StatusTextsNameAVerdictInAnyCaseOrByNumber)
{
    struct Case
    {
        std::string_view status;
        ValidationResult result;
    };
    // Names match whole and without regard to case: "Duplicated" is only the start of a name and
    // "Passed " has a space too many, so both give Unknown. "6" is read as a number, while "99"
    // names no verdict.
    for (const Case& test : {Case{"Passed", ValidationResult::Passed}, Case{"passed", ValidationResult::Passed},
                             Case{"DUPLICATEDTRANSACTION", ValidationResult::DuplicatedTransaction},
                             Case{"6", ValidationResult::DuplicatedTransaction},
                             Case{"Duplicated", ValidationResult::Unknown}, Case{"", ValidationResult::Unknown},
                             Case{"99", ValidationResult::Unknown}, Case{"Passed ", ValidationResult::Unknown}})
    {
        EXPECT_EQ(ParseValidationResult(test.status), test.result) << test.status;
    }
}

} // namespace
} // namespace OrvelEngine::PaymentSystem::Validation
