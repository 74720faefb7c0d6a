/*
 * Describes the bundles manager to the type registry under fixed names.
 */
#include "engine/resources/bundles/types.h"

#include "engine/resources/bundles/asset_bundles_manager.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"

namespace OrvelEngine::ResourceSystem
{

// The strings are separate from the C++ names, so renaming a member leaves them unchanged. Members
// not listed here are not described.
static void Describe(Type<AssetBundlesManager>& type)
{
    type.StaticProperty("Instance", &AssetBundlesManager::Instance)
        .StaticProperty("ResourcesVersion", &AssetBundlesManager::ResourcesVersion)
        .Method("FileExistInBundles", &AssetBundlesManager::FileExistInBundles)
        .Method("FindTemplate", &AssetBundlesManager::FindTemplate);
}

void RegisterBundleTypes()
{
    RegisterType<AssetBundlesManager>();
}

} // namespace OrvelEngine::ResourceSystem
