// The installation phase of an update run: staged files move into place on a worker, then the catalogue and the
// version file replace the installed ones as one transaction.

#include "engine/core/paths.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/updater/resources_updater.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/routines/workers.h"
#include "platform/text/strings.h"

namespace OrvelEngine::UpdateSystem
{

using ResourceSystem::AssetBundlesManager;
using ResourceSystem::ResourceFilesInfo;
using PackState = IResourcesPack::PackState;

namespace
{

const ConsoleLogger Logger("ResourcesUpdater");
constexpr std::string_view BackupTail = ".bak";

std::string BackupPath(const std::string& path, bool isDirectory)
{
    return isDirectory ? Utils::AddTailToDirectoryPath(path, BackupTail) : path + std::string(BackupTail);
}

} // namespace

Routine<> ResourcesUpdater::Install()
{
    return RunInstall();
}

Completion<> ResourcesUpdater::InstallAsync()
{
    return AsTask(RunInstall());
}

Routine<> ResourcesUpdater::RunInstall()
{
    if (!initDone)
    {
        Logger.Error("You should call Init() first!");
        co_await ChangeState(UpdateState::InstallUpdatesFailed);
        co_return;
    }
    if (state != UpdateState::DownloadUpdatesSuccessfull && state != UpdateState::InstallUpdatesFailed)
    {
        Logger.Warning("Nothing to install!");
        co_return;
    }
    co_await ChangeState(UpdateState::InstallUpdates);

    std::vector<std::shared_ptr<IResourcesPack>> packsToInstall;
    if (resourcesPacksStatesHolder)
    {
        for (const auto& [category, packs] : resourcesPacksStatesHolder->ResourcesPacks())
        {
            for (const auto& [name, pack] : packs)
            {
                if (pack->State() != PackState::UpToDate)
                {
                    packsToInstall.push_back(pack);
                }
            }
        }
    }
    if (!packsToInstall.empty())
    {
        // The packs are left to the worker until it ends; nothing on this thread touches them meanwhile.
        const Completion<std::optional<std::string>> worker = RunOnWorker([packsToInstall] {
            for (const auto& pack : packsToInstall)
            {
                pack->UpdateStateAfterDownload();
                if (pack->State() == PackState::ReadyToInstall)
                {
                    if (std::optional<std::string> error = pack->Install())
                    {
                        return error;
                    }
                }
            }
            return std::optional<std::string>();
        });
        while (!worker.IsDone())
        {
            co_await NextFrame();
        }
        if (const auto& error = worker.Result())
        {
            Logger.Error(*error);
            co_await ChangeState(UpdateState::InstallUpdatesFailed);
            co_return;
        }
        Logger.Info("Updates are installed successfully.");
    }

    const std::string localVersion = LocalResourcesVersion();
    const bool packsAllow = (ResourcesAreFull() && (BaseResourcesAreFull() || !downloadBaseResourcesOnly)) ||
                            Utils::CompareVersions(serverResourcesVersion, localVersion) != 0;
    const std::string& pendingVersion = PendingResourcesVersion();
    const bool versionAllows = pendingVersion.empty() || Utils::CompareVersions(pendingVersion, localVersion) != 0;
    if (!packsAllow || !versionAllows)
    {
        co_await ChangeState(UpdateState::InstallUpdatesSuccessfull);
        co_return;
    }

    std::vector<std::pair<std::string, std::string>> pathsToMove;
    const std::string folder = AssetBundlesManager::ResourcesPersistentDataPath();
    if (Files::IsFile(PendingResourcesInfoPath()))
    {
        // Only a catalogue that was read and found sound may replace the installed one.
        if (!pendingResourceFilesInfo)
        {
            Logger.Error("The pending ResourcesInfo file was not loaded and is not installed!");
            co_await ChangeState(UpdateState::InstallUpdatesFailed);
            co_return;
        }
        pathsToMove.emplace_back(PendingResourcesInfoPath(), Utils::PathCombine(folder, ResourceFilesInfo::FileName));
    }
    if (Files::IsFile(PendingVersionFilePath()))
    {
        pathsToMove.emplace_back(PendingVersionFilePath(),
                                 Utils::PathCombine(folder, AssetBundlesManager::VersionFileName));
    }
    co_await ChangeState(SafeInstall(pathsToMove) ? UpdateState::InstallUpdatesSuccessfull
                                                  : UpdateState::InstallUpdatesFailed);
}

bool ResourcesUpdater::SafeInstall(const std::vector<std::pair<std::string, std::string>>& pathsToMove)
{
    if (const Result<> created = Files::CreateFolder(AssetBundlesManager::ResourcesPersistentDataPath()); !created)
    {
        Logger.Error(created.Error());
        return false;
    }
    std::vector<bool> pathIsDirectoryFlags;
    for (const auto& [source, destination] : pathsToMove)
    {
        pathIsDirectoryFlags.push_back(Files::IsFolder(source));
    }
    std::vector<std::optional<std::string>> backupPaths(pathsToMove.size());
    std::size_t movedCount = 0;
    std::string failure;

    for (std::size_t index = 0; index < pathsToMove.size() && failure.empty(); ++index)
    {
        const std::string& destination = pathsToMove[index].second;
        if (!Files::IsFile(destination) && !Files::IsFolder(destination))
        {
            continue;
        }
        const std::string backup = BackupPath(destination, pathIsDirectoryFlags[index]);
        Result<> done = Files::Remove(backup);
        if (done)
        {
            done = Files::Move(destination, backup);
        }
        if (!done)
        {
            failure = done.Error();
            break;
        }
        backupPaths[index] = backup;
    }
    for (std::size_t index = 0; index < pathsToMove.size() && failure.empty(); ++index)
    {
        if (const Result<> moved = Files::Move(pathsToMove[index].first, pathsToMove[index].second); !moved)
        {
            failure = moved.Error();
            break;
        }
        movedCount = index + 1;
    }

    if (failure.empty())
    {
        std::vector<std::string> backups;
        for (const auto& backup : backupPaths)
        {
            if (backup)
            {
                backups.push_back(*backup);
            }
        }
        // The pool's threads keep their priority: a lowered one could not be raised again for the next job.
        RunOnWorker([backups] {
            std::vector<std::string> errors;
            for (const std::string& backup : backups)
            {
                if (const Result<> removed = Files::Remove(backup); !removed)
                {
                    errors.push_back(removed.Error());
                }
            }
            return Strings::Join(errors, "\n");
        }).Then([](const std::string& errors) {
            if (!errors.empty())
            {
                Logger.Error(errors);
            }
        });
        return true;
    }

    Logger.Error(failure);
    for (std::size_t index = 0; index < pathsToMove.size(); ++index)
    {
        const auto& [source, destination] = pathsToMove[index];
        Result<> undone;
        if (index < movedCount)
        {
            undone = Files::Move(destination, source);
        }
        if (undone && backupPaths[index])
        {
            undone = Files::Move(*backupPaths[index], destination);
        }
        if (!undone)
        {
            Logger.Error(undone.Error());
            break;
        }
    }
    return false;
}

} // namespace OrvelEngine::UpdateSystem
