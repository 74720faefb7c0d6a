#include "engine/resources/bundles/asset_bundles_manager.h"

#include "engine/core/logger.h"
#include "engine/resources/catalogue/installed_content.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/ref_counter.h"
#include "engine/resources/textures/abstract_reader.h"
#include "platform/text/strings.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("AssetBundlesManager");

constexpr std::string_view SceneExtension = ".scene";
constexpr std::string_view TemplateExtension = ".template";
constexpr std::string_view WindowsFolderName = "_windows";

std::shared_ptr<AssetBundlesManager> instance;
RefCounter autoUnloadRefCounter;

std::string_view NameWithoutExtension(std::string_view path)
{
    const std::string_view fileName = path.substr(path.rfind('/') + 1);
    return fileName.substr(0, fileName.rfind('.'));
}

std::optional<std::string> Lookup(const IgnoreCaseMap<std::string>& map, std::string_view key)
{
    const std::string* value = FindValue(map, key);
    return value ? std::optional(*value) : std::nullopt;
}

using TextureReaders::AbstractReader;

AbstractReader::FileBytes ReadAsset(const std::string& path)
{
    const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>(path);
    return asset ? AbstractReader::FileBytes(std::move(asset->Resource()->Bytes)) : std::nullopt;
}

Routine<AbstractReader::FileBytes> ReadAssetAsync(std::string path)
{
    const auto asset = co_await AssetBundlesManager::Instance().LoadResourceAsync<TextAsset>(path);
    co_return asset ? AbstractReader::FileBytes(std::move(asset->Resource()->Bytes)) : std::nullopt;
}

/// The texture readers find the files that they are asked for by path among the bundles' assets.
[[maybe_unused]] const bool textureFilesInstalled =
    (AbstractReader::SetFileSource({&ReadAsset, &ReadAssetAsync}), true);

} // namespace

AssetBundlesManager& AssetBundlesManager::Instance()
{
    if (!instance)
    {
        instance = std::make_shared<AssetBundlesManager>();
    }
    return *instance;
}

void AssetBundlesManager::Destroy()
{
    instance.reset();
    InstalledContent::ForgetCatalogue();
    // A start-up that was cut short must not hold auto-unload off for the next one.
    autoUnloadRefCounter = {};
}

void AssetBundlesManager::Reset()
{
    Destroy();
    ResetResourcesVersion();
}

std::string AssetBundlesManager::ResourcesDefaultVersion()
{
    return InstalledContent::DefaultVersion();
}

std::string AssetBundlesManager::ResourcesStreamingAssetsPath()
{
    return InstalledContent::ShippedFolder();
}

std::string AssetBundlesManager::ResourcesPersistentDataPath()
{
    return InstalledContent::DownloadFolder();
}

std::string AssetBundlesManager::ResourcesVersion()
{
    return InstalledContent::Version();
}

void AssetBundlesManager::ResetResourcesVersion()
{
    InstalledContent::ForgetVersion();
}

std::shared_ptr<const ResourceFilesInfo> AssetBundlesManager::ResFilesInfo()
{
    return InstalledContent::Catalogue();
}

std::shared_ptr<const ResourceFilesInfo> AssetBundlesManager::LoadResourceFilesInfo(const std::string& jsonFilePathName)
{
    return jsonFilePathName.empty() ? InstalledContent::ReadCatalogue(ResourcesVersion())
                                    : InstalledContent::ReadCatalogueFile(jsonFilePathName);
}

void AssetBundlesManager::CleanupOldResources(std::shared_ptr<const ResourceFilesInfo> resourceFilesInfo)
{
    // Without a catalogue there is no telling which files are still needed.
    if (const auto catalogue = resourceFilesInfo ? resourceFilesInfo : ResFilesInfo())
    {
        InstalledContent::DeleteUnneededDownloads(*catalogue);
    }
}

