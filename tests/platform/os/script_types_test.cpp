/*
 * Runs one Lua script that uses the engine's time, random number and settings types through
 * `import`, with the checks written as asserts in Lua.
 */
#include "platform/lua/lua_state.h"
#include "tests/support/platform_test.h"

namespace Platform
{
namespace
{

using OsScriptTypes = Testing::PlatformTest;

TEST_F(OsScriptTypes, ScriptsWorkWithTimeDiceAndSettings)
{
    // The script relies on a clock that stands at noon, so the next midnight is 12 hours away.
    // Range(4, 5) can only give 4, because the upper bound is left out.
    LuaState().Run(R"(
        local DateTime, TimeSpan, Settings = import("DateTime"), import("TimeSpan"), import("Settings")
        local now = import("Clock").UtcNow
        assert(now == DateTime(2026, 6, 1, 12) and now.DayOfWeek.Name == "Monday")
        local midnight = now.Date + TimeSpan.FromDays(1)
        assert((midnight - now).TotalHours == 12 and now < midnight and midnight - TimeSpan(12, 0, 0) == now)
        assert(midnight:ToString("yyyy-MM-dd") == "2026-06-02" and DateTime.Parse("never") == nil)

        assert(import("Random").Range(4, 5) == 4)
        Settings.SetInt("seen", 2)
        assert(Settings.GetInt("seen") == 2 and Settings.GetString("none") == "")
    )",
                   "test");
}

} // namespace
} // namespace Platform
