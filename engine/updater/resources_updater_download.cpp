// The download phase of an update run: the missing files of the chosen packs, through a pool of retrying
// downloaders whose number of connections grows while files keep arriving.

#include "engine/core/paths.h"
#include "engine/online/network_reachability_service.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/updater/download/safe_downloader.h"
#include "engine/updater/resources_updater.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/text/strings.h"

#include <algorithm>

namespace OrvelEngine::UpdateSystem
{

using ResourceSystem::AssetBundlesManager;
using ResourceSystem::ResourceCategory;
using PackState = IResourcesPack::PackState;

namespace
{

const ConsoleLogger Logger("ResourcesUpdater");
constexpr std::string_view PartialTail = ".tmp";

} // namespace

float ResourcesUpdater::Progress() const
{
    switch (state)
    {
    case UpdateState::DownloadUpdates:
        return missingPacksSize == 0
                   ? 0.0f
                   : static_cast<float>(static_cast<double>(currentlyReceivingPacksSize + downloadedPacksSize) /
                                        static_cast<double>(missingPacksSize));
    case UpdateState::DownloadUpdatesSuccessfull:
        return 1.0f;
    default:
        return -1.0f;
    }
}

Routine<> ResourcesUpdater::Download()
{
    return RunDownload();
}

Completion<> ResourcesUpdater::DownloadAsync()
{
    return AsTask(RunDownload());
}

Routine<> ResourcesUpdater::RunDownload()
{
    if (!initDone)
    {
        Logger.Error("You should call Init() first!");
        co_await ChangeState(UpdateState::DownloadUpdatesFailed);
        co_return;
    }
    co_await ChangeState(UpdateState::DownloadUpdates);
    if (!std::exchange(firstDownload, false))
    {
        // Files staged by the failed attempt count as received: the packs are built again over the same catalogue.
        RebuildPacks(pendingResourceFilesInfo ? pendingResourceFilesInfo : AssetBundlesManager::ResFilesInfo());
        if (!CalcMissingSize())
        {
            co_await ChangeState(UpdateState::DownloadUpdatesFailed);
            co_return;
        }
    }
    if (missingPacksSize == 0 || !resourcesPacksStatesHolder)
    {
        co_await ChangeState(UpdateState::DownloadUpdatesSuccessfull);
        co_return;
    }

    for (int index = 0; index < parallelConnectionsCount; ++index)
    {
        const auto downloader = std::make_shared<SafeDownloader>(5, false, true, 10000, 5000, 10000, urlProvider, true);
        downloader->SetDiskReserve(DiskReserve);
        freeDownloaders.push_back(downloader);
    }
    phase = std::make_unique<DownloadPhase>();
    QueuePacksToDownload();
    SumReceivingBytes();
    co_await NextFrame();
    co_await DownloadQueuedPacks();
    const bool failed = co_await StopDownloaders();
    if (failed)
    {
        co_await ChangeState(UpdateState::DownloadUpdatesFailed);
        co_return;
    }
    co_await NextFrame();
    co_await ChangeState(UpdateState::DownloadUpdatesSuccessfull);
}

void ResourcesUpdater::QueuePacksToDownload()
{
    for (const auto& [category, packs] : resourcesPacksStatesHolder->ResourcesPacks())
    {
        if (downloadBaseResourcesOnly && category != ResourceCategory::Base)
        {
            continue;
        }
        for (const auto& [name, pack] : packs)
        {
            if (pack->State() != PackState::ReadyToDownload ||
                (forcedResourcesDownloadList && !forcedResourcesDownloadList->contains(name)))
            {
                continue;
            }
            for (const auto& [entry, stagingPath] : pack->ResourcesToDownload())
            {
                phase->filesInfosToDownload.emplace_back(entry, stagingPath);
            }
        }
    }
}

void ResourcesUpdater::SumReceivingBytes()
{
    std::int64_t sum = 0;
    for (const auto& downloader : busyDownloaders)
    {
        if (downloader->State() == DownloaderState::Downloading)
        {
            sum += downloader->ReceivedBytes();
        }
    }
    currentlyReceivingPacksSize = sum;
}

Routine<> ResourcesUpdater::DownloadQueuedPacks()
{
    while (true)
    {
        DownloadPhase& now = *phase;
        if (now.maxConnectionsCount < parallelConnectionsCount && now.successfullDownloads >= 1 &&
            now.timeWithoutFail.ElapsedSeconds() >= parallelConnectionsCountIncreaseTime)
        {
            ++now.maxConnectionsCount;
            now.timeWithoutFail.Restart();
            now.successfullDownloads = 0;
        }
        if (now.downloadFail)
        {
            co_return;
        }
        if (now.filesInfosToDownload.empty() && busyDownloaders.empty() &&
            static_cast<int>(freeDownloaders.size()) == parallelConnectionsCount)
        {
            co_return;
        }
        if (!now.filesInfosToDownload.empty() && !freeDownloaders.empty() &&
            static_cast<int>(busyDownloaders.size()) < now.maxConnectionsCount)
        {
            StartNextDownload(now);
        }
        SumReceivingBytes();
        co_await NextFrame();
    }
}

void ResourcesUpdater::StartNextDownload(DownloadPhase& now)
{
    const auto [entry, stagingPath] = now.filesInfosToDownload.front();
    now.filesInfosToDownload.pop_front();
    if (Files::IsFile(stagingPath))
    {
        return;
    }
    if (!now.timeWithoutFail.IsRunning())
    {
        now.timeWithoutFail.Start();
    }
    const auto downloader = freeDownloaders.front();
    freeDownloaders.pop_front();
    busyDownloaders.push_back(downloader);
    downloader->AsyncDownloadToDisk(Utils::UriCombine(ServerResourcesMainPath(), entry->NameWithMd5()),
                                    stagingPath + std::string(PartialTail), entry->Size, entry->Md5, {},
                                    IDownloader::CompleteAction(this, &ResourcesUpdater::OnFileDownloaded), true, true);
}

Routine<bool> ResourcesUpdater::StopDownloaders()
{
    if (phase->downloadFail)
    {
        const auto snapshot = busyDownloaders;
        for (const auto& downloader : snapshot)
        {
            downloader->Abort();
            co_await NextFrame();
        }
    }
    while (!busyDownloaders.empty())
    {
        co_await NextFrame();
    }
    for (const auto& downloader : freeDownloaders)
    {
        downloader->Dispose();
    }
    freeDownloaders.clear();
    co_await NextFrame();
    const bool failed = phase->downloadFail;
    phase.reset();
    co_return failed;
}

void ResourcesUpdater::OnFileDownloaded(IDownloader& downloader)
{
    const auto busy =
        std::ranges::find_if(busyDownloaders, [&](const auto& held) { return held.get() == &downloader; });
    if (busy != busyDownloaders.end())
    {
        freeDownloaders.push_back(*busy);
        busyDownloaders.erase(busy);
    }
    if (!phase)
    {
        return;
    }
    const auto fail = [this] {
        phase->downloadFail = true;
        phase->timeWithoutFail.Reset();
    };
    const auto result = downloader.Result();
    const auto info = downloader.DownloadInfo();
    // The path is the address without the query that may carry a signature.
    const std::string path = info ? info->Url() : std::string();
    if (!result || result->State() != DownloaderState::Completed)
    {
        fail();
        const std::string messages = result ? Strings::Join(result->ErrorMessages(), "\n") : std::string();
        if (!messages.empty())
        {
            Logger.ErrorFormat("Can't download file '{0}'! Network: {1}. Errors:\n{2}", path, NetworkStatusText(),
                               messages);
        }
        else
        {
            Logger.WarningFormat("Can't download file '{0}'!", path);
        }
        return;
    }

    const std::string partial = info && info->DownloadLocation() ? *info->DownloadLocation() : std::string();
    Logger.InfoFormat("File '{0}' was downloaded successfully.", partial);
    const std::string staged = partial.substr(0, partial.size() - std::min(partial.size(), PartialTail.size()));
    const Result<> placed = Files::IsFile(staged) ? Files::Remove(partial) : Files::Move(partial, staged);
    if (!placed)
    {
        Logger.Error(placed.Error());
        fail();
    }
    else
    {
        downloadedPacksSize += downloader.TotalBytes();
    }
    if (!phase->downloadFail)
    {
        ++phase->successfullDownloads;
    }
}

} // namespace OrvelEngine::UpdateSystem
