#pragma once

#include "engine/resources/catalogue/resource_files_info.h"

#include <memory>
#include <string>

/// The content that is on this device: what ships with the application, and what was downloaded since. These are the
/// file operations behind AssetBundlesManager, which keeps their results and is what everyone else asks.
namespace OrvelEngine::ResourceSystem::InstalledContent
{

std::string DefaultVersion();
std::string ShippedFolder();
std::string DownloadFolder();

/// The version of the downloaded content. A version file that is older than the application, or is no version, is
/// deleted, and the answer is then the default one.
std::string ReadVersion();

/// The downloaded catalogue when `contentVersion` is newer than the default. Otherwise the shipped one, and what an
/// older application downloaded is cleared away. Null, with an error line, when it cannot be read.
std::shared_ptr<const ResourceFilesInfo> ReadCatalogue(const std::string& contentVersion);
/// A file that is not there gives null without a log line.
std::shared_ptr<const ResourceFilesInfo> ReadCatalogueFile(const std::string& path);

void DeleteUnneededDownloads(const ResourceFilesInfo& catalogue);

} // namespace OrvelEngine::ResourceSystem::InstalledContent
