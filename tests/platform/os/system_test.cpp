/*
 * Exercises the process-wide services of the platform layer on the running system: console
 * listeners and stacks, network reachability, random numbers, alerts, opening of addresses, and
 * the heap counter that allocation tests lean on. They are reached through static calls, so state
 * outlives a test: the console tests remove their listeners, and the reachability test switches
 * loopback counting off again. Where the right answer depends on the machine, it comes from a
 * second source such as dladdr, /proc or getifaddrs instead of a constant.
 */
#include "platform/core/console.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/desktop.h"
#include "platform/os/device.h"
#include "platform/os/random.h"
#include "tests/support/heap_count.h"
#include "tests/support/log_watch.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace Platform
{
namespace
{

TEST(Console, GivesStacksOnlyWithErrorsAndDoesNotFeedAListenerItsOwnLines)
{
    std::vector<std::pair<std::string, bool>> heard;
    // The listener logs from inside itself. Were that line fed back, "echo" would show up in the
    // list, or the calls would never end.
    const Console::ListenerId id = Console::AddListener([&](const LogEntry& entry) {
        heard.emplace_back(entry.message, !entry.stack.empty());
        Console::Log("echo");
    });
    Testing::ExpectError("boom");
    Console::Warning("careful");
    Console::Exception(std::runtime_error("boom"));
    // The listener holds a reference to the local list, so it has to go before the test returns.
    // The line logged next proves that it did.
    Console::RemoveListener(id);
    Console::Log("unheard");

    using testing::Pair;
    // An exception's message carries its type in front, and it alone of the two lines heard has a
    // stack.
    EXPECT_THAT(heard, testing::ElementsAre(Pair("careful", false), Pair("std::runtime_error: boom", true)));
}

/// Where a line of a stack points into this program: its offset, read from "module+0x..." or found by the name.
std::ptrdiff_t OffsetOf(const void* code)
{
    // dladdr returns zero when no loaded module holds the address, and that becomes -1. Otherwise
    // the offset is counted from the module's load base, which makes it comparable with a stack
    // line wherever the module was loaded.
    Dl_info info{};
    return dladdr(code, &info) != 0 ? static_cast<const char*>(code) - static_cast<const char*>(info.dli_fbase) : -1;
}

// Accepts both forms of a stack line. For "prog+0x1a2b" the number read is 0x1a2b, and it must lie
// within the 4096 bytes after the function's start; a line without an offset must contain the name
// instead.
bool LinePointsInto(std::string_view line, const void* function, std::string_view name)
{
    if (const std::size_t plus = line.rfind("+0x"); plus != std::string_view::npos)
    {
        const std::ptrdiff_t offset = std::stoll(std::string(line.substr(plus + 3)), nullptr, 16);
        const std::ptrdiff_t start = OffsetOf(function);
        // The start itself is excluded, because a return address lies behind the call and so past
        // the function's first byte.
        return offset > start && offset < start + 4096;
    }
    return line.find(name) != std::string_view::npos;
}

[[gnu::noinline]] std::string StackOfInner()
{
    // Work after the call keeps it from being a jump, so that this frame stays on the stack.
    return Console::CurrentStack() + "end";
}

[[gnu::noinline]] std::string StackOfOuter()
{
    // The added newline keeps this frame on the stack in the same way. It also closes the last
    // line, which the splitting loop in the test would drop, since it takes text only up to a
    // newline.
    return StackOfInner() + "\n";
}

TEST(Console, AStackBeginsAtItsCallerOnEveryThread)
{
    const auto check = [] {
        const std::string stack = StackOfOuter();
        std::vector<std::string> lines;
        for (std::size_t at = 0, end = 0; (end = stack.find('\n', at)) != std::string::npos; at = end + 1)
        {
            lines.push_back(stack.substr(at, end - at));
        }
        // A fatal assertion leaves just this lambda, which is enough to keep the two indexed reads
        // below from running on a short list.
        ASSERT_GE(lines.size(), 4U) << stack;
        EXPECT_TRUE(LinePointsInto(lines[0], reinterpret_cast<const void*>(&StackOfInner), "StackOfInner")) << stack;
        EXPECT_TRUE(LinePointsInto(lines[1], reinterpret_cast<const void*>(&StackOfOuter), "StackOfOuter")) << stack;
    };
    check();
    // The same check on a fresh thread, whose stack has other frames beneath the caller, shows
    // that the number of skipped frames does not depend on the main thread.
    std::thread(check).join();
}

/// Whether a thread of this process is asleep, as one that waits for a lock is.
bool Asleep(pid_t thread)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The thread's name stands in parentheses and may hold spaces or parentheses itself, so the
    // last one is sought. In "12 (a) b) S 1" the state letter is two characters after it. If the
    // thread is gone the line is empty and the answer is false.
    const std::size_t name = line.rfind(')');
    return name != std::string::npos && name + 2 < line.size() && line[name + 2] == 'S';
}

TEST(Console, ARemovedListenerIsNoLongerRunningOnAnyThread)
{
    // These flags are declared before the threads that use them, so the jthreads are joined before
    // the flags are destroyed.
    std::atomic<bool> entered = false;
    std::atomic<bool> released = false;
    std::atomic<bool> left = false;
    const Console::ListenerId id = Console::AddListener([&](const LogEntry&) {
        entered = true;
        entered.notify_all();
        // Blocks the logging thread inside the listener, so the removal surely meets a listener
        // that is still running.
        released.wait(false);
        left = true;
    });
    const std::jthread logger([] { Console::Log("from a worker"); });
    entered.wait(false);

    // The listener holds on until the removal, on a third thread, has either returned or gone to sleep waiting.
    std::atomic<pid_t> removing = 0;
    std::atomic<bool> removed = false;
    bool leftFirst = false;
    std::jthread remover([&] {
        // The thread publishes its id before it starts the removal, because the main thread needs
        // the id to look up its state.
        removing = gettid();
        Console::RemoveListener(id);
        // Read straight after the removal returns. If RemoveListener did not wait, the listener
        // would still be held and this would be false. The plain bool is read by the main thread
        // after join, which orders the two accesses.
        leftFirst = left;
        removed = true;
    });
    // Ends in both outcomes: a removal that returned too early sets the flag, and one that waits
    // properly is seen asleep. Releasing the listener before this point could let a removal that
    // does not wait pass by luck.
    while (!removed && (removing == 0 || !Asleep(removing)))
    {
        std::this_thread::yield();
    }
    released = true;
    released.notify_all();
    remover.join();
    EXPECT_TRUE(leftFirst) << "the removal returned while the listener ran";
}

TEST(Device, TellsReachabilityAsTheInterfaceListDoesWithoutTakingFromTheHeap)
{
    // What the C library's own list of interfaces says.
    const auto listed = [](bool loopbackCounts) {
        ifaddrs* interfaces = nullptr;
        EXPECT_EQ(getifaddrs(&interfaces), 0);
        bool reachable = false;
        for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next)
        {
            // An interface may have no address at all, so the pointer is tested before its family
            // is read.
            const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
            const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
            // An interface counts when it is running and has an IPv4 or IPv6 address; loopback
            // counts on request alone.
            reachable = reachable || ((entry->ifa_flags & IFF_RUNNING) != 0 && (!loopback || loopbackCounts) &&
                                      (family == AF_INET || family == AF_INET6));
        }
        freeifaddrs(interfaces);
        return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    };
    for (const bool loopbackCounts : {false, true})
    {
        Device::CountLoopback(loopbackCounts);
        EXPECT_EQ(Device::Reachability(), listed(loopbackCounts)) << loopbackCounts;
        // Reachability has already been called once with this setting, so the count covers a
        // repeated call and not any first-time set-up.
        const std::int64_t before = Testing::HeapAllocations();
        Device::Reachability();
        EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    }
    // The loopback link is always up.
    EXPECT_EQ(Device::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Device::CountLoopback(false);
}

TEST(Random, RepeatsForASeedAndStaysInRange)
{
    Random::Seed(7);
    const uint64_t first = Random::Next();
    const std::string guid = Random::NewGuid();
    Random::Seed(7);
    EXPECT_EQ(Random::Next(), first);
    // The seed is the same and one number was drawn before each id, yet the ids differ: ids must
    // not repeat when a game reseeds its random numbers.
    EXPECT_NE(Random::NewGuid(), guid);
    EXPECT_THAT(guid, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));

    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw)
    {
        // The upper bound is left out, so this gives -1 to 2, while the empty range from 9 to 9
        // gives 9.
        seen.insert(Random::Range(-1, 3));
        seen.insert(Random::Range(9, 9));
        // The width of this range does not fit an int. The result is dropped; the call just has to
        // cope with the bounds.
        Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2, 9));
}

