/*
 * Gathers the type registration of the whole engine into one call. `RegisterEngineTypes` runs the
 * platform's registration, then one function for each group of engine types, and last registers
 * the types of its own folder directly. `UtilsForScripts` exists just for this: it has no data and
 * lends its `Describe` to free functions, which would otherwise have no class to belong to.
 */
#include "engine/app/types.h"

#include "engine/actions/types.h"
#include "engine/app/app_main.h"
#include "engine/app/configuration.h"
#include "engine/app/restart_engine_component.h"
#include "engine/core/components/types.h"
#include "engine/core/device/types.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene_utils.h"
#include "engine/core/text/parsing.h"
#include "engine/core/text/types.h"
#include "engine/core/time/orvel_time.h"
#include "engine/core/time/time_tools.h"
#include "engine/core/time/types.h"
#include "engine/core/types.h"
#include "engine/diagnostics/types.h"
#include "engine/economy/types.h"
#include "engine/events/types.h"
#include "engine/input/types.h"
#include "engine/media/audio/types.h"
#include "engine/media/cameras/types.h"
#include "engine/media/effects/kinds/types.h"
#include "engine/media/effects/types.h"
#include "engine/media/video/types.h"
#include "engine/online/social/types.h"
#include "engine/online/types.h"
#include "engine/persistence/records/types.h"
#include "engine/persistence/timers/types.h"
#include "engine/persistence/types.h"
#include "engine/resources/bundles/types.h"
#include "engine/resources/loading/types.h"
#include "engine/resources/types.h"
#include "engine/scenes/types.h"
#include "engine/scripting/host_types.h"
#include "engine/store/marketing/types.h"
#include "engine/store/types.h"
#include "engine/store/validation/types.h"
#include "engine/tournaments/types.h"
#include "engine/ui/debug_console/types.h"
#include "engine/ui/hud/types.h"
#include "engine/ui/widgets/types.h"
#include "engine/ui/windows/types.h"
#include "engine/updater/types.h"
#include "platform/app/types.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{

/// Scripts see the helpers of the core's folders, one namespace in C++, as one class.
struct UtilsForScripts
{
    // Lists the helpers that scripts can call. A function added to `Utils` stays unknown to them
    // until it gets an entry here.
    static void Describe(Type<UtilsForScripts>& type)
    {
        // The address of a C++ function does not carry its default arguments. `UtcUnixTime` and
        // `UtcUnixTimeAsLong` are therefore entered twice under one name: a lambda for the call
        // without arguments, and the function itself for the full form. The lambda for
        // `PathCombine` likewise fixes the form that scripts get, two strings in.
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

} // namespace

// There is no guard against a second run here: a repeated call goes through every registration
// again, so whatever is added must bear being registered twice. A new group of types needs its own
// call in this list.
void RegisterEngineTypes()
{
    // The platform goes first because engine types build on its types, as `RestartEngineComponent`
    // does on `Component`.
    Platform::RegisterPlatformTypes();
    RegisterScriptHostTypes();
    RegisterCoreTypes();
    RegisterComponentTypes();
    RegisterDeviceTypes();
    RegisterTextTypes();
    RegisterTimeTypes();
    // The name is given outright, since the struct's own name is local to this source and scripts
    // are to see the class as `OrvelEngine.Utils`.
    RegisterType<UtilsForScripts>("OrvelEngine.Utils");
    RegisterDiagnosticsTypes();
    Audio::RegisterAudioPlayerTypes();
    CameraTools::RegisterCameraTypes();
    Effects::RegisterEffectTypes();
    Effects::RegisterEffectKindTypes();
    Video::RegisterVideoTypes();
    RegisterPersistenceTypes();
    RegisterRecordTypes();
    RegisterTimerTypes();
    GameEvents::RegisterGameEventsTypes();
    RegisterEconomyTypes();
    Services::RegisterOnlineTypes();
    PaymentSystem::RegisterStoreTypes();
    PaymentSystem::Validation::RegisterValidationTypes();
    Social::RegisterSocialTypes();
    GameOn::RegisterTournamentsTypes();
    RegisterActionTypes();
    ResourceSystem::RegisterResourceTypes();
    ResourceSystem::RegisterBundleTypes();
    ResourceSystem::RegisterLoadingTypes();
    InputSystem::RegisterInputTypes();
    UI::RegisterWidgetTypes();
    UI::RegisterHudTypes();
    RegisterDebugConsoleTypes();
    RegisterScenesTypes();
    Windows::RegisterWindowTypes();
    UpdateSystem::RegisterUpdaterTypes();
    Marketing::RegisterMarketingTypes();
    // The types of this folder have no group function, so they are registered one by one.
    RegisterType<Configuration::IConfiguration>();
    RegisterType<AppMain>();
    // Registered under a plain name without the namespace, unlike `OrvelEngine.Utils`; whatever
    // looks the type up by name depends on this exact string.
    RegisterType<RestartEngineComponent>("RestartEngineComponent");
}

} // namespace OrvelEngine
