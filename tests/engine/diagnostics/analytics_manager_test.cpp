/*
 * Checks how analytics events are built, copied and logged, and how the managers pass them on to
 * providers. Provider appends what happens to it to one string of the fixture, so a single
 * comparison covers delivery, order and disposal. Tests that register no provider read the payload
 * back from the log instead. The manager lives in each test body, so it is gone before the string
 * its providers write to.
 */
#include "engine/diagnostics/analytics/analytics_manager.h"

#include "engine/diagnostics/analytics/analytics_manager_threaded.h"
#include "engine/store/in_app_product.h"
#include "platform/time/clock.h"
#include "tests/support/heap_count.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::Analytics
{
namespace
{

// Each Tag makes a distinct type, so registering the same letter twice offers two providers of one
// type.
template <char Tag>
struct Provider final : IAnalyticsProvider, IDisposable
{
    explicit Provider(std::string& calls) : calls(calls) {}

    void Send(const BaseAnalyticsEvent& event) override
    {
        const std::string& name = dynamic_cast<const AnalyticsEvent&>(event).Name();
        if (Tag == '!')
        {
            // Thrown before anything is appended, so a failing provider leaves no trace in calls
            // except its disposal.
            throw std::runtime_error("offline");
        }
        if (name == "slow")
        {
            // 0.2 s on the test clock is twice the 100 ms that the dispatcher's message names,
            // with no real waiting.
            Clock::Advance(0.2);
        }
        calls += Format("{0}:{1} ", Tag, name);
    }

    void Dispose() override { calls += Format("~{0} ", Tag); }

    std::string& calls;
};

class AnalyticsManagerTest : public Testing::PlatformTest
{
protected:
    template <char... Tags>
    void RegisterWith(IAnalyticsManager& target)
    {
        (target.Register(std::make_shared<Provider<Tags>>(calls)), ...);
    }

    std::string calls;
};

TEST(AnalyticsEvent, AnEventMadeAndCopiedAgainTakesNothingFromTheHeap)
{
    const std::string source(40, 's');
    const auto make = [&source] {
        AnalyticsEvent event("currency_add");
        event.AddAttribute("currency_source_of_the_event", source).AddMetric("diamonds_balance", 3);
        return event.Clone();
    };
    // Two warm-up rounds come first, so that only a repeated make is measured, not the first use
    // of any storage it keeps.
    make();
    make();
    const std::int64_t before = Testing::HeapAllocations();
    const std::shared_ptr<BaseAnalyticsEvent> copy = make();
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(std::string_view(copy->Attributes().at("CURRENCY_SOURCE_OF_THE_EVENT")), source);
    EXPECT_EQ(copy->Metrics().at("diamonds_balance"), 3);
}

TEST_F(AnalyticsManagerTest, DeliversLastRegisteredFirstPastAFailingProvider)
{
    AnalyticsManager manager;
    Testing::ExpectError("is already registered!");
    Testing::ExpectError("provider exception offline");
    // The second 'a' is refused as a duplicate. Sending goes b, !, a and disposal goes a, !, b,
    // and the second Dispose adds nothing.
    RegisterWith<'a', '!', 'b', 'a'>(manager);
    manager.Send(AnalyticsEvent("merge"));
    manager.Dispose();
    manager.Dispose();
    EXPECT_EQ(calls, "b:merge a:merge ~a ~! ~b ");
}

TEST_F(AnalyticsManagerTest, KeysAreUniquePerKindAndLoggedInOrder)
{
    AnalyticsEvent event("level_up");
    event.AddAttribute("Zone", "farm").AddAttribute("Level", "two").AddMetric("level", 2.5);
    // Attribute keys ignore case, so "level" collides with "Level", while the metric "level" is of
    // another kind and is accepted.
    EXPECT_THROW(event.AddAttribute("level", "three"), std::invalid_argument);

    AnalyticsManager manager;
    manager.SetLogLevel(LogLevel::EventNameWithPayload);
    manager.Send(event);
    EXPECT_EQ(Testing::LogCount("AnalyticsManager: AnalyticsEvent \"level_up\"\nZone = farm\nLevel = two\nlevel = 2.5"),
              1);
}

TEST_F(AnalyticsManagerTest, APurchasesPayloadInTheLogShowsNoReceipt)
{
    PurchaseAnalyticsEvent purchase(std::make_shared<PaymentSystem::ConsumableProduct>(
        "gold_pack", "Gold", "", "$0.99", PaymentSystem::InAppProductType::Consumable, "USD", 0.99f));
    purchase.AddAttribute("PaymentId", "GPA.1")
        .AddAttribute("ReceiptDict", R"({"purchaseToken": "token-5e1f"})")
        .AddAttribute("receiptbase64", "cmVjZWlwdC05YzQy")
        .AddMetric("Price", 0.99);
    AnalyticsManager manager;
    manager.SetLogLevel(LogLevel::EventNameWithPayload);
    manager.Send(purchase);
    // Both receipt values are masked whatever the case of their keys. The keys stay, so the log
    // still shows that they were sent.
    EXPECT_EQ(Testing::LogCount("AnalyticsManager: PurchaseAnalyticsEvent\nPaymentId = GPA.1\nReceiptDict = ***\n"
                                "receiptbase64 = ***\nPrice = 0.99"),
              1);
}

TEST_F(AnalyticsManagerTest, EventsOfOtherThreadsArriveInFramesOfLimitedLength)
{
    auto manager = std::make_unique<AnalyticsManager>();
    RegisterWith<'a'>(*manager);
    std::thread([&manager] {
        for (const char* name : {"slow", "slow", "orphan"})
        {
            manager->Send(AnalyticsEvent(name));
        }
    }).join();
    EXPECT_EQ(calls, "");

    // The first "slow" uses up the frame, so the second waits for the next one and "orphan" for a
    // third.
    StepFrames();
    EXPECT_EQ(calls, "a:slow ");
    StepFrames();
    EXPECT_EQ(Testing::LogCount("MainThreadDispatcher: Action time exceed 100ms!"), 2);
    // Destroying the manager while "orphan" is queued must drop that event, not deliver it through
    // a dead manager.
    manager.reset();
    StepFrames();
    EXPECT_EQ(calls, "a:slow a:slow ");
}

TEST_F(AnalyticsManagerTest, ThreadedManagerDeliversEverythingBeforeDisposingProviders)
{
    AnalyticsManagerThreaded manager;
    RegisterWith<'a'>(manager);
    std::string expected;
    for (int i = 0; i < 100; ++i)
    {
        manager.Send(AnalyticsEvent(std::to_string(i)));
        expected += Format("a:{0} ", i);
    }
    manager.Dispose();
    manager.Dispose();
    // All 100 events must come in order and ahead of the single disposal mark.
    EXPECT_EQ(calls, expected + "~a ");
}

} // namespace
} // namespace OrvelEngine::Analytics
