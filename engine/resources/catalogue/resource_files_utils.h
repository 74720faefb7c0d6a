#pragma once

#include "engine/resources/catalogue/resource_files_info.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace OrvelEngine::ResourceSystem
{

class IGoogleInstallTimePlayAsset;
class ZipPack;

/// Decides where a content file lies: in the install-time asset pack, in the application package, or among the
/// downloaded files. Main thread only.
class ResourceFilesUtils
{
public:
    /// Each shipped container lists the stored names of its files in this one.
    static constexpr std::string_view InternalFilesListName = "_internal_files.txt";

    /// These take a record's `NameWithMd5`.
    static FileLocation GetFileLocation(std::string_view fileName);
    static bool IsInternalFile(std::string_view fileName);
    static bool IsAssetPackFile(std::string_view fileName);

    /// Empty when the file is nowhere.
    static std::string GetResourcePath(const ResourceFilesInfo::Info& fileInfo);
    /// Opens the archive at a path that `GetResourcePath` gave, which may lead into a shipped container.
    static std::shared_ptr<ZipPack> OpenArchive(const std::string& resourcePath);
    /// The entry name of a content file inside a shipped container.
    static std::string PackageEntryName(std::string_view fileName);

    /// Nothing while the install-time asset pack is not in use; empty for a file that it lacks.
    static std::optional<std::string> GetStringFromAssetPackFile(std::string_view fileName);
    /// The lines of a list file: none for a missing file, nothing for one that cannot be read.
    static std::optional<IgnoreCaseSet> GetHashSetFromStreamingAssetsFile(std::string_view fileName);
    static std::optional<IgnoreCaseSet> GetHashSetFromAssetPackFile(std::string_view fileName);

    /// The install-time asset pack, or null while it is not in use.
    static IGoogleInstallTimePlayAsset* ActiveAssetPack();

    /// Forgets the lists of shipped files, as a new process would.
    static void Reset();
};

} // namespace OrvelEngine::ResourceSystem
