#pragma once

#include "platform/core/object.h"
#include "platform/time/date_time.h"

#include <map>
#include <string>
#include <vector>

namespace Platform
{
enum class NotificationImportance
{
    None = 0,
    Low = 2,
    Default = 3,
    High = 4,
};

struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool showsBadge = false;
    /// In milliseconds; empty for no vibration.
    std::vector<int> vibrationPattern;
};

struct Notification
{
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    bool bigTextStyle = false;
    /// In the device's zone.
    DateTime fireTime;
};

/// The system's reminders, which it shows while the application is away.
class INotificationCenter : public virtual Object
{
public:
    /// Replaces a channel of the same id.
    virtual void RegisterChannel(NotificationChannel channel) = 0;
    virtual void Send(Notification notification) = 0;
    /// Those still to come and those on show.
    virtual void CancelAll() = 0;
};

/// Shows nothing: it keeps, and logs, what was scheduled.
class DesktopNotificationCenter final : public INotificationCenter
{
public:
    void RegisterChannel(NotificationChannel channel) override;
    void Send(Notification notification) override;
    void CancelAll() override { scheduled.clear(); }

    const std::map<std::string, NotificationChannel>& Channels() const { return channels; }
    const std::vector<Notification>& Scheduled() const { return scheduled; }

private:
    std::map<std::string, NotificationChannel> channels;
    std::vector<Notification> scheduled;
};
} // namespace Platform
