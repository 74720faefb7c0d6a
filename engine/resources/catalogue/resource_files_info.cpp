#include "engine/resources/catalogue/resource_files_info.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/core/paths.h"
#include "engine/resources/catalogue/device_filter.h"
#include "engine/resources/catalogue/installed_content.h"
#include "engine/resources/catalogue/resource_files_utils.h"
#include "platform/json/json_mapper.h"
#include "platform/os/files.h"
#include "platform/time/clock.h"

#include <algorithm>

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("ResourceFilesInfo");

/// A catalogue may have been downloaded, and its names become paths and its numbers indexes.
bool CheckRecord(const ResourceFilesInfo::Info& file, std::size_t groupCount)
{
    std::string_view fault;
    if (!Files::IsSafeRelativePath(file.Name))
    {
        fault = "name";
    }
    else if (!std::ranges::all_of(file.Md5, [](unsigned char digit) { return std::isxdigit(digit) != 0; }))
    {
        fault = "MD5";
    }
    else if (file.GroupIdx < 0 || static_cast<std::size_t>(file.GroupIdx) >= groupCount)
    {
        fault = "group index";
    }
    if (!fault.empty())
    {
        Logger.ErrorFormat("Resource '{0}' has an invalid {1} and is ignored!", Net::AnswerForLog(file.Name), fault);
    }
    return fault.empty();
}

} // namespace

std::string ResourceFilesInfo::Info::NameWithMd5() const
{
    return std::string(Name).insert(std::min(Name.rfind('.'), Name.size()), '_' + Md5);
}

FileLocation ResourceFilesInfo::Info::Location() const
{
    if (location == FileLocation::NotDefined)
    {
        location = ResourceFilesUtils::GetFileLocation(NameWithMd5());
    }
    return location;
}

const std::string& ResourceFilesInfo::Info::Path() const
{
    if (path.empty())
    {
        path = ResourceFilesUtils::GetResourcePath(*this);
    }
    return path;
}

void ResourceFilesInfo::Info::MapJson(JsonMapper& json)
{
    json.Member("n", Name).Member("s", Size).Member("m", Md5).Member("v", Variant).Member("g", GroupIdx);
    json.Member("c", Contents).Member("d", Dependencies);
}

void ResourceFilesInfo::GroupInfo::MapJson(JsonMapper& json)
{
    json.Member("n", Name).Member("c", Category).Member("d", Dependencies);
}

void ResourceFilesInfo::MapJson(JsonMapper& json)
{
    json.Member("Version", version).Member("FilesInfo", filesInfo).Member("GroupsInfo", groupsInfo);
    json.Member("ResTypesKeyPaths", resTypesKeyPaths);
    if (json.IsReading())
    {
        OnDeserialized();
    }
}

void ResourceFilesInfo::OnDeserialized()
{
    if (version < lastVersion)
    {
        Logger.ErrorFormat("Loaded ResourceFilesInfo version is old! Latest version is: {0}!", lastVersion);
    }
    const double start = Clock::HardwareSeconds();
    FiltrateResources();
    filtrateTime = static_cast<float>(Clock::HardwareSeconds() - start);
}

