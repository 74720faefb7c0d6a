/*
 * Checks the order, error reports and thread safety of events. Letters serve as listeners that
 * append themselves to a string, so the text from one invocation shows who was called and in which
 * order. The thread-safe event is tested by adding up what its listener receives while another
 * listener comes and goes.
 */
#include "engine/core/events.h"

#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace OrvelEngine
{
namespace
{

struct Letter : virtual Object
{
    explicit Letter(char letter) : letter(letter) {}

    void Write(std::string& text) { text += letter; }
    // The error messages name a listener by this text, as in "listener A".
    std::string ToString() const override { return {letter}; }

    char letter;
};

class EventsTest : public testing::Test
{
protected:
    void Add(Letter& letter) { event.AddListener(&letter, &Letter::Write); }
    void Remove(Letter& letter, bool skipCheck = false) { event.RemoveListener(&letter, &Letter::Write, skipCheck); }

    std::string Calls()
    {
        std::string text;
        event.Invoke(text);
        return text;
    }

    OrvelEvent<std::string&> event;
    Letter a{'A'}, b{'B'}, c{'C'}, d{'D'};
};

TEST_F(EventsTest, ReportsDuplicateAndMissingListeners)
{
    Testing::ExpectError("OrvelEvent`1: Can't add listener A ");
    Testing::ExpectError("OrvelEvent`1: Can't remove listener B ");
    // The second add of A and the removal of B are reported and change nothing. Removing C is
    // silent because it skips the check.
    Add(a);
    Add(a);
    Remove(b);
    Remove(c, true);
    EXPECT_EQ(Calls(), "A");

    // A derived event reports under its own class name instead of the generic one.
    struct TapEvent : OrvelEvent<int>
    {
    } tap;
    Testing::ExpectError("TapEvent: Can't add listener");
    tap.AddListener(nullptr);
}

TEST_F(EventsTest, NewListenerTakesTheFreedPlaceAndChangesWaitForTheNextInvocation)
{
    Add(a);
    // Kept in a variable because the same callback is needed again to remove it.
    const Callback<void(std::string&)> swap = [&](std::string&) {
        Remove(b);
        Add(d);
    };
    event.AddListener(swap);
    Add(b);
    Add(c);
    // The list was A, swap, B, C. This invocation still reaches B, although swap has removed it by
    // then. D takes B's place, so without swap the next one gives ADC.
    EXPECT_EQ(Calls(), "ABC");

    event.RemoveListener(swap);
    EXPECT_EQ(Calls(), "ADC");
}

TEST(ThreadSafeEventTest, EveryInvocationReachesTheListenersWhileOthersComeAndGo)
{
    constexpr int Threads = 4;
    constexpr int Rounds = 500;
    OrvelEventThreadSafe<int> event;
    std::atomic<int> sum = 0;
    event.AddListener([&sum](int value) { sum += value; });
    {
        // The threads join at the end of the block, so the sum is complete when it is checked: 4 *
        // 500 = 2000.
        std::vector<std::jthread> threads;
        for (int i = 0; i < Threads; ++i)
        {
            threads.emplace_back([&event] {
                for (int round = 0; round < Rounds; ++round)
                {
                    event.Invoke(1);
                }
            });
        }
        // Adds nothing to the sum, so its comings and goings cannot hide a lost call.
        const Callback<void(int)> visitor = [](int) {};
        for (int round = 0; round < Rounds; ++round)
        {
            event.AddListener(visitor);
            event.RemoveListener(visitor);
        }
    }
    EXPECT_EQ(sum, Threads * Rounds);
}

} // namespace
} // namespace OrvelEngine
