/*
 * Describes core types to the type system and registers them through one call, RegisterCoreTypes.
 * A description ties a name to a member pointer. IDisposable and IAppMain declare their
 * descriptions as members, while AppInfo and AppLangs get theirs from static functions in this
 * file.
 */
#include "engine/core/types.h"

#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/core/disposable.h"
#include "engine/core/i_app_main.h"
#include "engine/core/multiple_events_handler.h"
#include "engine/core/routine_starter.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

void IDisposable::Describe(Type<IDisposable>& type)
{
    type.Method("Dispose", &IDisposable::Dispose);
}

void IAppMain::Describe(Type<IAppMain>& type)
{
    // The names are plain strings that the compiler does not compare with the members, so renaming
    // a member does not rename its entry. Each call returns the description, which allows the
    // chain.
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

// AppInfo and AppLangs must be registered in this file, because their Describe functions have
// internal linkage.
void RegisterCoreTypes()
{
    RegisterType<AppGlobal>();
    RegisterType<AppInfo>();
    RegisterType<AppLangs>();
    RegisterType<Container>();
    RegisterType<IAppMain>();
    RegisterType<IDisposable>();
    RegisterType<MultipleEventsHandler>();
    RegisterType<RoutineStarter>();
    RegisterType<Types::Platform>();
}

} // namespace OrvelEngine