bool AssetBundlesManager::InitResources()
{
    InstalledContent::RestoreInterruptedInstall();
    ResetResourcesVersion();
    InstalledContent::ForgetCatalogue();
    ResPathsProvider::Reset();

    const auto catalogue = ResFilesInfo();
    Logger.InfoFormat("Resources version: {0}", ResourcesVersion());
    if (!catalogue)
    {
        Logger.Error("Fatal Error: Can't load ResFilesInfo!");
        return false;
    }

    bundleNameByAssetPath.clear();
    scenePathByName.clear();
    winTemplatePathByName.clear();
    for (const ResourceFilesInfo::Info& file : catalogue->FilesInfo())
    {
        if (file.Variant != ResourceVariant::Bundle)
        {
            continue;
        }
        for (const std::string& path : file.Contents)
        {
            IndexAsset(path, file.Name);
        }
    }
    ResPathsProvider::Instance().LoadResTypes(catalogue->ResTypesKeyPaths());
    Logger.Info("Initialized.");
    return true;
}

void AssetBundlesManager::IndexAsset(const std::string& path, const std::string& bundleName)
{
    bundleNameByAssetPath[path] = bundleName;
    const std::string_view name = NameWithoutExtension(path);
    if (Strings::EndsWithIgnoreCase(path, SceneExtension))
    {
        if (name.empty())
        {
            Logger.ErrorFormat("Can't get scene name from path: '{0}'!", path);
            return;
        }
        scenePathByName[name] = path;
    }
    else if (Strings::EndsWithIgnoreCase(path, TemplateExtension) && Strings::Contains(path, WindowsFolderName))
    {
        winTemplatePathByName[name] = path;
    }
}

void AssetBundlesManager::SetAutoUnloadBundlesFlag(const Recipient& recipient, bool flag)
{
    if (!flag)
    {
        if (autoUnloadRefCounter.Count() == 0)
        {
            Logger.Info("Bundles auto unload is disabled!");
        }
        autoUnloadRefCounter.AddReference(recipient);
        return;
    }

    autoUnloadRefCounter.RemoveReference(recipient);
    if (autoUnloadRefCounter.Count() > 0)
    {
        return;
    }
    Logger.Info("Bundles auto unload is enabled! Unloading unused bundles..");
    UnloadUnusedBundles();
}

void AssetBundlesManager::UnloadUnusedBundles()
{
    for (const auto& [name, bundle] : OrderedMap(openedBundles))
    {
        if (bundle->RefsCount() == 0)
        {
            bundle->Unload();
        }
    }
}

std::optional<std::string> AssetBundlesManager::TryGetScenePathByName(std::string_view name) const
{
    return Lookup(scenePathByName, name);
}

std::optional<std::string> AssetBundlesManager::GetScenePathByName(std::string_view name) const
{
    auto path = TryGetScenePathByName(name);
    if (!path)
    {
        Logger.ErrorFormat("Can't get path for scene name '{0}'", name);
    }
    return path;
}

std::optional<std::string> AssetBundlesManager::TryGetWinTemplatePathByName(std::string_view name) const
{
    return Lookup(winTemplatePathByName, name);
}

std::optional<std::string> AssetBundlesManager::GetWinTemplatePathByName(std::string_view name) const
{
    auto path = TryGetWinTemplatePathByName(name);
    if (!path)
    {
        Logger.ErrorFormat("Can't get template path for window name '{0}'", name);
    }
    return path;
}

bool AssetBundlesManager::FileExistInBundles(std::string_view path) const
{
    return bundleNameByAssetPath.contains(path);
}

std::optional<std::string> AssetBundlesManager::GetBundleNameByPath(std::string_view path) const
{
    return Lookup(bundleNameByAssetPath, path);
}

Routine<std::shared_ptr<ManagedAssetBundle>> AssetBundlesManager::LoadSceneBundleAsync(std::string path)
{
    co_return LoadBundleByAssetPath(path);
}

void AssetBundlesManager::UnloadSceneBundleBySceneName(std::string_view name)
{
    const auto path = GetScenePathByName(name);
    if (const auto bundle = path ? FindOpenedBundle(GetBundleNameByPath(*path).value_or("")) : nullptr)
    {
        bundle->Unload();
    }
}

