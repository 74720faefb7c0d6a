/*
 * Checks how play time is divided into sessions across pauses, relaunches and clock changes. The
 * fixture sets the wall clock itself, and a new manager picks up the record that the previous one
 * left in the settings. Pausing closes a stretch of play, and resuming or launching decides by the
 * length of the gap whether the session goes on.
 */
#include "engine/core/time/session_manager.h"

#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine
{
namespace
{

class SessionManagerTest : public Testing::PlatformTest
{
protected:
    // In seconds, while the manager reports its times in milliseconds.
    static constexpr int TimeOut = 1200;

    SessionManagerTest()
    {
        Clock::SetUtcNow(DateTime::FromUnixSeconds(1000));
        Launch();
    }

    // Replaces the manager as a restart of the app would. The listener is added only after
    // construction, so an event raised in the constructor would go unheard.
    void Launch()
    {
        sessions.emplace(TimeOut);
        newSessions = 0;
        sessions->OnNewSession.AddListener([this] { ++newSessions; });
    }

    static void Pass(double seconds) { Clock::SkipWallTime(TimeSpan::FromSeconds(seconds)); }

    std::optional<SessionManager> sessions;
    int newSessions = 0;
};

TEST_F(SessionManagerTest, EndsOnlyAfterMoreThanTheTimeOut)
{
    EXPECT_TRUE(sessions->FirstSession());
    Pass(10);
    sessions->Pause();
    // A gap of exactly the time-out still belongs to the session.
    Pass(TimeOut);
    sessions->Resume();
    Pass(5);
    EXPECT_EQ(sessions->SessionTime(), 15'000);
    EXPECT_EQ(newSessions, 0);
    // preStartTime is the moment of resuming: 1000 + 10 + 1200 = 2210 seconds. The duration holds
    // only the closed stretch of 10 seconds, not the 5 still running.
    EXPECT_EQ(Settings::GetString("session_manager_data"),
              R"({"startTime":1000000,"preStartTime":2210000,"id":1,"duration":10000})");

    sessions->Pause();
    // One millisecond over the limit is enough for a new session.
    Pass(TimeOut + 0.001);
    sessions->Resume();
    EXPECT_EQ(newSessions, 1);
    EXPECT_EQ(sessions->SessionNumber(), 2);
    EXPECT_EQ(sessions->SessionTime(), 0);
    EXPECT_FALSE(sessions->FirstSession());
    EXPECT_EQ(Testing::LogCount("Session [1] is stopped. Duration 15.000 sec."), 1);
}

TEST_F(SessionManagerTest, CountsAStretchOnceHoweverOftenItIsPaused)
{
    Pass(10);
    sessions->Pause();
    Pass(1000);
    sessions->Pause();
    EXPECT_EQ(sessions->SessionTime(), 10'000);

    // 2000 seconds have passed since the first pause but only 1000 since the second. The session
    // survives, so the gap is measured from the latest pause.
    Pass(1000);
    Launch();
    EXPECT_EQ(sessions->SessionNumber(), 1);
    EXPECT_EQ(sessions->SessionTime(), 10'000);
}

TEST_F(SessionManagerTest, HoldsBackTheEventOfALaunch)
{
    sessions->Pause();
    Pass(3600);
    Launch();
    // The session changes at launch, but its event waits for SendPendingEvents, and a second call
    // has nothing left to send.
    EXPECT_EQ(sessions->SessionNumber(), 2);
    sessions->SendPendingEvents();
    sessions->SendPendingEvents();
    EXPECT_EQ(newSessions, 1);
}

TEST_F(SessionManagerTest, SurvivesAClockSetBackAndADamagedRecord)
{
    sessions->Resume();
    EXPECT_EQ(Testing::LogCount("Resume. Session Pause was not called."), 1);

    Testing::ExpectError("Session stop time is earlier than start time !");
    sessions->Pause();
    // The clock now stands before the moment of the pause. That is logged, and the session goes
    // on.
    Pass(-5);
    sessions->Resume();
    EXPECT_EQ(sessions->SessionNumber(), 1);

    // A stretch under a clock set back counts nothing, and the session stays one that the next launch reads.
    sessions->Pause();
    sessions->Resume();
    Pass(-500);
    sessions->Pause();
    EXPECT_GE(sessions->SessionTime(), 0);
    Launch();
    EXPECT_EQ(Testing::LogCount("are out of range"), 0);
    EXPECT_FALSE(sessions->FirstSession());

    Testing::ExpectError("SessionManager: TryGetSession. ");
    // The record is cut off in the middle. The manager starts over at session 1.
    Settings::SetString("session_manager_data", R"({"id":7,"duration":)");
    Launch();
    EXPECT_EQ(sessions->SessionNumber(), 1);
    EXPECT_TRUE(sessions->FirstSession());

    // Times that no clock shows would overflow the arithmetic, and count as a record that cannot be read.
    Testing::ExpectError("are out of range");
    // The two stored times differ by just 1, so their difference looks harmless. The time from
    // stopTime until now is what would not fit in 64 bits.
    Settings::SetString(
        "session_manager_data",
        R"({"id":7,"startTime":1,"preStartTime":-9223372036854775808,"stopTime":-9223372036854775807})");
    Launch();
    EXPECT_EQ(sessions->SessionNumber(), 1);
    sessions->Pause();
    Pass(5);
    sessions->Resume();
    EXPECT_GE(sessions->SessionTime(), 0);

    // So would a session number that cannot count one further.
    Settings::SetString("session_manager_data",
                        R"({"id":9223372036854775807,"startTime":1,"preStartTime":1,"stopTime":1})");
    // The gap has to exceed the time-out, or the launch would have no reason to count up.
    Pass(TimeOut + 1);
    Launch();
    EXPECT_EQ(sessions->SessionNumber(), 1);
}

} // namespace
} // namespace OrvelEngine
