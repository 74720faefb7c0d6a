#pragma once

#include "engine/core/collections/ignore_case_strings_sorted_dictionary.h"
#include "engine/core/graph_profile.h"
#include "engine/resources/resource_type.h"
#include "platform/json/json_fwd.h"
#include "platform/text/maps.h"
#include "platform/types/result.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

enum class ResourceVariant
{
    /// Atlases in one texture format and pixel density.
    GraphZip = 0,
    UpdatableZip = 3,
    Zip = 4,
    Bundle = 5,
};

enum class FileLocation
{
    NotDefined = 0,
    /// In the application package.
    Internal = 1,
    /// Among the downloaded files.
    External = 2,
    GoogleInstallTimeAssetPack = 10,
    AppleInitialOnDemandResource = 20,
};

/// For each type of resource, the asset path of each of its groups.
using ResTypesKeyPathsDictionary = std::map<ResourceType, IgnoreCaseStringsSortedDictionary>;

/// The catalogue: every content file that this device needs in the current language, and the groups they form.
/// It is filtered as it is read and does not change afterwards. One thread at a time.
class ResourceFilesInfo
{
public:
    static constexpr int lastVersion = 12;
    static constexpr std::string_view FileName = "__info.json";
    static constexpr std::string_view BaseResourcesGroupName = "_base";

    /// One content file.
    class Info
    {
    public:
        std::string Name;
        int Size = 0;
        std::string Md5;
        ResourceVariant Variant = ResourceVariant::GraphZip;
        int GroupIdx = 0;
        /// The asset paths in a bundle.
        std::vector<std::string> Contents;
        /// The files that must be open with this one.
        std::vector<std::string> Dependencies;
        /// The profile of a graphic archive, assigned by the filter.
        std::shared_ptr<const ResourceSystem::GraphProfile> GraphProfile;

        /// "name_md5.ext": how a downloaded copy is stored, and how the lists of shipped files name it.
        std::string NameWithMd5() const;
        /// Decided on first use.
        FileLocation Location() const;
        /// Empty while there is no such file; once found it is kept.
        const std::string& Path() const;

        void MapJson(JsonMapper& json);

    private:
        mutable FileLocation location = FileLocation::NotDefined;
        mutable std::string path;
    };

    struct GroupInfo
    {
        std::string Name;
        ResourceCategory Category = ResourceCategory::Base;
        std::vector<std::string> Dependencies;

        void MapJson(JsonMapper& json);
    };

    ResourceFilesInfo() = default;
    ResourceFilesInfo(const ResourceFilesInfo&) = delete;
    ResourceFilesInfo& operator=(const ResourceFilesInfo&) = delete;

    int Version() const { return version; }
    const std::vector<Info>& FilesInfo() const { return filesInfo; }
    const std::vector<GroupInfo>& GroupsInfo() const { return groupsInfo; }
    const ResTypesKeyPathsDictionary& ResTypesKeyPaths() const { return resTypesKeyPaths; }

    /// Ignores case; null for a name that is not listed.
    const Info* GetFileInfo(std::string_view name) const;
    /// The file's `Path`. A name that is not listed is logged.
    std::string GetResourcePathName(std::string_view resourceFullName) const;
    /// Whether a downloaded file of that stored name exists.
    static bool ExistsAsExternalResource(std::string_view md5ResourceFullName);

    /// The one graphic archive chosen for each group.
    const IgnoreCaseMap<const Info*>& GraphZipInfoByResourceName() const { return graphZipInfoByResourceName; }
    const IgnoreCaseMap<std::vector<const Info*>>& FileInfoListByGroup() const;
    /// The names of the groups that own a file, categories and groups in the order the file list first names them.
    const OrderedMap<ResourceCategory, std::vector<std::string>>& GroupsByCategory() const;
    /// How many records reading dropped as unsafe. A downloaded catalogue that dropped any is not to be installed.
    int RejectedRecordsCount() const { return rejectedRecordsCount; }

    /// The number of asset paths in all bundles.
    int BundledResourcesCount() const { return bundledResourcesCount; }
    /// How long the filter took, in seconds.
    float FiltrateTime() const { return filtrateTime; }

    /// Reading ends by running the filter.
    void MapJson(JsonMapper& json);

private:
    void OnDeserialized();
    void FiltrateResources();
    const GroupInfo& GroupOf(const Info& file) const;

    int version = lastVersion;
    std::vector<Info> filesInfo;
    std::vector<GroupInfo> groupsInfo;
    ResTypesKeyPathsDictionary resTypesKeyPaths;

    IgnoreCaseMap<const Info*> graphZipInfoByResourceName;
    int bundledResourcesCount = 0;
    int rejectedRecordsCount = 0;
    float filtrateTime = 0;

    mutable std::optional<IgnoreCaseMap<const Info*>> fileInfoByName;
    mutable std::optional<IgnoreCaseMap<std::vector<const Info*>>> fileInfoListByGroup;
    mutable std::optional<OrderedMap<ResourceCategory, std::vector<std::string>>> groupsByCategory;
};

namespace ResourceFilesInfoUtils
{

Result<std::shared_ptr<ResourceFilesInfo>> DeserializeResourceFilesInfoFromPath(const std::string& path);
Result<std::shared_ptr<ResourceFilesInfo>> DeserializeResourceFilesInfoFromJsonString(std::string_view text);

} // namespace ResourceFilesInfoUtils

} // namespace OrvelEngine::ResourceSystem
