#pragma once

#include "engine/core/logger.h"
#include "engine/resources/bundles/asset_bundles_manager.h"

namespace OrvelEngine
{

/// Loads a data asset by its path. Its bundle stays open while the result is held.
template <class T>
struct ScriptableObjectHelper
{
    using Handle = std::shared_ptr<ResourceSystem::AssetBundleResource<T>>;

    static Handle TryGetObject(const std::string& path)
    {
        return ResourceSystem::AssetBundlesManager::Instance().LoadResource<T>(path);
    }

    /// Logs an error when there is no such asset.
    static Handle GetObject(const std::string& path)
    {
        Handle asset = TryGetObject(path);
        if (!asset)
        {
            EngineLog.ErrorFormat("Asset file '{0}' is not found!", path);
        }
        return asset;
    }
};

} // namespace OrvelEngine
