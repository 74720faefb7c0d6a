/*
 * Sorts the files of each resource group into installed, staged and missing by looking at the disk
 * once at construction, then moves staged files into place. UpdateStateAfterDownload shifts
 * entries from missing to staged, and Install from staged to installed, so an entry is in one of
 * the three at a time. The holder builds a pack for each group of the catalogue.
 */
#include "engine/updater/resources_pack.h"

#include "engine/core/paths.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "platform/os/files.h"

namespace OrvelEngine::UpdateSystem
{

using ResourceSystem::AssetBundlesManager;
using ResourceSystem::ResourceFilesInfo;
using ResourceSystem::ResourceFilesUtils;

ResourcesPack::ResourcesPack(const std::vector<const FileInfo*>& resourcesInfos, const std::string& updatePath)
{
    for (const FileInfo* entry : resourcesInfos)
    {
        // Installed files count here alone. With 10 bytes installed, 20 staged and 30 missing, the
        // full size is 60, the received size 20 and the missing size 30.
        fullSize += entry->Size;
        const std::string storedName = entry->NameWithMd5();
        if (ResourceFilesUtils::IsAssetPackFile(storedName) || ResourceFilesUtils::IsInternalFile(storedName) ||
            ResourceFilesInfo::ExistsAsExternalResource(storedName))
        {
            installed.push_back(entry);
            continue;
        }
        std::string stagingPath = Utils::PathCombine(updatePath, storedName);
        if (Files::IsFile(stagingPath))
        {
            downloaded.emplace(entry, std::move(stagingPath));
            receivedSize += entry->Size;
        }
        else
        {
            readyToDownload.emplace(entry, std::move(stagingPath));
            missingSize += entry->Size;
        }
    }
}

IResourcesPack::PackState ResourcesPack::State() const
{
    // One missing file outweighs any number of staged ones. A pack without entries is up to date.
    if (!readyToDownload.empty())
    {
        return PackState::ReadyToDownload;
    }
    return downloaded.empty() ? PackState::UpToDate : PackState::ReadyToInstall;
}

void ResourcesPack::UpdateStateAfterDownload()
{
    // Collected first and moved afterwards, since erasing inside the loop would invalidate its
    // iterator.
    std::vector<const FileInfo*> arrived;
    for (const auto& [entry, stagingPath] : readyToDownload)
    {
        if (Files::IsFile(stagingPath))
        {
            arrived.push_back(entry);
            receivedSize += entry->Size;
        }
    }
    for (const FileInfo* entry : arrived)
    {
        const auto found = readyToDownload.find(entry);
        downloaded.emplace(entry, std::move(found->second));
        readyToDownload.erase(found);
    }
}

std::optional<std::string> ResourcesPack::Install()
{
    const std::string folder = AssetBundlesManager::ResourcesPersistentDataPath();
    while (!downloaded.empty())
    {
        // These are references into the map, so the entry may be erased only after its last use. A
        // failure leaves it at the front, where the next call begins.
        const auto& [entry, stagingPath] = *downloaded.begin();
        const std::string destination = Utils::PathCombine(folder, entry->NameWithMd5());
        // Each step runs only if the one before succeeded, so the error reported is that of the
        // first failing step.
        Result<> moved = Files::Remove(destination);
        if (moved)
        {
            moved = Files::CreateFolder(Files::Path(destination).parent_path());
        }
        if (moved)
        {
            moved = Files::Move(stagingPath, destination);
        }
        if (!moved)
        {
            return "ResourcesPack " + moved.Error() + ". Resource name: " + entry->Name + ", Source: '" + stagingPath +
                   "', Destination: '" + destination + "'";
        }
        installed.push_back(entry);
        downloaded.erase(downloaded.begin());
    }
    // Picks up files that reached the staging folder in the meantime, so the state after a success
    // may again be ReadyToInstall.
    UpdateStateAfterDownload();
    return std::nullopt;
}

ResourcesPacksStatesHolder::ResourcesPacksStatesHolder(
    std::shared_ptr<const ResourceSystem::ResourceFilesInfo> resourcesInfo, const std::string& updatePath)
    : catalogue(std::move(resourcesInfo))
{
    // Read through the member, as the parameter has been moved from. Holding the catalogue keeps
    // alive the entries to which the packs point.
    const auto& filesByGroup = catalogue->FileInfoListByGroup();
    for (const auto& [category, groups] : catalogue->GroupsByCategory())
    {
        PacksByGroup& byGroup = packs[category];
        for (const std::string& group : groups)
        {
            // A group with no files still gets a pack, an empty one.
            const auto files = filesByGroup.find(group);
            byGroup.emplace(
                group, std::make_shared<ResourcesPack>(
                           files == filesByGroup.end() ? std::vector<const FileInfo*>{} : files->second, updatePath));
        }
    }
}

} // namespace OrvelEngine::UpdateSystem