void ResourceFilesInfo::FiltrateResources()
{
    DeviceFilter device(AppGlobal::GraphResProfile());
    std::vector<Info> kept;
    kept.reserve(filesInfo.size());
    IgnoreCaseMap<Info*> chosenByGroup;

    for (Info& file : filesInfo)
    {
        if (!CheckRecord(file, groupsInfo.size()))
        {
            ++rejectedRecordsCount;
            continue;
        }
        if (file.Variant == ResourceVariant::Bundle)
        {
            bundledResourcesCount += static_cast<int>(file.Contents.size());
            kept.push_back(std::move(file));
            continue;
        }
        const std::optional<std::string_view> stem = device.StemIfLanguageFits(file.Name);
        if (!stem)
        {
            continue;
        }
        if (file.Variant != ResourceVariant::GraphZip)
        {
            kept.push_back(std::move(file));
            continue;
        }
        file.GraphProfile = device.ProfileOfArchive(*stem);
        if (!file.GraphProfile)
        {
            Logger.Error("Resource '" + file.Name + "' is not GraphZip!");
            continue;
        }
        // The first archive of the device's density wins; failing that, the last one listed.
        Info*& chosen = chosenByGroup[GroupOf(file).Name];
        if (!chosen || chosen->GraphProfile->Ppu != device.Ppu())
        {
            chosen = &file;
        }
    }

    // The reserved room keeps these addresses valid, and the swap hands the same storage on.
    for (const auto& [group, file] : chosenByGroup)
    {
        graphZipInfoByResourceName[group] = &kept.emplace_back(std::move(*file));
    }
    filesInfo.swap(kept);
}

const ResourceFilesInfo::GroupInfo& ResourceFilesInfo::GroupOf(const Info& file) const
{
    return groupsInfo[static_cast<std::size_t>(file.GroupIdx)];
}

const ResourceFilesInfo::Info* ResourceFilesInfo::GetFileInfo(std::string_view name) const
{
    if (!fileInfoByName)
    {
        fileInfoByName.emplace();
        for (const Info& file : filesInfo)
        {
            (*fileInfoByName)[file.Name] = &file;
        }
    }
    const auto* found = FindValue(*fileInfoByName, name);
    return found ? *found : nullptr;
}

std::string ResourceFilesInfo::GetResourcePathName(std::string_view resourceFullName) const
{
    const Info* file = GetFileInfo(resourceFullName);
    if (!file)
    {
        Logger.ErrorFormat("Can't get info for resource '{0}'", resourceFullName);
        return {};
    }
    return file->Path();
}

bool ResourceFilesInfo::ExistsAsExternalResource(std::string_view md5ResourceFullName)
{
    return Files::IsFile(Utils::PathCombine(InstalledContent::DownloadFolder(), md5ResourceFullName));
}

const IgnoreCaseMap<std::vector<const ResourceFilesInfo::Info*>>& ResourceFilesInfo::FileInfoListByGroup() const
{
    if (!fileInfoListByGroup)
    {
        fileInfoListByGroup.emplace();
        for (const Info& file : filesInfo)
        {
            (*fileInfoListByGroup)[GroupOf(file).Name].push_back(&file);
        }
    }
    return *fileInfoListByGroup;
}

const OrderedMap<ResourceCategory, std::vector<std::string>>& ResourceFilesInfo::GroupsByCategory() const
{
    if (!groupsByCategory)
    {
        groupsByCategory.emplace();
        for (const Info& file : filesInfo)
        {
            const GroupInfo& group = GroupOf(file);
            std::vector<std::string>& names = (*groupsByCategory)[group.Category];
            if (std::ranges::find(names, group.Name) == names.end())
            {
                names.push_back(group.Name);
            }
        }
    }
    return *groupsByCategory;
}

namespace ResourceFilesInfoUtils
{

Result<std::shared_ptr<ResourceFilesInfo>> DeserializeResourceFilesInfoFromPath(const std::string& path)
{
    const Result<std::string> text = Files::ReadText(path);
    if (!text)
    {
        return Failure{text.Error()};
    }
    return DeserializeResourceFilesInfoFromJsonString(*text);
}

Result<std::shared_ptr<ResourceFilesInfo>> DeserializeResourceFilesInfoFromJsonString(std::string_view text)
{
    auto catalogue = std::make_shared<ResourceFilesInfo>();
    if (const Result<> filled = FillFromJsonText(text, *catalogue, {.resetMissing = true}); !filled)
    {
        return Failure{filled.Error()};
    }
    return catalogue;
}

} // namespace ResourceFilesInfoUtils

} // namespace OrvelEngine::ResourceSystem
