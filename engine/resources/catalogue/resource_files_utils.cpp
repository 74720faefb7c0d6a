#include "engine/resources/catalogue/resource_files_utils.h"

#include "engine/core/container.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/resources/catalogue/install_time_play_asset.h"
#include "engine/resources/catalogue/installed_content.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "platform/os/files.h"
#include "platform/text/strings.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("ResourceFilesUtils");

/// Each is empty until it has been read successfully.
std::optional<IgnoreCaseSet> internalFilesNames;
std::optional<IgnoreCaseSet> assetPackFilesNames;

std::optional<IgnoreCaseSet> ToSet(const std::optional<std::vector<std::string>>& lines)
{
    return lines ? std::optional(IgnoreCaseSet(lines->begin(), lines->end())) : std::nullopt;
}

bool IsListed(std::string_view fileName, std::optional<IgnoreCaseSet>& list,
              std::optional<IgnoreCaseSet> (*read)(std::string_view))
{
    if (!list)
    {
        list = read(ResourceFilesUtils::InternalFilesListName);
    }
    return list && list->contains(fileName);
}

} // namespace

FileLocation ResourceFilesUtils::GetFileLocation(std::string_view fileName)
{
    if (IsAssetPackFile(fileName))
    {
        return FileLocation::GoogleInstallTimeAssetPack;
    }
    return IsInternalFile(fileName) ? FileLocation::Internal : FileLocation::External;
}

bool ResourceFilesUtils::IsInternalFile(std::string_view fileName)
{
    return IsListed(fileName, internalFilesNames, GetHashSetFromStreamingAssetsFile);
}

bool ResourceFilesUtils::IsAssetPackFile(std::string_view fileName)
{
    return IsListed(fileName, assetPackFilesNames, GetHashSetFromAssetPackFile);
}

std::string ResourceFilesUtils::GetResourcePath(const ResourceFilesInfo::Info& fileInfo)
{
    switch (fileInfo.Location())
    {
    case FileLocation::Internal:
        return Utils::PathCombine(InstalledContent::ShippedFolder(), fileInfo.Name);
    case FileLocation::External: {
        std::string path = Utils::PathCombine(InstalledContent::DownloadFolder(), fileInfo.NameWithMd5());
        return Files::IsFile(path) ? path : std::string();
    }
    case FileLocation::GoogleInstallTimeAssetPack: {
        IGoogleInstallTimePlayAsset* assetPack = ActiveAssetPack();
        return assetPack ? assetPack->GetFullPath(fileInfo.Name) : std::string();
    }
    default:
        return {};
    }
}

std::shared_ptr<ZipPack> ResourceFilesUtils::OpenArchive(const std::string& resourcePath)
{
    const auto package = ZipPacksManager::ApkZipPack();
    const std::string packageFolder = InstalledContent::ShippedFolder() + '/';
    if (package && resourcePath.starts_with(packageFolder))
    {
        return package->OpenFromUncompressedZipPack(PackageEntryName(resourcePath.substr(packageFolder.size())));
    }

    IGoogleInstallTimePlayAsset* assetPack = ActiveAssetPack();
    const std::string assetPackFolder = "!/" + PackageEntryName("");
    if (const std::size_t start = resourcePath.rfind(assetPackFolder); assetPack && start != std::string::npos)
    {
        return assetPack->CreateStoredZipPack(resourcePath.substr(start + assetPackFolder.size()));
    }
    return ZipPack::OpenFromPath(resourcePath);
}

std::string ResourceFilesUtils::PackageEntryName(std::string_view fileName)
{
    return std::string("assets/assetpack/").append(fileName);
}

std::optional<std::string> ResourceFilesUtils::GetStringFromAssetPackFile(std::string_view fileName)
{
    IGoogleInstallTimePlayAsset* assetPack = ActiveAssetPack();
    return assetPack ? assetPack->ReadString(fileName) : std::nullopt;
}

std::optional<IgnoreCaseSet> ResourceFilesUtils::GetHashSetFromStreamingAssetsFile(std::string_view fileName)
{
    if (const auto package = ZipPacksManager::ApkZipPack())
    {
        const std::string entryName = PackageEntryName(fileName);
        auto lines = package->HasEntry(entryName) ? ToSet(package->TryGetEntryStrings(entryName)) : IgnoreCaseSet();
        if (!lines)
        {
            Logger.ErrorFormat("Can't get hashset from streaming assets file: '{0}'!", entryName);
        }
        return lines;
    }

    const std::string path = Utils::PathCombine(InstalledContent::ShippedFolder(), fileName);
    const Result<std::string> text = Files::IsFile(path) ? Files::ReadText(path) : std::string();
    if (!text)
    {
        Logger.ErrorFormat("Can't get text from streaming assets file - Exception: {0}", text.Error());
        return std::nullopt;
    }
    return ToSet(Strings::SplitAny(*text, "\r\n", Strings::SplitOptions::RemoveEmpty));
}

std::optional<IgnoreCaseSet> ResourceFilesUtils::GetHashSetFromAssetPackFile(std::string_view fileName)
{
    IGoogleInstallTimePlayAsset* assetPack = ActiveAssetPack();
    return assetPack ? ToSet(assetPack->ReadStrings(fileName)) : std::nullopt;
}

IGoogleInstallTimePlayAsset* ResourceFilesUtils::ActiveAssetPack()
{
    auto* assetPack = Container::TryGet<IGoogleInstallTimePlayAsset>();
    return assetPack && assetPack->IsActive() ? assetPack : nullptr;
}

void ResourceFilesUtils::Reset()
{
    internalFilesNames.reset();
    assetPackFilesNames.reset();
}

} // namespace OrvelEngine::ResourceSystem
