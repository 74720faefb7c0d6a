/*
 * Collects archives and key paths for a build, then turns them into zipped bytes plus a JSON
 * catalogue. AddArchive and AddKeyPath only store what they are given. Pack does the zipping,
 * hashing and cataloguing, and Finish wraps Pack's result into one outer zip. Archives, packed
 * files and file records are matched by position alone, so their order must stay the same
 * throughout.
 */
#include "tools/content_builder/output/package.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tools/content_builder/parallel.h"

namespace Content
{

namespace
{

using Json = nlohmann::json;

constexpr int CatalogueVersion = 12;
constexpr int BaseCategory = 0;
constexpr const char* PackFolder = "assets/assetpack/";

struct PackedFile
{
    Bytes bytes;
    std::string md5;
};

} // namespace

void Package::AddArchive(const std::string& name, Variant variant, const std::string& group, Entries entries)
{
    if (entries.empty())
    {
        return;
    }
    // A group's number is its position in `groups`, and a group not yet seen gets the next one.
    // BaseGroup is there from the start, so it is number 0.
    const size_t index = std::ranges::find(groups, group) - groups.begin();
    if (index == groups.size())
    {
        groups.push_back(group);
    }
    archives.push_back({name, variant, index, std::move(entries)});
}

void Package::AddKeyPath(const std::string& resourceType, const std::string& key, const std::string& folder)
{
    keyPaths[resourceType][key] = folder;
}

Package::Packed Package::Pack() const
{
    // ParallelMap keeps the order of its input, so packed[index] belongs to archives[index] below.
    std::vector<PackedFile> packed = ParallelMap(archives, [](const Archive& archive) {
        PackedFile file{Zip(archive.entries)};
        file.md5 = Md5(file.bytes);
        return file;
    });

    Packed result;
    Json fileRecords = Json::array();
    for (size_t index = 0; index < archives.size(); ++index)
    {
        const Archive& archive = archives[index];
        PackedFile& file = packed[index];
        Json contents = Json::array();
        if (archive.variant == Variant::Bundle)
        {
            for (const auto& [assetPath, asset] : archive.entries)
            {
                contents.push_back(assetPath);
            }
        }
        // The size must be read here, before the bytes are moved into `result.files` further down.
        fileRecords.push_back({{"n", archive.name},
                               {"s", file.bytes.size()},
                               {"m", file.md5},
                               {"v", static_cast<int>(archive.variant)},
                               {"g", archive.group},
                               {"c", contents},
                               {"d", Json::array()}});
        // The hash goes in front of the last dot, so "ui.zip" becomes "ui_<md5>.zip". The name
        // must contain a dot, since insert throws std::out_of_range without one.
        result.files.push_back(
            {std::string(archive.name).insert(archive.name.rfind('.'), "_" + file.md5), std::move(file.bytes)});
    }

    Json groupRecords = Json::array();
    for (const std::string& group : groups)
    {
        groupRecords.push_back({{"n", group}, {"c", BaseCategory}, {"d", Json::array()}});
    }
    Json paths = keyPaths;
    // Each of these types appears in the catalogue even without keys. A type that already has some
    // keeps them, because emplace does not overwrite.
    for (const char* type : {"Anim", "UISprite", "SceneSprite", "Sprite", "Video", "Audio", "ParticleSprite"})
    {
        paths.emplace(type, Json::object());
    }
    const Json catalogue = {{"Version", CatalogueVersion},
                            {"FilesInfo", fileRecords},
                            {"GroupsInfo", groupRecords},
                            {"ResTypesKeyPaths", paths}};
    result.catalogue = catalogue.dump();
    return result;
}

Bytes Package::Finish(const std::string& version) const
{
    Packed packed = Pack();
    Entries entries;
    std::string internalFiles;
    for (size_t index = 0; index < archives.size(); ++index)
    {
        // Inside the package an archive keeps its plain name, and this list gives its hashed name,
        // one to a line in the order of the archives.
        internalFiles += packed.files[index].storedName + '\n';
        entries[PackFolder + archives[index].name] = std::move(packed.files[index].bytes);
    }
    const std::string folder = PackFolder;
    entries[folder + "__info.json"] = packed.catalogue;
    entries[folder + "_internal_files.txt"] = internalFiles;
    entries[folder + "resources.ver"] = version + ".0";
    return Zip(entries);
}

} // namespace Content
