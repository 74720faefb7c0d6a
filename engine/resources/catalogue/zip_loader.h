#pragma once

#include "engine/resources/catalogue/resource_files_info.h"

#include <memory>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

class ZipPack;

/// Opens the archive of a catalogue record, if it lies where this loader looks.
class IZipPackPathLoader
{
public:
    virtual ~IZipPackPathLoader() = default;
    virtual std::shared_ptr<ZipPack> Load(const ResourceFilesInfo::Info& info) const = 0;
};

/// Opens archives stored in the application package or in the install-time asset pack.
class AndroidInternalPathLoader : public IZipPackPathLoader
{
public:
    std::shared_ptr<ZipPack> Load(const ResourceFilesInfo::Info& info) const override;
};

/// Opens archives that are plain files, as downloaded ones are.
class CommonPathLoader : public IZipPackPathLoader
{
public:
    std::shared_ptr<ZipPack> Load(const ResourceFilesInfo::Info& info) const override;
};

/// Asks its path loaders in turn for an archive.
class ZipLoader
{
public:
    /// Looks in the shipped containers first, then among the plain files.
    ZipLoader();

    /// Without a record the answer is null and nothing is logged.
    std::shared_ptr<ZipPack> Load(std::string_view zipFileName, const ResourceFilesInfo::Info* info) const;

private:
    std::vector<std::unique_ptr<IZipPackPathLoader>> pathLoaders;
};

} // namespace OrvelEngine::ResourceSystem
