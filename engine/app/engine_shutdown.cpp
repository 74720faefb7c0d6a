/*
 * Ends the engine at two depths. `ReleaseEngine` stops running work, disposes the container,
 * destroys the singletons that are present and unloads resources; `ResetEngine` does the same and
 * then clears static state that a soft restart keeps. Users go before what they use: routines and
 * workers first, bundles and packs last.
 */
#include "engine/app/engine_shutdown.h"

#include "engine/actions/worker.h"
#include "engine/app/resource_system.h"
#include "engine/core/app_global.h"
#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/core/routine_starter.h"
#include "engine/core/time/time_tools.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/media/audio/audio_group_manager.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/particles/particles_manager.h"
#include "engine/updater/resources_updater_controller.h"
#include "platform/routines/workers.h"
#include "platform/ui/text/text_sprite_asset.h"

namespace OrvelEngine
{
using namespace ResourceSystem;

namespace
{
// Null is skipped, so a singleton that was never made needs no check at the call.
void DestroyIfPresent(IDestroyObject* singleton)
{
    if (singleton)
    {
        singleton->DestroyObject();
    }
}
} // namespace

void ReleaseEngine()
{
    // Requests in flight end with the routines that await them.
    RoutineStarter::StopAllRoutines();
    UpdateSystem::ResourcesUpdaterControllerAbstract::StopAppVersionCheck();
    Workers::CancelAll();

    Container::Dispose();
    LogFolder::WaitForJobs();
    DestroyIfPresent(Actions::Worker::Instance());
    DestroyIfPresent(HandlersHolder::Instance());
    DestroyIfPresent(ParticlesManager::Instance());
    DestroyIfPresent(LocaleManager::Instance());

    // The default is dropped before `UnloadAll`, so it does not stay set past the unloading.
    TextSpriteAsset::SetDefault(nullptr);
    ResManagerProvider::UnloadAll();
    AssetBundlesManager::Destroy();
    ZipPacksManager::Destroy();
}

void ResetEngine()
{
    // Runs first, so services and singletons end before the managers and settings below are
    // cleared.
    ReleaseEngine();
    Audio::AudioGroupManager::Instance()->Destroy();
    ResetResourceSystem();
    AppGlobal::Reset();
    AppLangs::Reset();
    TimeTools::Reset();
}
} // namespace OrvelEngine
