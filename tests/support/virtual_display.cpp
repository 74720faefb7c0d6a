#include "tests/support/virtual_display.h"

#include "platform/text/format.h"

#include <cstdlib>

#include <unistd.h>

namespace Testing
{

bool PassesOnVirtualDisplay(const std::string& testName)
{
    const std::string command = Platform::Format(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1600x1600x24' "
        "/proc/{0}/exe --gtest_also_run_disabled_tests --gtest_brief=1 --gtest_filter={1}",
        getpid(), testName);
    return std::system(command.c_str()) == 0;
}

} // namespace Testing
