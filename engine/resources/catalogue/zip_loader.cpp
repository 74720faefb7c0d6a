/*
 * Opens a zip pack for a catalogue record by asking two path loaders in turn. The first reads
 * archives stored inside the install-time asset pack or the application package, the second opens
 * a plain path on disk. A loader answers null for a record it can't serve, which passes the record
 * on to the next one.
 */
#include "engine/resources/catalogue/zip_loader.h"

#include "engine/core/logger.h"
#include "engine/resources/catalogue/install_time_play_asset.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/catalogue/zip_packs_manager.h"

namespace OrvelEngine::ResourceSystem
{

std::shared_ptr<ZipPack> AndroidInternalPathLoader::Load(const ResourceFilesInfo::Info& info) const
{
    constexpr std::string_view PathInside = "Zip path inside {0}: '{1}'";

    IGoogleInstallTimePlayAsset* assetPack = ResourceFilesUtils::ActiveAssetPack();
    // Both conditions count: a record placed in the asset pack while no pack is active falls
    // through to the checks below.
    if (assetPack && info.Location() == FileLocation::GoogleInstallTimeAssetPack)
    {
        EngineLog.InfoFormat(PathInside, "PAD", info.Name);
        return assetPack->CreateStoredZipPack(info.Name);
    }

    const auto package = ZipPacksManager::ApkZipPack();
    if (package && info.Location() == FileLocation::Internal)
    {
        // The package is searched by entry name, whereas the asset pack above takes the record's
        // name unchanged.
        const std::string entryName = ResourceFilesUtils::PackageEntryName(info.Name);
        EngineLog.InfoFormat(PathInside, ZipPacksManager::ApkZipPackExt(), entryName);
        return package->OpenFromUncompressedZipPack(entryName);
    }
    return nullptr;
}

std::shared_ptr<ZipPack> CommonPathLoader::Load(const ResourceFilesInfo::Info& info) const
{
    if (info.Path().empty())
    {
        return nullptr;
    }
    // `Internal` is accepted too, for records that the first loader could not open from the
    // package.
    if (info.Location() != FileLocation::External && info.Location() != FileLocation::Internal)
    {
        EngineLog.ErrorFormat("Unsupported location '{0}'", info.Location());
        return nullptr;
    }
    EngineLog.InfoFormat("{0} zip path: '{1}'", info.Location(), info.Path());
    return ZipPack::OpenFromPath(info.Path());
}

ZipLoader::ZipLoader()
{
    pathLoaders.push_back(std::make_unique<AndroidInternalPathLoader>());
    pathLoaders.push_back(std::make_unique<CommonPathLoader>());
}

std::shared_ptr<ZipPack> ZipLoader::Load(std::string_view zipFileName, const ResourceFilesInfo::Info* info) const
{
    if (!info)
    {
        return nullptr;
    }
    for (const auto& loader : pathLoaders)
    {
        // The first pack found wins, so the order in which the constructor adds the loaders is the
        // order of preference.
        if (auto pack = loader->Load(*info))
        {
            return pack;
        }
    }
    EngineLog.ErrorFormat("Can't find zip: '{0}'", zipFileName);
    return nullptr;
}

} // namespace OrvelEngine::ResourceSystem