TEST(Alerts, WaitInOrderForAnAnswerWithoutADisplay)
{
    std::vector<AlertAnswer> answers;
    const auto record = [&answers](AlertAnswer answer) { answers.push_back(answer); };
    Alerts::Show({"Quit?", "Really", "Yes", "No"}, record);
    Alerts::Show({"Full", "No room", "OK"}, record);
    Alerts::Show({"Late", "Never answered", "OK"}, record);
    Frame::Step(0.1F);
    EXPECT_EQ(Alerts::Pending()->title, "Quit?");
    // The second alert is logged although the first one is still the pending one.
    EXPECT_EQ(Testing::LogCount("No room"), 1);

    Alerts::Answer(AlertAnswer::Negative);
    // This answers the alert with the single button, and its callback hears Positive instead of
    // Dismissed.
    Alerts::Answer(AlertAnswer::Dismissed);
    Frame::Reset();
    // The reset has dropped the third alert, so there is nothing to answer and its callback does
    // not run.
    EXPECT_FALSE(Alerts::Answer(AlertAnswer::Positive));
    EXPECT_THAT(answers, testing::ElementsAre(AlertAnswer::Negative, AlertAnswer::Positive));
}

TEST(Desktop, OpensOnlyWebAndMailAddresses)
{
    EXPECT_TRUE(Desktop::OpenUrl("https://example.org/help?player=secret"));
    // The address is opened whole, but its query must not reach the log.
    EXPECT_EQ(Testing::LogCount("secret"), 0);
    for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh", "https://a\nb"})
    {
        EXPECT_FALSE(Desktop::OpenUrl(url)) << url;
    }
    // The refused addresses, among them one with a line break after a valid scheme, leave the last
    // opened one as it was.
    EXPECT_EQ(Desktop::LastOpenedUrl(), "https://example.org/help?player=secret");
}

