#pragma once

#include "engine/resources/catalogue/resource_files_info.h"

#include <memory>
#include <string>
#include <string_view>

/// The content that is on this device: what ships with the application, and what was downloaded since. These are the
/// file operations behind AssetBundlesManager, and the version and catalogue in use that they give, which it hands to
/// everyone else. Main thread only.
namespace OrvelEngine::ResourceSystem::InstalledContent
{

/// The file of the downloaded content's version, beside its catalogue.
constexpr std::string_view VersionFileName = "resources.ver";

std::string DefaultVersion();
/// Numbers parted by dots and nothing else: what a version file must hold to be read as the version in use.
bool IsVersion(std::string_view text);
std::string ShippedFolder();
std::string DownloadFolder();

/// Mends what an installation cut short by a crash left behind, before the version and catalogue are read: when a
/// downloaded catalogue or version file is missing but its ".bak" copy is there, every backup is put back, so that
/// the previous version plays whole; otherwise the backups are deleted.
void RestoreInterruptedInstall();

/// The version of the downloaded content. A version file that is older than the application, or is no version, is
/// deleted, and the answer is then the default one.
std::string ReadVersion();

/// The downloaded catalogue when `contentVersion` is newer than the default. Otherwise the shipped one, and what an
/// older application downloaded is cleared away. A downloaded catalogue that cannot be read is deleted with the
/// version file, and the shipped one is used. Null, with an error line, when the shipped one cannot be read.
std::shared_ptr<const ResourceFilesInfo> ReadCatalogue(const std::string& contentVersion);
/// A file that is not there gives null without a log line.
std::shared_ptr<const ResourceFilesInfo> ReadCatalogueFile(const std::string& path);

void DeleteUnneededDownloads(const ResourceFilesInfo& catalogue);

/// The version of the content in use: `ReadVersion`, read on first use and kept until it is forgotten.
std::string Version();
void ForgetVersion();

/// The catalogue in use: `ReadCatalogue` of the version in use, read on first use and kept until it is forgotten; null
/// when it cannot be read. The version is read afresh on either side, since reading may delete a version file whose
/// catalogue could not be read.
std::shared_ptr<const ResourceFilesInfo> Catalogue();
void ForgetCatalogue();

} // namespace OrvelEngine::ResourceSystem::InstalledContent
