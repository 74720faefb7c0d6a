/*
 * Simulates app launches by rebuilding a CrashLogger and asks each new one whether the last run
 * was killed. The root's events stand for pausing, resuming and quitting, and reach the logger
 * through the container.
 */
#include "engine/diagnostics/crash_logger.h"

#include "engine/core/container.h"
#include "tests/support/platform_test.h"
#include "tests/support/test_app_main.h"

namespace OrvelEngine::Analytics
{
namespace
{

class CrashLoggerTest : public Testing::PlatformTest
{
protected:
    CrashLoggerTest() { Container::Register<IAppMain>(&root); }
    ~CrashLoggerTest() override { Container::Dispose(); }

    /// The run before ends with no word to its marker, as when the process is killed.
    bool RelaunchFindsCrash()
    {
        marker.reset();
        return marker.emplace().WasThereCrash();
    }

    Testing::TestAppMain root;
    // Declared after root, so it is destroyed first.
    std::optional<CrashLogger> marker;
};

TEST_F(CrashLoggerTest, OnlyAKillInTheForegroundCounts)
{
    EXPECT_FALSE(RelaunchFindsCrash());
    EXPECT_TRUE(RelaunchFindsCrash());
    EXPECT_TRUE(RelaunchFindsCrash());

    root.OnApplicationPauseUnsafeEvent.Invoke(true);
    EXPECT_FALSE(RelaunchFindsCrash());

    // Coming back to the foreground arms the marker again, so a kill after it counts.
    root.OnApplicationPauseUnsafeEvent.Invoke(true);
    root.OnApplicationPauseUnsafeEvent.Invoke(false);
    EXPECT_TRUE(RelaunchFindsCrash());
}

TEST_F(CrashLoggerTest, ACleanEndMakesRoomForTheNextInstance)
{
    marker.emplace();
    EXPECT_THROW(CrashLogger(), std::logic_error);

    root.OnApplicationQuitEvent.Invoke();
    root.OnDestroyEvent.Invoke();
    // A resume that arrives after the quit must not arm the marker again.
    root.OnApplicationPauseUnsafeEvent.Invoke(false);
    EXPECT_FALSE(CrashLogger().WasThereCrash());
}

} // namespace
} // namespace OrvelEngine::Analytics
