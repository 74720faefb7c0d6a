#pragma once

#include "engine/resources/catalogue/resource_files_info.h"
#include "platform/text/maps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// What an update still has to do for each resource group of a catalogue: which files are in place, which wait in the
/// staging folder and which are still to download.
namespace OrvelEngine::UpdateSystem
{

using FileInfo = ResourceSystem::ResourceFilesInfo::Info;
/// A catalogue entry, by identity, and its path in the staging folder; in catalogue order.
using StagedFiles = OrderedMap<const FileInfo*, std::string>;

class IResourcesPack
{
public:
    enum class PackState : std::int32_t
    {
        ReadyToDownload = 0,
        ReadyToInstall = 1,
        UpToDate = 2,
    };

    virtual ~IResourcesPack() = default;

    virtual std::int64_t ReceivedSize() const = 0;
    virtual std::int64_t MissingSize() const = 0;
    virtual std::int64_t FullSize() const = 0;
    virtual PackState State() const = 0;
    virtual const StagedFiles& ResourcesToDownload() const = 0;
    /// Counts the files that have arrived in the staging folder since as staged.
    virtual void UpdateStateAfterDownload() = 0;
    /// Moves the staged files into the downloaded content's folder; an error text on the first that fails.
    virtual std::optional<std::string> Install() = 0;
};

/// The update view of one resource group. The entries belong to the catalogue, which must outlive the pack.
class ResourcesPack final : public IResourcesPack
{
public:
    ResourcesPack(const std::vector<const FileInfo*>& resourcesInfos, const std::string& updatePath);

    std::int64_t ReceivedSize() const override { return receivedSize; }
    /// What was missing when the pack was built; it does not shrink as files arrive.
    std::int64_t MissingSize() const override { return missingSize; }
    std::int64_t FullSize() const override { return fullSize; }
    PackState State() const override;
    const StagedFiles& ResourcesToDownload() const override { return readyToDownload; }
    void UpdateStateAfterDownload() override;
    /// An entry counts as installed as soon as its file is in place, so that a failed attempt can be taken up again.
    std::optional<std::string> Install() override;

private:
    StagedFiles readyToDownload;
    StagedFiles downloaded;
    std::vector<const FileInfo*> installed;
    std::int64_t fullSize = 0;
    std::int64_t missingSize = 0;
    std::int64_t receivedSize = 0;
};

/// Group name to pack, in the catalogue's order.
using PacksByGroup = OrderedMap<std::string, std::shared_ptr<IResourcesPack>>;
using PacksByCategory = OrderedMap<ResourceSystem::ResourceCategory, PacksByGroup>;

class IResourcesPacksStatesHolder
{
public:
    virtual ~IResourcesPacksStatesHolder() = default;
    virtual const PacksByCategory& ResourcesPacks() const = 0;
};

/// One pack for each group of a catalogue, filed by category, categories and groups in the order in which the
/// catalogue's file list first names them.
class ResourcesPacksStatesHolder final : public IResourcesPacksStatesHolder
{
public:
    ResourcesPacksStatesHolder(std::shared_ptr<const ResourceSystem::ResourceFilesInfo> resourcesInfo,
                               const std::string& updatePath);

    const PacksByCategory& ResourcesPacks() const override { return packs; }

private:
    std::shared_ptr<const ResourceSystem::ResourceFilesInfo> catalogue;
    PacksByCategory packs;
};

} // namespace OrvelEngine::UpdateSystem
