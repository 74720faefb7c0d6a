#pragma once

#include "engine/resources/bundles/asset_bundle_resource.h"
#include "engine/resources/catalogue/installed_content.h"
#include "engine/resources/catalogue/resource_files_info.h"
#include "engine/resources/recipient.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace OrvelEngine::ResourceSystem
{

/// The way into the packaged content: chooses between the shipped catalogue and a downloaded one, knows which bundle
/// holds which asset, and opens bundles as their assets are asked for. Paths and names ignore case. Main thread only.
///
///     if (const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>("Assets/GameData/tips.txt"))
///         Parse(asset->Resource()->Text());
class AssetBundlesManager : public virtual Object
{
public:
    static constexpr std::string_view VersionFileName = InstalledContent::VersionFileName;
    /// Where a template that another one names by a short name is looked for.
    static constexpr std::string_view SharedTemplatesFolder = "Assets/GameData/_templates/";

    static AssetBundlesManager& Instance();
    /// Forgets the instance, the catalogue and who holds auto-unload off.
    static void Destroy();
    /// Also forgets the version, as a new process would.
    static void Reset();

    /// The version of the content that ships with the application.
    static std::string ResourcesDefaultVersion();
    static std::string ResourcesStreamingAssetsPath();
    /// The folder of downloaded content.
    static std::string ResourcesPersistentDataPath();

    /// The version of the content in use. Reading it deletes a version file left by an older application.
    static std::string ResourcesVersion();
    static void ResetResourcesVersion();

    /// The catalogue in use, loaded on first use; null when it cannot be.
    static std::shared_ptr<const ResourceFilesInfo> ResFilesInfo();
    /// Reads the catalogue in a file; without one, the downloaded catalogue if it is newer, else the shipped one.
    static std::shared_ptr<const ResourceFilesInfo> LoadResourceFilesInfo(const std::string& jsonFilePathName = {});
    /// Deletes the downloaded files that the catalogue (by default the one in use) does not name, or that ship anyway.
    static void CleanupOldResources(std::shared_ptr<const ResourceFilesInfo> resourceFilesInfo = nullptr);

    /// Loads the catalogue afresh and indexes its bundles. The application package must be open.
    bool InitResources();

    /// While any recipient has set false, unreferenced bundles stay open. The last to set true closes them.
    void SetAutoUnloadBundlesFlag(const Recipient& recipient, bool flag);
    /// Closes the bundles that have no reference, unless auto-unload is held off.
    void UnloadUnusedBundles();

    /// The `Get` forms log a name that is not there.
    std::optional<std::string> TryGetScenePathByName(std::string_view name) const;
    std::optional<std::string> GetScenePathByName(std::string_view name) const;
    std::optional<std::string> TryGetWinTemplatePathByName(std::string_view name) const;
    std::optional<std::string> GetWinTemplatePathByName(std::string_view name) const;

    bool FileExistInBundles(std::string_view path) const;
    std::optional<std::string> GetBundleNameByPath(std::string_view path) const;

    /// Opens the scene's bundle; `LoadAsset<Template>(path)` on it gives the scene.
    Routine<std::shared_ptr<ManagedAssetBundle>> LoadSceneBundleAsync(std::string path);
    void UnloadSceneBundleBySceneName(std::string_view name);

    /// A path that no bundle lists gives null, without a log line. See ManagedAssetBundle for what T may be; a
    /// component is loaded through the template that carries it.
    template <class T>
    std::shared_ptr<AssetBundleResource<T>> LoadResource(const std::string& path)
    {
        return TakeAsset<T>(LoadBundleByAssetPath(path), path);
    }

    template <class T>
    Routine<std::shared_ptr<AssetBundleResource<T>>> LoadResourceAsync(std::string path)
    {
        const auto bundle = co_await LoadBundleByAssetPathAsync(path);
        auto asset = bundle ? co_await bundle->template LoadAssetAsync<T>(path) : nullptr;
        co_return asset ? std::make_shared<AssetBundleResource<T>>(std::move(asset), *bundle) : nullptr;
    }

    /// A template by its asset path, its path below the shared templates folder without extension, or its window's
    /// name. This is how templates find each other. Null, without a log line, when there is none.
    std::shared_ptr<Template> FindTemplate(const std::string& name);

    /// These add a reference, and open the bundle's dependencies with it.
    std::shared_ptr<ManagedAssetBundle> LoadBundleByName(const std::string& name);
    std::shared_ptr<ManagedAssetBundle> LoadBundleByAssetPath(std::string_view path);
    Routine<std::shared_ptr<ManagedAssetBundle>> LoadBundleByNameAsync(std::string name);
    Routine<std::shared_ptr<ManagedAssetBundle>> LoadBundleByAssetPathAsync(std::string path);

    /// Null unless the bundle is open.
    std::shared_ptr<ManagedAssetBundle> FindOpenedBundle(std::string_view name) const;
    /// For shutdown: closes every bundle, whoever holds it, and forgets the scenes and asset paths.
    void UnloadAllOpenedBundles();

private:
    template <class T>
    static std::shared_ptr<AssetBundleResource<T>> TakeAsset(const std::shared_ptr<ManagedAssetBundle>& bundle,
                                                             const std::string& path)
    {
        auto asset = bundle ? bundle->LoadAsset<T>(path) : nullptr;
        return asset ? std::make_shared<AssetBundleResource<T>>(std::move(asset), *bundle) : nullptr;
    }

    void IndexAsset(const std::string& path, const std::string& bundleName);
    std::shared_ptr<ManagedAssetBundle> CreateBundle(const std::string& name);
    void OnBundleClosed(ManagedAssetBundle& bundle);

    OrderedMap<std::string, std::shared_ptr<ManagedAssetBundle>> openedBundles;
    IgnoreCaseMap<std::string> bundleNameByAssetPath;
    IgnoreCaseMap<std::string> scenePathByName;
    IgnoreCaseMap<std::string> winTemplatePathByName;
};

} // namespace OrvelEngine::ResourceSystem
