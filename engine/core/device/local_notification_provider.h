#pragma once

#include "engine/core/disposable.h"
#include "engine/core/events.h"

#include <memory>
#include <string>

namespace Platform
{
class INotificationCenter;
}

namespace OrvelEngine
{
/// Schedules the reminders that the system shows while the game is away. All are cancelled when it comes back.
class ILocalNotificationProvider : public virtual Object
{
public:
    static void Describe(Type<ILocalNotificationProvider>& type);

    virtual void SetupNotificationSettings() = 0;
    /// An empty text, or less than a second, is logged and schedules nothing.
    virtual void Schedule(const std::string& title, const std::string& body, int timeInSec) = 0;
    virtual void CancelAllNotifications() = 0;

    /// Raised when the application pauses or quits: the moment to call `Schedule`.
    OrvelEvent<> OnRegisterNotificationEvent;
};

class LocalNotificationProvider final : public ILocalNotificationProvider, public IDisposable
{
public:
    static constexpr const char* AndroidChannelId = "0";
    static constexpr const char* AndroidChannelName = "Default";
    /// The setting that holds the last notification's id.
    static constexpr const char* PpIdKey = "OrvelEngine.LocalNotificationProvider.IdFactoryKey";

    /// Needs the application root and the native plugin to be registered.
    explicit LocalNotificationProvider(std::shared_ptr<INotificationCenter> center);

    void SetupNotificationSettings() override;
    void Schedule(const std::string& title, const std::string& body, int timeInSec) override;
    void CancelAllNotifications() override;
    void Dispose() override;

    INotificationCenter& Center() const { return *center; }

private:
    void OnApplicationPause(bool paused);

    std::shared_ptr<INotificationCenter> center;
    bool disposed = false;
};
} // namespace OrvelEngine
