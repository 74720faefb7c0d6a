#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/output/archive.h"

namespace Content
{

/// The folder of every asset path in the default language.
constexpr const char* GameDataFolder = "Assets/GameData/";

/// The kinds of file in the catalogue, by the numbers that the game reads.
enum class Variant
{
    GraphZip = 0,
    Zip = 4,
    Bundle = 5,
};

/// The application package: the packs and bundles, and the catalogue through which the game finds them.
class Package
{
public:
    static constexpr const char* BaseGroup = "_base";

    /// Adds an archive of `entries` to a catalogue group. An archive without entries is left out.
    void AddArchive(const std::string& name, Variant variant, const std::string& group, Entries entries);

    /// Tells the game that `key` is a resource of the kind `resourceType`, whose assets lie in `folder`.
    void AddKeyPath(const std::string& resourceType, const std::string& key, const std::string& folder);

    /// One packed archive as a content server holds it: named "name_md5.ext".
    struct StoredFile
    {
        std::string storedName;
        Bytes bytes;
    };

    /// The packed archives and their catalogue, as the package holds them and a content server serves them.
    struct Packed
    {
        std::vector<StoredFile> files;
        std::string catalogue;
    };

    /// The finished package, for the given version of the application.
    Bytes Finish(const std::string& version) const;
    Packed Pack() const;

private:
    struct Archive
    {
        std::string name;
        Variant variant;
        size_t group;
        Entries entries;
    };

    std::vector<Archive> archives;
    std::vector<std::string> groups{BaseGroup};
    std::map<std::string, std::map<std::string, std::string>> keyPaths;
};

} // namespace Content
