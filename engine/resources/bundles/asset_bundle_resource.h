#pragma once

#include "engine/resources/bundles/managed_asset_bundle.h"

#include <memory>
#include <string>
#include <utility>

namespace OrvelEngine::ResourceSystem
{

/// A loaded asset together with one reference to its bundle, which `Destroy` or the destructor gives back.
template <class T>
class AssetBundleResource
{
public:
    AssetBundleResource(std::shared_ptr<T> resource, ManagedAssetBundle& bundle)
        : resource(std::move(resource)), assetBundleName(bundle.Name()), bundle(&bundle)
    {
    }

    ~AssetBundleResource() { Destroy(); }
    AssetBundleResource(const AssetBundleResource&) = delete;
    AssetBundleResource& operator=(const AssetBundleResource&) = delete;

    const std::string& AssetBundleName() const { return assetBundleName; }
    /// Null after `Destroy`. A copy of the pointer keeps the asset beyond that.
    const std::shared_ptr<T>& Resource() const { return resource; }

    void Destroy()
    {
        resource.reset();
        assetBundleName.clear();
        if (ManagedAssetBundle* held = std::exchange(bundle, nullptr))
        {
            held->Unload();
        }
    }

private:
    std::shared_ptr<T> resource;
    std::string assetBundleName;
    Ref<ManagedAssetBundle> bundle;
};

} // namespace OrvelEngine::ResourceSystem
