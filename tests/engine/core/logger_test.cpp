/*
 * Checks how loggers build their lines and how the pool of string builders behaves past its limit.
 */
#include "engine/core/logger.h"

#include "engine/core/collections/string_builder_pool.h"
#include "tests/support/log_watch.h"

#include <gtest/gtest.h>

namespace OrvelEngine
{
namespace
{

TEST(LoggerTest, PrefixesLinesWithTheClassName)
{
    const ConsoleLogger logger("Shop");
    Testing::ExpectError("Shop: 3 of 05");
    Testing::ExpectError("Shop: std.runtime_error: sold out");
    // The D2 format pads 5 to "05".
    logger.ErrorFormat("{0} of {1:D2}", 3, 5);
    logger.Error(std::runtime_error("sold out"));

    // Warning takes its text as it is, so braces are not read as placeholders.
    ConsoleLogger(typeid(EmptyLogger)).Warning("{braces} stay");
    EXPECT_EQ(Testing::LogCount("EmptyLogger: {braces} stay"), 1);

    // There is no argument for {5}, yet the empty logger neither fails nor logs.
    EmptyLogger().ErrorFormat("dropped {5}", 1);
    EXPECT_EQ(Testing::LogCount("dropped"), 0);
}

TEST(StringBuilderPoolTest, WarnsWhenEmptyAndKeepsTheExtraBuilder)
{
    std::vector<std::string> taken;
    // Takes builders without returning them until the warning shows that more than ten are out.
    while (Testing::LogCount("Busy StringBuilders count exceed maximum of 10!") == 0)
    {
        taken.push_back(StringBuilderPool::Get().append("used"));
    }
    ASSERT_GT(taken.size(), 10u);
    std::ranges::for_each(taken, StringBuilderPool::Return);

    // Taking as many again logs no second warning, so the pool kept the extra builder, and they
    // come back cleared.
    std::ranges::generate(taken, StringBuilderPool::Get);
    EXPECT_EQ(taken.front(), "");
    EXPECT_EQ(Testing::LogCount("Busy StringBuilders"), 1);
    std::ranges::for_each(taken, StringBuilderPool::Return);
}

} // namespace
} // namespace OrvelEngine
