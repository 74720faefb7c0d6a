#pragma once

#include "engine/core/events.h"

#include <cstdint>

namespace Platform
{
class JsonMapper;
}

namespace OrvelEngine
{

/// Counts play sessions and their active time. Times are milliseconds; points in time count from the Unix epoch.
class ISessionManager : public virtual Object
{
public:
    OrvelEvent<> OnNewSession;

    /// Raises `OnNewSession` for a session that began at launch, before anyone could listen.
    virtual void SendPendingEvents() = 0;
    /// 1 for the first session ever.
    virtual std::int64_t SessionNumber() const = 0;
    virtual bool FirstSession() const = 0;
    virtual std::int64_t StartTime() const = 0;
    /// Active time so far; time in the background does not count.
    virtual std::int64_t SessionTime() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    static void Describe(Type<ISessionManager>& type);
};

/// Keeps the session in the settings store, so that it continues across launches.
class SessionManager final : public ISessionManager
{
public:
    /// A session ends when the application has been away for more than `sessionTimeOut` seconds.
    explicit SessionManager(int sessionTimeOut);

    void SendPendingEvents() override;
    std::int64_t SessionNumber() const override { return model.SessionId; }
    bool FirstSession() const override { return firstSession; }
    std::int64_t StartTime() const override { return model.StartTime; }
    std::int64_t SessionTime() const override;
    void Pause() override;
    void Resume() override;

private:
    struct SessionModel
    {
        std::int64_t StartTime = 0;
        /// When the current active stretch began.
        std::int64_t PreStartTime = 0;
        /// When the application was paused; 0 while it runs.
        std::int64_t StopTime = 0;
        std::int64_t SessionId = 0;
        /// Active time up to the last pause.
        std::int64_t Duration = 0;

        void MapJson(JsonMapper& json);
        /// The times are Unix milliseconds that a clock can show, and the number is not negative.
        bool IsInRange() const;
    };

    bool TryGetSession();
    void SerializeSession() const;
    void StartSession(bool first);

    std::int64_t sessionTimeOut;
    SessionModel model;
    bool firstSession = false;
    bool constructorEvent = true;
    bool pendingEventAvailable = false;
};

} // namespace OrvelEngine
