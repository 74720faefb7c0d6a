/*
 * Resets the resource layer's static holders in a fixed order, from the resource managers down to
 * the built-in assets.
 */
#include "engine/app/resource_system.h"

#include "engine/resources/builtin_assets.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/res_manager_provider.h"

namespace OrvelEngine::ResourceSystem
{

void ResetResourceSystem()
{
    // Resources go first, while the bundles and packs below are still there.
    ResManagerProvider::Reset();
    AssetBundlesManager::Reset();
    ResPathsProvider::Reset();
    ResourceFilesUtils::Reset();
    ZipPacksManager::Reset();
    BuiltinAssets::Reset();
}

} // namespace OrvelEngine::ResourceSystem
