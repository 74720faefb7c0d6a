/*
 * Records notifications in a list and logs them; registering a channel again under the same id
 * replaces the earlier one.
 */
#include "platform/services/notification_center.h"

#include "platform/core/console.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

#include <cmath>

namespace Platform
{
void DesktopNotificationCenter::RegisterChannel(NotificationChannel channel)
{
    NotificationChannel& slot = channels[channel.id];
    slot = std::move(channel);
}

void DesktopNotificationCenter::Send(Notification notification)
{
    // Both times are in UTC, and a fire time already past logs a negative number: 90 s ago gives
    // -90.
    Console::Log(Format("Recorded the notification '{0}', due in {1} s", notification.title,
                        std::llround((notification.fireTime.ToUniversalTime() - Clock::UtcNow()).TotalSeconds())));
    scheduled.push_back(std::move(notification));
}
} // namespace Platform
