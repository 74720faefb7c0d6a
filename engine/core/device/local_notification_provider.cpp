#include "engine/core/device/local_notification_provider.h"

#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/core/time/orvel_time.h"
#include "platform/os/settings.h"
#include "platform/services/notification_center.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"
#include "platform/text/utf8.h"
#include "platform/types/type.h"

#include <limits>

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("LocalNotificationProvider");

constexpr int LastSdkWithoutEmoji = 23;

std::string CleanForOldSystems(const std::string& text)
{
    if (Container::Get<INativePlugin>()->AndroidSdk() > LastSdkWithoutEmoji)
    {
        return text;
    }
    std::u32string kept = Utf8::Decode(text);
    std::erase_if(kept, [](char32_t character) {
        const CharacterClass kind = ClassOf(character);
        return kind == CharacterClass::Symbol || kind == CharacterClass::Mark || kind == CharacterClass::Other;
    });
    const std::string plain = Utf8::Encode(kept);
    return Strings::Join(Strings::Split(Strings::Trim(plain), ' ', Strings::SplitOptions::RemoveEmpty), " ");
}

/// The device's time at the moment that lies `seconds` ahead. Counted on the local clock, a delay across a change of
/// the zone's offset would end as much early or late as the clocks moved.
DateTime FireTime(int seconds)
{
    return (OrvelTime::UtcNow() + TimeSpan::FromSeconds(seconds)).ToLocalTime();
}

int NextId()
{
    const int last = Settings::GetInt(LocalNotificationProvider::PpIdKey);
    const int id = last > 0 && last < std::numeric_limits<int>::max() ? last + 1 : 1;
    Settings::SetInt(LocalNotificationProvider::PpIdKey, id);
    Settings::Flush();
    return id;
}
} // namespace

void ILocalNotificationProvider::Describe(Type<ILocalNotificationProvider>& type)
{
    using Self = ILocalNotificationProvider;
    type.Method("SetupNotificationSettings", &Self::SetupNotificationSettings)
        .Method("Schedule", &Self::Schedule)
        .Method("CancelAllNotifications", &Self::CancelAllNotifications)
        .Property("OnRegisterNotificationEvent", &Self::OnRegisterNotificationEvent);
}

LocalNotificationProvider::LocalNotificationProvider(std::shared_ptr<INotificationCenter> center)
    : center(std::move(center))
{
    IAppMain& app = *Container::Get<IAppMain>();
    app.OnApplicationPauseEvent.AddListener(this, &LocalNotificationProvider::OnApplicationPause);
    app.OnApplicationQuitEvent.AddListener(this, [this] { OnApplicationPause(true); });
    Center().RegisterChannel({.id = AndroidChannelId,
                              .name = AndroidChannelName,
                              .description = "Default Notifications",
                              .importance = NotificationImportance::Default,
                              .showsBadge = true,
                              .vibrationPattern = {0, 200, 60, 200}});
}

void LocalNotificationProvider::SetupNotificationSettings()
{
    Logger.Info("SetupNotificationSettings");
}

void LocalNotificationProvider::Schedule(const std::string& title, const std::string& body, int timeInSec)
{
    if (title.empty() || body.empty())
    {
        Logger.ErrorFormat("Schedule. {0} is null or empty", title.empty() ? "title" : "body");
        return;
    }
    if (timeInSec < 1)
    {
        Logger.ErrorFormat("{0}. Incorrect {1} argument [{2}]", "Schedule", "timeInSec", timeInSec);
        return;
    }
    center->Send({.id = NextId(),
                  .channelId = AndroidChannelId,
                  .title = CleanForOldSystems(title),
                  .text = CleanForOldSystems(body),
                  .smallIcon = "google_notification_small",
                  .largeIcon = "google_notification_large",
                  .bigTextStyle = true,
                  .fireTime = FireTime(timeInSec)});
}

void LocalNotificationProvider::CancelAllNotifications()
{
    center->CancelAll();
}

void LocalNotificationProvider::Dispose()
{
    IAppMain* app = Container::TryGet<IAppMain>();
    if (!std::exchange(disposed, true) && app)
    {
        app->OnApplicationPauseEvent.RemoveListener(this, &LocalNotificationProvider::OnApplicationPause);
    }
}

void LocalNotificationProvider::OnApplicationPause(bool paused)
{
    if (paused)
    {
        OnRegisterNotificationEvent.Invoke();
    }
    else
    {
        CancelAllNotifications();
    }
}
} // namespace OrvelEngine
