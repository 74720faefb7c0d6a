/*
 * Registers the cloud save and sign-in windows with the type system in one call, together with the
 * progress card component and the metadata model, which are not windows.
 */
#include "game/screens/cloud/types.h"

#include "game/online/progress_asset_metadata.h"
#include "game/screens/cloud/win_local_sign_in.h"
#include "game/screens/cloud/win_save_load_progress.h"
#include "game/screens/cloud/win_sync_progress.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterCloudWindowTypes()
{
    RegisterType<WinSaveLoadProgress>();
    RegisterType<WinLocalSignIn>();
    RegisterType<WinSyncProgress>();
    RegisterType<Common::SavedProgress>();
    RegisterType<Cloud::Models::ProgressAssetMetadata>();
}

} // namespace Game::Windows
