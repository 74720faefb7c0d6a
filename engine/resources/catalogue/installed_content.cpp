#include "engine/resources/catalogue/installed_content.h"

#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "platform/os/files.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace OrvelEngine::ResourceSystem::InstalledContent
{

namespace
{

const ConsoleLogger Logger("AssetBundlesManager");

constexpr std::string_view FolderName = "assetpack";
constexpr std::string_view CatalogueClassName = "ResourceFilesInfo";
constexpr double MillisecondsPerSecond = 1000;
constexpr std::string_view BackupTail = ".bak";

std::string versionInUse;
std::shared_ptr<const ResourceFilesInfo> catalogueInUse;

std::shared_ptr<const ResourceFilesInfo> Report(const Result<std::shared_ptr<ResourceFilesInfo>>& catalogue,
                                                std::string_view source, double startSeconds)
{
    if (!catalogue)
    {
        Logger.ErrorFormat("Can't read {0} from '{1}'! Exception: {2}", CatalogueClassName, source, catalogue.Error());
        return nullptr;
    }
    Logger.InfoFormat("{0} path: '{1}'  Version: {2}", CatalogueClassName, source, (*catalogue)->Version());
    Logger.InfoFormat("{0} loading time: {1:F0}ms\tFiltrate time: {2:F0}ms", CatalogueClassName,
                      (Clock::HardwareSeconds() - startSeconds) * MillisecondsPerSecond,
                      (*catalogue)->FiltrateTime() * MillisecondsPerSecond);
    return *catalogue;
}

std::shared_ptr<const ResourceFilesInfo> ReadShippedCatalogue()
{
    const double start = Clock::HardwareSeconds();
    std::string source = "inside PAD file";
    std::string text = ResourceFilesUtils::GetStringFromAssetPackFile(ResourceFilesInfo::FileName).value_or("");
    if (text.empty())
    {
        source = ResourceFilesUtils::PackageEntryName(ResourceFilesInfo::FileName);
        const auto package = ZipPacksManager::ApkZipPack();
        auto packaged = package ? package->TryGetEntryString(source) : std::nullopt;
        if (!packaged)
        {
            Logger.ErrorFormat("Can't get string from streaming assets file: '{0}'!", source);
            return nullptr;
        }
        text = std::move(*packaged);
    }
    return Report(ResourceFilesInfoUtils::DeserializeResourceFilesInfoFromJsonString(text), source, start);
}

void DeleteDownload(const Files::Path& file, std::string_view description)
{
    if (const Result<> removed = Files::Remove(file); !removed)
    {
        Logger.ErrorFormat("Can't delete file '{0}'! Exception: {1}", file.string(), removed.Error());
        return;
    }
    Logger.InfoFormat("{0} '{1}' was found and deleted.", description, file.string());
}

std::string VersionFile()
{
    return Utils::PathCombine(DownloadFolder(), VersionFileName);
}

/// The files that an installation replaces together, each through a backup beside it.
std::vector<std::string> InstalledPair()
{
    return {Utils::PathCombine(DownloadFolder(), ResourceFilesInfo::FileName), VersionFile()};
}

void RemoveObsolete(const std::string& file, std::string_view what)
{
    if (const Result<> removed = Files::Remove(file); !removed)
    {
        Logger.ErrorFormat("Can't delete {0} file from previous app version! Exception: {1}", what, removed.Error());
    }
}

} // namespace

void RestoreInterruptedInstall()
{
    const std::vector<std::string> destinations = InstalledPair();
    const bool interrupted = std::ranges::any_of(destinations, [](const std::string& destination) {
        return !Files::IsFile(destination) && Files::IsFile(destination + std::string(BackupTail));
    });
    for (const std::string& destination : destinations)
    {
        const std::string backup = destination + std::string(BackupTail);
        if (!Files::IsFile(backup))
        {
            continue;
        }
        const Result<> done = interrupted ? Files::Move(backup, destination) : Files::Remove(backup);
        if (!done)
        {
            Logger.ErrorFormat("Can't clean up backup '{0}'! Exception: {1}", backup, done.Error());
        }
        else if (interrupted)
        {
            Logger.WarningFormat("An interrupted update was rolled back: '{0}' is restored.", destination);
        }
    }
}

std::string DefaultVersion()
{
    return AppInfo::Version() + ".0";
}

bool IsVersion(std::string_view text)
{
    return std::ranges::all_of(Strings::Split(text, '.'), [](const std::string& piece) {
        return piece.find_first_not_of("0123456789") == std::string::npos && Strings::ParseInt(piece);
    });
}

std::string ShippedFolder()
{
    return Utils::PathCombine(AppPaths::StreamingAssets(), FolderName);
}

std::string DownloadFolder()
{
    return Utils::PathCombine(AppPaths::PersistentData(), FolderName);
}

std::string ReadVersion()
{
    const std::string path = VersionFile();
    const std::string version(Strings::Trim(Files::ReadText(path).ValueOr("")));
    if (version.empty())
    {
        return DefaultVersion();
    }
    if (IsVersion(version) && Utils::CompareVersions(version, DefaultVersion()) >= 0)
    {
        return version;
    }

    Logger.InfoFormat("An old resources from previous app version {0} was found and will be deleted!", version);
    if (const Result<> removed = Files::Remove(path); !removed)
    {
        Logger.ErrorFormat("Can't delete resources version file from previous app version! Exception: {0}",
                           removed.Error());
    }
    return DefaultVersion();
}

std::shared_ptr<const ResourceFilesInfo> ReadCatalogue(const std::string& contentVersion)
{
    const std::string downloaded = Utils::PathCombine(DownloadFolder(), ResourceFilesInfo::FileName);
    if (!Files::IsFile(downloaded))
    {
        return ReadShippedCatalogue();
    }
    if (Utils::CompareVersions(contentVersion, DefaultVersion()) != 0)
    {
        if (auto catalogue = ReadCatalogueFile(downloaded))
        {
            return catalogue;
        }
        // The version file promises content that this catalogue cannot describe: both go, as an obsolete pair would.
        Logger.Warning("The downloaded ResourceFilesInfo can't be read and will be deleted with its version file!");
        RemoveObsolete(downloaded, CatalogueClassName);
        RemoveObsolete(VersionFile(), "resources version");
        return ReadShippedCatalogue();
    }

    Logger.Info("An old ResourceFilesInfo was found and will be deleted!");
    RemoveObsolete(downloaded, CatalogueClassName);
    const auto catalogue = ReadShippedCatalogue();
    if (catalogue)
    {
        DeleteUnneededDownloads(*catalogue);
    }
    return catalogue;
}

std::shared_ptr<const ResourceFilesInfo> ReadCatalogueFile(const std::string& path)
{
    if (!Files::IsFile(path))
    {
        return nullptr;
    }
    const double start = Clock::HardwareSeconds();
    return Report(ResourceFilesInfoUtils::DeserializeResourceFilesInfoFromPath(path), path, start);
}

void DeleteUnneededDownloads(const ResourceFilesInfo& catalogue)
{
    StringSet needed;
    for (const ResourceFilesInfo::Info& file : catalogue.FilesInfo())
    {
        needed.insert(file.NameWithMd5());
    }
    for (const Files::Path& file : Files::ListFiles(DownloadFolder()))
    {
        if (file.extension() != ".zip" && file.extension() != ".bundle")
        {
            continue;
        }
        const std::string name = file.filename().string();
        if (ResourceFilesUtils::IsInternalFile(name))
        {
            DeleteDownload(file, "A copy of internal resource");
        }
        else if (!needed.contains(name))
        {
            DeleteDownload(file, "An old resource");
        }
    }
}

std::string Version()
{
    if (versionInUse.empty())
    {
        versionInUse = ReadVersion();
    }
    return versionInUse;
}

void ForgetVersion()
{
    versionInUse.clear();
}

std::shared_ptr<const ResourceFilesInfo> Catalogue()
{
    if (!catalogueInUse)
    {
        ForgetVersion();
        catalogueInUse = ReadCatalogue(Version());
        ForgetVersion();
    }
    return catalogueInUse;
}

void ForgetCatalogue()
{
    catalogueInUse.reset();
}

} // namespace OrvelEngine::ResourceSystem::InstalledContent
