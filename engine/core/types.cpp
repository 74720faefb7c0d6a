#include "engine/core/types.h"

#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/core/app_langs.h"
#include "engine/core/components/first_update.h"
#include "engine/core/container.h"
#include "engine/core/device/local_notification_provider.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/i_app_main.h"
#include "engine/core/multiple_events_handler.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/routine_starter.h"
#include "engine/core/scene_utils.h"
#include "engine/core/text/parsing.h"
#include "engine/core/text/text_utils.h"
#include "engine/core/time/orvel_time.h"
#include "engine/core/time/service_clock.h"
#include "engine/core/time/session_manager.h"
#include "engine/core/time/time_tools.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{

/// Scripts see each namespace of helpers as a class.
struct UtilsForScripts
{
    static void Describe(Type<UtilsForScripts>& type)
    {
        type.StaticMethod("PathCombine",
                          [](std::string_view a, std::string_view b) { return Utils::PathCombine(a, b); })
            .StaticMethod("CompareVersions", &Utils::CompareVersions)
            .StaticMethod("ColorFromHex", &Utils::ColorFromHex)
            .StaticMethod("RandomRange", &Utils::RandomRange)
            .StaticMethod("InvokeWithDelay", &Utils::InvokeWithDelay)
            .StaticMethod("IsNetworkReachable", &Utils::IsNetworkReachable)
            .StaticMethod("TimeSecondsToString", &Utils::TimeSecondsToString)
            .StaticMethod("UtcUnixTime", [] { return Utils::UtcUnixTime(); })
            .StaticMethod("UtcUnixTime", &Utils::UtcUnixTime)
            .StaticMethod("UtcUnixTimeAsLong", [] { return Utils::UtcUnixTimeAsLong(); })
            .StaticMethod("UtcUnixTimeAsLong", &Utils::UtcUnixTimeAsLong);
    }
};

struct TextUtilsForScripts
{
    static void Describe(Type<TextUtilsForScripts>& type)
    {
        type.StaticMethod("GetPluralIndex", &TextUtils::GetPluralIndex);
    }
};

} // namespace

void IDisposable::Describe(Type<IDisposable>& type)
{
    type.Method("Dispose", &IDisposable::Dispose);
}

void IAppMain::Describe(Type<IAppMain>& type)
{
    type.Property("OnUpdateEvent", &IAppMain::OnUpdateEvent)
        .Property("OnApplicationFocusEvent", &IAppMain::OnApplicationFocusEvent)
        .Property("OnApplicationPauseEvent", &IAppMain::OnApplicationPauseEvent)
        .Property("OnApplicationPauseUnsafeEvent", &IAppMain::OnApplicationPauseUnsafeEvent)
        .Property("OnApplicationQuitEvent", &IAppMain::OnApplicationQuitEvent)
        .Property("OnDestroyEvent", &IAppMain::OnDestroyEvent)
        .Property("OnGameInitializedEvent", &IAppMain::OnGameInitializedEvent)
        .Property("Version", &IAppMain::Version)
        .Property("PreviousVersion", &IAppMain::PreviousVersion);
}

static void Describe(Type<AppInfo>& type)
{
    type.StaticProperty("Version", &AppInfo::Version).StaticProperty("Identifier", &AppInfo::Identifier);
}

static void Describe(Type<AppLangs>& type)
{
    type.StaticProperty("LangCode", &AppLangs::LangCode)
        .StaticProperty("IsLangInternal", &AppLangs::IsLangInternal)
        .StaticProperty("SupportedLangCodes", &AppLangs::SupportedLangCodes);
}

static void Describe(Type<OrvelTime>& type)
{
    type.StaticProperty("Now", &OrvelTime::Now).StaticProperty("UtcNow", &OrvelTime::UtcNow);
}

void RegisterCoreTypes()
{
    RegisterType<AppGlobal>();
    RegisterType<AppInfo>();
    RegisterType<AppLangs>();
    RegisterType<Container>();
    RegisterType<FirstUpdateEventSender>();
    RegisterType<IAppMain>();
    RegisterType<IDisposable>();
    RegisterType<ILocalNotificationProvider>();
    RegisterType<INativePlugin>();
    RegisterType<ISessionManager>();
    RegisterType<IServiceClock>();
    RegisterType<ServiceClock>();
    RegisterType<MultipleEventsHandler>();
    RegisterType<OrvelTime>();
    RegisterType<RoutineStarter>();
    RegisterType<TextUtilsForScripts>("OrvelEngine.TextUtils");
    RegisterType<TimeTools>();
    RegisterType<TimeTools::TimeFormat>();
    RegisterType<Types::Platform>();
    RegisterType<UtilsForScripts>("OrvelEngine.Utils");
}

} // namespace OrvelEngine
