#include "tests/support/virtual_display.h"

#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace Testing
{

bool RanOnVirtualDisplay()
{
    constexpr const char* Marker = "ORVEL_VIRTUAL_DISPLAY";
    if (std::getenv(Marker))
    {
        return false;
    }

    // A child that took over the shard of its parent could find no test to run, and pass.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = Platform::Format(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_OUTPUT "
        "ALSOFT_DRIVERS=null {0}=1 xvfb-run -a -s '-screen 0 1600x1600x24' "
        "/proc/{1}/exe --gtest_brief=1 --gtest_filter={2}.{3}",
        Marker, getpid(), test.test_suite_name(), test.name());
    EXPECT_EQ(std::system(command.c_str()), 0) << "The test failed on its virtual display; see the output above.";
    return true;
}

} // namespace Testing
