/*
 * Restores the last session from the settings, then either continues it or starts the next one,
 * depending on how long the application was away. Pause closes the active stretch, marks the
 * session with a stop time and saves it; Resume reads that mark, decides and saves again. A stop
 * time other than 0 therefore means "paused", both in memory and in the stored text. An event
 * raised during construction is held until SendPendingEvents.
 */
#include "engine/core/time/session_manager.h"

#include "engine/core/logger.h"
#include "engine/core/time/orvel_time.h"
#include "platform/json/json_mapper.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>

namespace OrvelEngine
{
namespace
{

constexpr std::string_view SettingsKey = "session_manager_data";
constexpr std::int64_t MillisecondsPerSecond = 1000;

const ConsoleLogger Logger("SessionManager");

std::int64_t NowMilliseconds()
{
    return OrvelTime::UtcNow().ToUnixMilliseconds();
}

std::string DurationText(std::int64_t milliseconds)
{
    // The cast comes before the division, so 1500 ms gives 1.5 and not 1.
    return FormatNumber(static_cast<double>(milliseconds) / MillisecondsPerSecond, "F3");
}

} // namespace

void SessionManager::SessionModel::MapJson(JsonMapper& json)
{
    // These names are the keys of the stored text, so sessions saved under an old name would not
    // be read under a new one.
    json.OmitDefaults()
        .Member("startTime", StartTime)
        .Member("preStartTime", PreStartTime)
        .Member("stopTime", StopTime)
        .Member("id", SessionId)
        .Member("duration", Duration);
}

bool SessionManager::SessionModel::IsInRange() const
{
    constexpr std::int64_t LastMillisecond = Utils::UnixTimeMaxSeconds * 1000;
    const auto inRange = [](std::int64_t value) { return value >= 0 && value <= LastMillisecond; };
    // The next session's number must be one that the count holds.
    return inRange(StartTime) && inRange(PreStartTime) && inRange(StopTime) && inRange(Duration) && SessionId >= 0 &&
           SessionId < std::numeric_limits<std::int64_t>::max();
}

// The constant is 64 bits wide, so the product does not overflow an int.
SessionManager::SessionManager(int sessionTimeOut) : sessionTimeOut(sessionTimeOut * MillisecondsPerSecond)
{
    if (TryGetSession())
    {
        Resume();
        if (model.Duration != 0)
        {
            Logger.InfoFormat("Session [{0}]. Duration {1} sec.", model.SessionId, DurationText(model.Duration));
        }
    }
    else
    {
        // Nothing is saved at this point; the first Pause writes the session.
        StartSession(true);
    }
    // Cleared last, since Resume and StartSession above may both start a session before anyone
    // listens.
    constructorEvent = false;
}

void SessionManager::SendPendingEvents()
{
    // The flag is cleared before the event goes out, so a second call, even from a listener, sends
    // nothing.
    if (std::exchange(pendingEventAvailable, false))
    {
        Logger.Info("Send pending event");
        OnNewSession.Invoke();
    }
}

std::int64_t SessionManager::SessionTime() const
{
    // A pause has already added the last stretch to the duration. A clock set back adds nothing, so that the duration
    // never falls below zero, where the stored session could no longer be read.
    return model.Duration +
           (model.StopTime == 0 ? std::max<std::int64_t>(0, NowMilliseconds() - model.PreStartTime) : 0);
}

void SessionManager::Pause()
{
    // The duration must be taken before the stop time is set, because SessionTime counts the
    // running stretch only while that is 0. With 5000 stored and a stretch of 3000 it becomes
    // 8000.
    model.Duration = SessionTime();
    model.StopTime = NowMilliseconds();
    SerializeSession();
}

void SessionManager::Resume()
{
    const std::int64_t now = NowMilliseconds();
    if (model.StopTime == 0)
    {
        Logger.Warning("Resume. Session Pause was not called.");
        return;
    }
    if (now < model.StopTime)
    {
        Logger.Error("Resume. Session stop time is earlier than start time !");
        return;
    }

    // The limit itself still continues the session: with 30 seconds, 30000 ms away goes on and
    // 30001 starts a new one.
    if (now - model.StopTime > sessionTimeOut)
    {
        // Logged first, because StartSession replaces the model and with it the number and
        // duration.
        Logger.InfoFormat("Session [{0}] is stopped. Duration {1} sec.", model.SessionId, DurationText(model.Duration));
        StartSession(false);
    }
    else
    {
        // Starting the stretch anew keeps the time away out of the active time.
        model.PreStartTime = now;
    }
    model.StopTime = 0;
    SerializeSession();
}

void SessionManager::StartSession(bool first)
{
    const std::int64_t now = NowMilliseconds();
    firstSession = first;
    // The new model is built from the old number before it replaces it. The stop time and
    // duration, not named here, go back to 0.
    model = {.StartTime = now, .PreStartTime = now, .SessionId = model.SessionId + 1};

    if (constructorEvent)
    {
        pendingEventAvailable = true;
    }
    else
    {
        OnNewSession.Invoke();
    }
    Logger.InfoFormat("Session [{0}] is started.", model.SessionId);
}

bool SessionManager::TryGetSession()
{
    const std::string text = Settings::GetString(SettingsKey);
    if (text.empty())
    {
        return false;
    }
    const Result<SessionModel> stored = FromJsonText<SessionModel>(text);
    if (!stored)
    {
        Logger.ErrorFormat("TryGetSession. {0}", stored.Error());
        return false;
    }
    // Out of range, the times would overflow the arithmetic.
    if (!stored->IsInRange())
    {
        Logger.ErrorFormat("TryGetSession. The times of '{0}' are out of range", text);
        return false;
    }
    // Assigned only after every check, so a failed read leaves the default number 0 and the
    // session started next is number 1.
    model = *stored;
    return true;
}

void SessionManager::SerializeSession() const
{
    Settings::SetString(SettingsKey, ToJsonText(model));
    // A failed save is only logged, and the session goes on in memory.
    if (!Settings::Flush())
    {
        Logger.Error("SerializeSession. The settings could not be saved.");
    }
}

void ISessionManager::Describe(Type<ISessionManager>& type)
{
    type.Property("OnNewSession", &ISessionManager::OnNewSession)
        .Property("SessionNumber", &ISessionManager::SessionNumber)
        .Property("FirstSession", &ISessionManager::FirstSession)
        .Property("StartTime", &ISessionManager::StartTime)
        .Property("SessionTime", &ISessionManager::SessionTime)
        .Method("SendPendingEvents", &ISessionManager::SendPendingEvents)
        .Method("Pause", &ISessionManager::Pause)
        .Method("Resume", &ISessionManager::Resume);
}

} // namespace OrvelEngine
