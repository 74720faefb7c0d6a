/*
 * Checks the storage check, the local notifications and their texts on a fake device with
 * adjustable free space and system level. The fixture registers the device and the application
 * root in the container, and the tests drive them by raising pause and quit events or answering
 * alerts. The results are read from the pending alert and from the desktop notification center,
 * which keeps what was scheduled.
 */
#include "engine/app/disk_space_checker.h"
#include "engine/core/container.h"
#include "engine/core/device/local_notification_provider.h"
#include "engine/core/device/native_plugin.h"
#include "engine/persistence/locale/locale_manager.h"
#include "platform/objects/frame.h"
#include "platform/os/alerts.h"
#include "platform/os/settings.h"
#include "platform/services/notification_center.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"
#include "tests/support/platform_test.h"
#include "tests/support/test_app_main.h"
#include "tests/support/time_zone.h"

#include <limits>

namespace OrvelEngine
{
namespace
{
class TestDevice final : public NativePluginBase
{
public:
    std::int64_t FreeFileSystemSizeInBytes() const override { return freeBytes; }
    int AndroidSdk() const override { return sdk; }

    // One byte short of the requirement, so a single increment is enough to pass the check.
    std::int64_t freeBytes = DiskSpaceChecker::FreeSpaceRequirement - 1;
    int sdk = 24;
};

class DeviceServicesTest : public Testing::PlatformTest
{
protected:
    DeviceServicesTest()
    {
        Container::Register<INativePlugin>(&device);
        Container::Register<IAppMain>(&root);
    }

    // The container holds plain pointers to members of this fixture, so it is emptied before they
    // are destroyed.
    ~DeviceServicesTest() override { Container::Dispose(); }

    TestDevice device;
    Testing::TestAppMain root;
    std::shared_ptr<DesktopNotificationCenter> center = std::make_shared<DesktopNotificationCenter>();
};

TEST_F(DeviceServicesTest, ShortStorageQuitsBeforeThereAreStrings)
{
    // With no locale loaded the alert falls back to a built-in title, and the positive answer
    // quits instead of retrying. The callback must not run.
    EXPECT_FALSE(DiskSpaceChecker().Check([] { ADD_FAILURE(); }));
    EXPECT_EQ(Alerts::Pending()->title, "Critical error");
    Alerts::Answer(AlertAnswer::Positive);
    EXPECT_TRUE(Lifecycle::IsQuitRequested());
}

TEST_F(DeviceServicesTest, ShortStorageAsksAgainUntilThereIsRoom)
{
    // The loader returns the same strings for whatever path is asked.
    LocaleManager::Initialize("en-US", [](const std::string&) -> std::optional<std::string> {
        return "NO_SPACE_ERROR = Full\nBTN_RETRY = Retry";
    });
    LocaleManager::Instance()->LoadStrings("Assets/GameData/preload", "preload");
    int passes = 0;

    DiskSpaceChecker().Check([&] { ++passes; });
    // Space is still short at this answer, so a new alert must replace the answered one. After the
    // increment the free space equals the requirement exactly, which counts as enough.
    Alerts::Answer(AlertAnswer::Positive);
    EXPECT_EQ(Alerts::Pending()->positiveButton, "Retry");
    ++device.freeBytes;
    Alerts::Answer(AlertAnswer::Positive);

    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(Alerts::Pending() || Lifecycle::IsQuitRequested());
    LocaleManager::Instance()->DestroyObject();
}

TEST_F(DeviceServicesTest, NotificationsAreScheduledOnLeavingAndCancelledOnReturning)
{
    LocalNotificationProvider provider(center);
    provider.OnRegisterNotificationEvent.AddListener([&] { provider.Schedule("Energy", "Full", 90); });
    // Starts the id counter at the largest int. The next ids must be 1 and 2, so the counter wraps
    // round instead of overflowing.
    Settings::SetInt(LocalNotificationProvider::PpIdKey, std::numeric_limits<int>::max());

    root.OnApplicationPauseEvent.Invoke(true);
    // Pausing and quitting each ask for notifications, which gives two entries from one listener.
    root.OnApplicationQuitEvent.Invoke();
    ASSERT_EQ(center->Scheduled().size(), 2u);
    EXPECT_EQ(center->Scheduled()[0].id, 1);
    EXPECT_EQ(center->Scheduled()[1].id, 2);
    EXPECT_EQ(center->Scheduled()[1].fireTime, Clock::Now() + TimeSpan::FromSeconds(90));
    EXPECT_TRUE(center->Channels().contains(center->Scheduled()[1].channelId));

    root.OnApplicationPauseEvent.Invoke(false);
    provider.Dispose();
    // A second disposal must do no harm. The pause that follows shows that the provider no longer
    // listens to the application.
    provider.Dispose();
    root.OnApplicationPauseEvent.Invoke(true);
    EXPECT_TRUE(center->Scheduled().empty());
}

TEST_F(DeviceServicesTest, ANotificationComesAtItsMomentAcrossAChangeOfTheClocks)
{
    // In this zone the clocks change on the last Sunday of March and of October. Both start times
    // are noon UTC on the Saturday before, so the 72 hours span the change.
    const Testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    LocalNotificationProvider provider(center);
    for (const DateTime now :
         {DateTime(2027, 3, 27, 12, 0, 0, DateTimeKind::Utc), DateTime(2027, 10, 30, 12, 0, 0, DateTimeKind::Utc)})
    {
        Clock::SetUtcNow(now);
        provider.Schedule("Come back", "The garden waits", 72 * 60 * 60);
        // The comparison is made in UTC because local time shifts: 13:00 on 27 March leads to
        // 14:00 on 30 March, still exactly 72 hours later.
        EXPECT_EQ(center->Scheduled().back().fireTime.ToUniversalTime().ToString("s"),
                  (now + TimeSpan::FromHours(72)).ToString("s"));
    }
}

TEST_F(DeviceServicesTest, NotificationTextsAreCheckedAndCleanedForOldSystems)
{
    LocalNotificationProvider provider(center);
    Testing::ExpectError("Schedule. body is null or empty");
    Testing::ExpectError("Schedule. Incorrect timeInSec argument [0]");
    provider.Schedule("Title", "", 5);
    provider.Schedule("Title", "Body", 0);

    const std::string title = "🌻 Сад ❤️ waits, 24/7! 🎁";
    provider.Schedule(title, "Body", 1);
    // Below level 24 the emoji are removed along with the spaces they leave over, while Cyrillic
    // letters, digits and punctuation stay.
    device.sdk = 23;
    provider.Schedule(title, "Body", 1);

    ASSERT_EQ(center->Scheduled().size(), 2u);
    EXPECT_EQ(center->Scheduled()[0].title, title);
    EXPECT_EQ(center->Scheduled()[1].title, "Сад waits, 24/7!");
}
} // namespace
} // namespace OrvelEngine
