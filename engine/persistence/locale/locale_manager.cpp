/*
 * Keeps the loaded text groups and routes each lookup to the right one. Initialize creates the
 * single shared instance and must come before Instance is used. Loading goes through LoadInto,
 * which reads the current language's file and then the default one into the same group. Strings
 * and scene items live in two separate maps, so a scene can use its name in both. Lookups find the
 * group first, log when it is missing, and leave the search for the key to LocaleGroup.
 */
#include "engine/persistence/locale/locale_manager.h"

#include "engine/core/app_langs.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/text/text_utils.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "platform/types/type.h"

#include <utility>

namespace OrvelEngine
{

namespace
{

constexpr const char* DefaultLanguageFolder = "GameData";

const ConsoleLogger logger("LocaleManager");

std::shared_ptr<LocaleManager> instance;

// Gives nothing when the asset is not found, which the file reader takes as a missing file. The
// text is copied, so it does not depend on the asset staying loaded.
std::optional<std::string> ReadBundledText(const std::string& path)
{
    using namespace ResourceSystem;
    const auto asset = AssetBundlesManager::Instance().LoadResource<TextAsset>(path);
    return asset ? std::optional<std::string>(asset->Resource()->Text()) : std::nullopt;
}

// With the folder "Languages/de", "Assets/GameData/menu" becomes "Assets/Languages/de/menu".
// Callers thus name the default file whatever the language is.
std::string InFolder(const std::string& path, const std::string& folder)
{
    return TextUtils::Replace(path, DefaultLanguageFolder, folder, StringComparison::OrdinalIgnoreCase);
}

} // namespace

void LocaleManager::Describe(Type<LocaleManager>& type)
{
    using Text = std::string_view;
    type.StaticProperty("Instance", &LocaleManager::Instance)
        .Method("LoadStrings",
                [](LocaleManager& self, const std::string& path, std::optional<std::string> group,
                   bool ignoreLackOfFile) { return self.LoadStrings(path, group.value_or(""), ignoreLackOfFile); },
                {false})
        .Method("DeleteGroup", &LocaleManager::DeleteGroup)
        .Method("IsGroupExists", &LocaleManager::IsGroupExists)
        .Method("GetGroup", &LocaleManager::GetGroup, {false})
        .Method("GetItemsGroup", &LocaleManager::GetItemsGroup, {false})
        .Method("GetString", [](LocaleManager& self, Text group, Text key) { return self.GetString(group, key); })
        .Method("GetString", [](LocaleManager& self, const ILocaleKey& key) { return self.GetString(key); })
        .Method("TryGetString", [](LocaleManager& self, Text group, Text key) { return self.TryGetString(group, key); })
        .Method("TryGetString", [](LocaleManager& self, const ILocaleKey& key) { return self.TryGetString(key); })
        .Method("GetItemString", &LocaleManager::GetItemString)
        .Method("GetKeyByRegex", &LocaleManager::GetKeyByRegex)
        .Method("GetKeysByRegex", &LocaleManager::GetKeysByRegex)
        .Method("IsAnyKeyMatchRegex", &LocaleManager::IsAnyKeyMatchRegex);
}

void LocaleManager::Initialize()
{
    Initialize(AppLangs::LangCode(), ReadBundledText);
}

void LocaleManager::Initialize(const std::string& language, LocaleTextSource source)
{
    // A second call keeps the first instance with its language and groups. Another language needs
    // DestroyObject first.
    if (instance)
    {
        logger.ErrorFormat("{0} class is already initialized!", "LocaleManager");
        return;
    }
    instance = std::make_shared<LocaleManager>(language, std::move(source));
}

LocaleManager* LocaleManager::Instance()
{
    // The pointer does not own the manager and dangles once DestroyObject has released the last
    // reference.
    return instance.get();
}

void LocaleManager::DestroyObject()
{
    stringsGroups.clear();
    itemsGroups.clear();
    // Must stay last, since dropping the shared instance may destroy this very object. Groups that
    // callers still hold outlive it.
    instance.reset();
}

LocaleManager::LocaleManager(const std::string& language, LocaleTextSource source)
    : source(std::move(source)), hasFallback(language != AppLangs::InternalLangCode())
{
    // Set in the body because it depends on `hasFallback`, which is declared after it and so would
    // not yet be initialised in the initialiser list. In the default language both passes would
    // read the same file, so there is no fallback.
    languageFolder = hasFallback ? Utils::PathCombine("Languages", language) : DefaultLanguageFolder;
}

bool LocaleManager::LoadStrings(const std::string& filePath, std::string groupName, bool ignoreLackOfFile)
{
    if (groupName.empty())
    {
        // "Assets/GameData/ui/menu" gives "menu", and a path without a separator is taken whole. A
        // path that ends in a separator gives an empty name and is refused below.
        groupName = filePath.substr(filePath.find_last_of("/\\") + 1);
    }
    if (groupName.empty())
    {
        logger.ErrorFormat("Wrong path: '{0}'", filePath);
        return false;
    }
    const bool loaded = LoadInto(stringsGroups, groupName, filePath);
    // `ignoreLackOfFile` silences only this message: the result is still false, and syntax errors
    // are logged by the reader all the same.
    if (!loaded && !ignoreLackOfFile)
    {
        logger.ErrorFormat("Unable to read file: '{0}'", InFolder(filePath, languageFolder));
    }
    return loaded;
}

bool LocaleManager::LoadInto(Groups& groups, const std::string& groupName, const std::string& filePath)
{
    // An existing group is extended. Its present texts win over those of the new file, and a key
    // repeated by the current language's file is reported as a duplicate.
    std::shared_ptr<LocaleGroup> group = Find(groups, groupName);
    if (!group)
    {
        group = std::make_shared<LocaleGroup>(groupName);
    }
    // The current language must be read first, since the first definition of a key wins and the
    // default file should only fill gaps.
    bool loaded = LocaleFileReader(source, group->dict, false).Read(InFolder(filePath, languageFolder));
    if (hasFallback)
    {
        // `|=` runs the read even when the translation was loaded; a short-circuiting `||` would
        // skip it and leave gaps unfilled. One file of the two is enough for success.
        loaded |= LocaleFileReader(source, group->dict, true).Read(InFolder(filePath, DefaultLanguageFolder));
    }
    // A new group is stored only after a successful read, so a failed load does not make
    // IsGroupExists true.
    if (loaded)
    {
        groups.try_emplace(groupName, std::move(group));
    }
    return loaded;
}

void LocaleManager::DeleteGroup(std::string_view groupName)
{
    // Touches strings groups only; the items group of a scene goes with DeleteSceneStrings. A
    // caller that still holds the group can go on using it.
    if (stringsGroups.erase(groupName) == 0)
    {
        logger.ErrorFormat("Group '{0}' doesn't exist!", groupName);
    }
}

bool LocaleManager::LoadSceneStrings(const std::string& sceneName, const std::string& scenePath)
{
    // A name found in either map blocks the load, so a scene's strings must be deleted before they
    // are loaded again.
    if (IsGroupExists(sceneName))
    {
        logger.ErrorFormat("Localization resources for scene '{0}' is already loaded!", sceneName);
        return false;
    }
    // Both loads run before the results are combined, so finding strings never skips the items. A
    // missing file is not logged here, as a scene may have just one of them.
    const bool hasStrings = LoadInto(stringsGroups, sceneName, Utils::PathCombine(scenePath, "strings"));
    const bool hasItems = LoadInto(itemsGroups, sceneName, Utils::PathCombine(scenePath, "items"));
    return hasStrings || hasItems;
}

void LocaleManager::DeleteSceneStrings(std::string_view sceneName)
{
    // Nothing is logged when a group is absent, since a scene may have been loaded with only one
    // of the two.
    stringsGroups.erase(sceneName);
    itemsGroups.erase(sceneName);
}

bool LocaleManager::IsGroupExists(std::string_view groupName) const
{
    return Find(stringsGroups, groupName) || Find(itemsGroups, groupName);
}

std::shared_ptr<LocaleGroup> LocaleManager::GetGroup(std::string_view groupName, bool createEmpty) const
{
    return FindOrEmpty(stringsGroups, groupName, createEmpty);
}

std::shared_ptr<LocaleGroup> LocaleManager::GetItemsGroup(std::string_view sceneName, bool createEmpty) const
{
    return FindOrEmpty(itemsGroups, sceneName, createEmpty);
}

std::string LocaleManager::GetString(std::string_view groupName, std::string_view key) const
{
    const auto group = FindForKey(stringsGroups, groupName, key);
    // The marker is built here only when the group is missing; for a missing key the group builds
    // the same form itself.
    return group ? group->GetString(key) : std::string(NoLocStr).append(key);
}

std::string LocaleManager::GetString(const ILocaleKey& key) const
{
    // For a key without a group, Group() logs an error and gives an empty name, which is then
    // looked up like any other.
    return GetString(key.Group(), key.Key());
}

std::string LocaleManager::GetItemString(std::string_view sceneName, std::string_view item) const
{
    const auto group = FindForKey(itemsGroups, sceneName, item);
    return group ? group->GetString(item) : std::string(NoLocStr).append(item);
}

std::optional<std::string> LocaleManager::TryGetString(std::string_view groupName, std::string_view key) const
{
    const auto group = FindForKey(stringsGroups, groupName, key);
    return group ? group->TryGetString(key) : std::nullopt;
}

std::optional<std::string> LocaleManager::TryGetString(const ILocaleKey& key) const
{
    return TryGetString(key.Group(), key.Key());
}

std::optional<std::string> LocaleManager::GetKeyByRegex(std::string_view groupName, const std::string& expression) const
{
    const auto group = FindForSearch(groupName);
    return group ? group->GetKeyByRegex(expression) : std::nullopt;
}

std::optional<std::vector<std::string>> LocaleManager::GetKeysByRegex(std::string_view groupName,
                                                                      const std::string& expression) const
{
    const auto group = FindForSearch(groupName);
    // Keeps two cases apart: nothing for a missing group, and an empty list for a group in which
    // no key matches.
    return group ? std::optional(group->GetKeysByRegex(expression)) : std::nullopt;
}

bool LocaleManager::IsAnyKeyMatchRegex(std::string_view groupName, const std::string& expression) const
{
    const auto group = FindForSearch(groupName);
    // False may also mean that the group is missing, which only the log tells.
    return group && group->IsAnyKeyMatchRegex(expression);
}

std::shared_ptr<LocaleGroup> LocaleManager::Find(const Groups& groups, std::string_view name)
{
    // Silent on a missing name, so that each caller can decide whether that is an error. The
    // returned pointer shares ownership of the group.
    const auto found = groups.find(name);
    return found != groups.end() ? found->second : nullptr;
}

std::shared_ptr<LocaleGroup> LocaleManager::FindOrEmpty(const Groups& groups, std::string_view name, bool createEmpty)
{
    if (auto group = Find(groups, name))
    {
        return group;
    }
    if (createEmpty)
    {
        // A new nameless group on each call, never put into the map, so IsGroupExists stays false.
        // Asking for it also avoids the error below.
        return std::make_shared<LocaleGroup>();
    }
    logger.ErrorFormat("There is no locale group '{0}'", name);
    return nullptr;
}

std::shared_ptr<LocaleGroup> LocaleManager::FindForKey(const Groups& groups, std::string_view name,
                                                       std::string_view key)
{
    auto group = Find(groups, name);
    if (!group)
    {
        logger.ErrorFormat("There is no such items group: '{0}', key: '{1}'", name, key);
    }
    return group;
}

std::shared_ptr<LocaleGroup> LocaleManager::FindForSearch(std::string_view name) const
{
    // Only strings groups are searched, so a scene that has nothing but items counts as missing
    // here.
    auto group = Find(stringsGroups, name);
    if (!group)
    {
        logger.ErrorFormat("There is no such group: '{0}'", name);
    }
    return group;
}

} // namespace OrvelEngine
