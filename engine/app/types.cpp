#include "engine/app/types.h"

#include "engine/actions/types.h"
#include "engine/app/app_main.h"
#include "engine/app/configuration.h"
#include "engine/app/restart_engine_component.h"
#include "engine/core/types.h"
#include "engine/diagnostics/types.h"
#include "engine/economy/types.h"
#include "engine/events/types.h"
#include "engine/input/types.h"
#include "engine/media/audio/types.h"
#include "engine/media/cameras/types.h"
#include "engine/media/effects/types.h"
#include "engine/media/video/types.h"
#include "engine/online/social/types.h"
#include "engine/online/types.h"
#include "engine/persistence/types.h"
#include "engine/resources/types.h"
#include "engine/scenes/types.h"
#include "engine/scripting/host_types.h"
#include "engine/store/marketing/types.h"
#include "engine/store/types.h"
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

void RegisterEngineTypes()
{
    Platform::RegisterPlatformTypes();
    RegisterScriptHostTypes();
    RegisterCoreTypes();
    RegisterDiagnosticsTypes();
    Audio::RegisterAudioPlayerTypes();
    CameraTools::RegisterCameraTypes();
    Effects::RegisterEffectTypes();
    Video::RegisterVideoTypes();
    RegisterPersistenceTypes();
    GameEvents::RegisterGameEventsTypes();
    RegisterEconomyTypes();
    Services::RegisterOnlineTypes();
    PaymentSystem::RegisterStoreTypes();
    Social::RegisterSocialTypes();
    GameOn::RegisterTournamentsTypes();
    RegisterActionTypes();
    ResourceSystem::RegisterResourceTypes();
    InputSystem::RegisterInputTypes();
    UI::RegisterWidgetTypes();
    UI::RegisterHudTypes();
    RegisterDebugConsoleTypes();
    RegisterScenesTypes();
    Windows::RegisterWindowTypes();
    UpdateSystem::RegisterUpdaterTypes();
    Marketing::RegisterMarketingTypes();
    RegisterType<Configuration::IConfiguration>();
    RegisterType<AppMain>();
    RegisterType<RestartEngineComponent>("RestartEngineComponent");
}

} // namespace OrvelEngine