std::shared_ptr<Template> AssetBundlesManager::FindTemplate(const std::string& name)
{
    const std::string shared = std::string(SharedTemplatesFolder).append(name).append(TemplateExtension);
    for (const std::string& path : {name, shared, TryGetWinTemplatePathByName(name).value_or("")})
    {
        if (const auto found = LoadResource<Template>(path))
        {
            return found->Resource();
        }
    }
    return nullptr;
}

std::shared_ptr<ManagedAssetBundle> AssetBundlesManager::LoadBundleByName(const std::string& name)
{
    if (const auto opened = FindOpenedBundle(name))
    {
        opened->Load();
        return opened;
    }
    const auto bundle = CreateBundle(name);
    if (!bundle || !bundle->Load())
    {
        return nullptr;
    }
    openedBundles[name] = bundle;
    for (const std::string& dependency : bundle->Dependencies())
    {
        LoadBundleByName(dependency);
    }
    return bundle;
}

std::shared_ptr<ManagedAssetBundle> AssetBundlesManager::LoadBundleByAssetPath(std::string_view path)
{
    const auto name = GetBundleNameByPath(path);
    return name ? LoadBundleByName(*name) : nullptr;
}

Routine<std::shared_ptr<ManagedAssetBundle>> AssetBundlesManager::LoadBundleByNameAsync(std::string name)
{
    if (openedBundles.contains(name))
    {
        co_return LoadBundleByName(name);
    }
    const auto bundle = CreateBundle(name);
    if (!bundle || !co_await bundle->LoadAsync())
    {
        co_return nullptr;
    }
    if (!openedBundles.emplace(name, bundle).second)
    {
        // Someone else opened it during the wait, and there must be only one.
        co_return LoadBundleByName(name);
    }
    for (const std::string& dependency : std::vector(bundle->Dependencies()))
    {
        co_await LoadBundleByNameAsync(dependency);
    }
    co_return bundle;
}

Routine<std::shared_ptr<ManagedAssetBundle>> AssetBundlesManager::LoadBundleByAssetPathAsync(std::string path)
{
    const auto name = GetBundleNameByPath(path);
    if (!name)
    {
        co_return nullptr;
    }
    co_return co_await LoadBundleByNameAsync(*name);
}

std::shared_ptr<ManagedAssetBundle> AssetBundlesManager::FindOpenedBundle(std::string_view name) const
{
    const auto* bundle = FindValue(openedBundles, name);
    return bundle ? *bundle : nullptr;
}

void AssetBundlesManager::UnloadAllOpenedBundles()
{
    for (const auto& [name, bundle] : openedBundles)
    {
        bundle->ForceUnload();
    }
    openedBundles.clear();
    scenePathByName.clear();
    bundleNameByAssetPath.clear();
}

std::shared_ptr<ManagedAssetBundle> AssetBundlesManager::CreateBundle(const std::string& name)
{
    const auto catalogue = ResFilesInfo();
    std::string path = catalogue ? catalogue->GetResourcePathName(name) : std::string();
    if (path.empty())
    {
        Logger.ErrorFormat("Can't resolve actual path for '{0}' bundle!", name);
        return nullptr;
    }
    return std::make_shared<ManagedAssetBundle>(
        name, std::move(path), catalogue->GetFileInfo(name)->Dependencies,
        [] { return autoUnloadRefCounter.Count() == 0; },
        Callback<void(ManagedAssetBundle&)>(this, &AssetBundlesManager::OnBundleClosed));
}

void AssetBundlesManager::OnBundleClosed(ManagedAssetBundle& bundle)
{
    openedBundles.erase(bundle.Name());
    for (const std::string& name : bundle.Dependencies())
    {
        if (const auto dependency = FindOpenedBundle(name))
        {
            dependency->Unload();
        }
    }
}

} // namespace OrvelEngine::ResourceSystem
