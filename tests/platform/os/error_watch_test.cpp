#include "platform/os/error_watch.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// A line that comes again is kept once, yet each time that it came still counts, in order, at its own level.
TEST(ErrorWatchTest, CountsEachRepeatOfALineAtItsOwnLevel)
{
    Testing::AllowError("disk is full");
    ErrorWatch watch;
    Console::Log("loaded a");
    Console::Log("loaded b");
    Console::Log("loaded a");
    Console::Warning("disk is full");
    Console::Error("disk is full");
    Console::Error("disk is full");

    EXPECT_EQ(watch.Count("loaded"), 3);
    EXPECT_THAT(watch.Matching("loaded"), ElementsAre("loaded a", "loaded b", "loaded a"));
    EXPECT_EQ(watch.Count("disk is full"), 3);
    EXPECT_THAT(watch.Problems(), ElementsAre("Unexpected error: disk is full", "Unexpected error: disk is full"));
    watch.Allow("disk");
    EXPECT_THAT(watch.Problems(), IsEmpty());
}

} // namespace
} // namespace Platform