// What the benchmarks count as a frame's heap blocks: an aligned block, as the GL driver takes, is one as well.
TEST(HeapCount, CountsEveryWayOfTakingABlock)
{
    // Its alignment exceeds what plain new guarantees on common platforms, which sends it through
    // the aligned form of operator new.
    struct alignas(64) Wide
    {
        char bytes[64];
    };
    const std::pair<const char*, std::function<void*()>> ways[] = {
        {"malloc", [] { return std::malloc(24); }},
        {"calloc", [] { return std::calloc(3, 8); }},
        {"realloc", [] { return std::realloc(nullptr, 24); }},
        {"aligned_alloc", [] { return std::aligned_alloc(64, 128); }},
        {"memalign", [] { return memalign(64, 128); }},
        {"posix_memalign",
         [] {
             void* block = nullptr;
             return posix_memalign(&block, 64, 128) == 0 ? block : nullptr;
         }},
    };
    for (const auto& [name, take] : ways)
    {
        const std::int64_t before = Testing::HeapAllocations();
        // The volatile pointer keeps the compiler from dropping an allocation whose block is
        // merely freed again.
        void* volatile block = take();
        EXPECT_EQ(Testing::HeapAllocations() - before, 1) << name;
        EXPECT_NE(block, nullptr) << name;
        std::free(block);
    }
    const std::int64_t before = Testing::HeapAllocations();
    Wide* volatile wide = new Wide;
    EXPECT_EQ(Testing::HeapAllocations() - before, 1) << "an over-aligned new";
    delete wide;
#if !defined(__has_feature) || !__has_feature(address_sanitizer)
    // The address sanitizer ends the process at such a request rather than refusing it.
    void* block = nullptr;
    // An alignment of 3 is no power of two. posix_memalign returns its error code instead of
    // setting errno.
    EXPECT_EQ(posix_memalign(&block, 3, 8), EINVAL);
#endif
}

} // namespace
} // namespace Platform
