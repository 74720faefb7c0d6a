/*
 * Gives each test a fresh error watch through a GoogleTest listener, and turns the problems it
 * holds at the end into failures.
 */
#include "tests/support/log_watch.h"

#include "platform/objects/frame.h"
#include "platform/os/error_watch.h"

#include <gtest/gtest.h>

#include <optional>

namespace Testing
{
namespace
{

std::optional<Platform::ErrorWatch> watch;

class Watcher : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { watch.emplace(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // Reset comes before the problems are read, so errors logged during it still count.
        Platform::Frame::Reset();
        for (const std::string& problem : watch->Problems())
        {
            ADD_FAILURE() << problem;
        }
        watch.reset();
    }
};

} // namespace

void ExpectError(std::string pattern)
{
    // Outside a running test there is no watch, and value() throws.
    watch.value().Expect(std::move(pattern));
}

void AllowError(std::string pattern)
{
    watch.value().Allow(std::move(pattern));
}

int LogCount(std::string_view pattern)
{
    return watch.value().Count(pattern);
}

std::vector<std::string> LogLines(std::string_view pattern)
{
    return watch.value().Matching(pattern);
}

void WatchEveryTest()
{
    // GoogleTest takes ownership of the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new Watcher());
}

} // namespace Testing
