#pragma once

#include "engine/core/destroy_object.h"
#include "engine/core/vocabulary.h"
#include "engine/persistence/locale/locale_file_reader.h"
#include "engine/persistence/locale/locale_group.h"
#include "platform/core/object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// Every localised text of the running game, in named groups; names and keys ignore case. A file is read from the
/// current language's folder and then from the default one, so a translation may be partial. A missing text never
/// fails the caller: it is logged, and comes back as "!L!" and its key.
class LocaleManager final : public IDestroyObject
{
public:
    using LocaleGroup = OrvelEngine::LocaleGroup;

    static constexpr std::string_view NoLocStr = LocaleGroup::NoLocStr;

    static void Describe(Type<LocaleManager>& type);

    /// For the application's language, which is read only here, and the files in the asset bundles.
    static void Initialize();
    static void Initialize(const std::string& language, LocaleTextSource source);

    /// Null before `Initialize` and after `DestroyObject`.
    static LocaleManager* Instance();
    void DestroyObject() override;

    LocaleManager(const std::string& language, LocaleTextSource source);

    /// Loads "Assets/GameData/…", given without its extension, into a new or existing group. An empty group name
    /// stands for the file's name.
    bool LoadStrings(const std::string& filePath, std::string groupName = {}, bool ignoreLackOfFile = false);
    void DeleteGroup(std::string_view groupName);

    /// Looks among the items groups too.
    bool IsGroupExists(std::string_view groupName) const;

    /// A missing group is logged and gives null or, with `createEmpty`, gives an empty group that is not kept.
    std::shared_ptr<LocaleGroup> GetGroup(std::string_view groupName, bool createEmpty = false) const;
    std::shared_ptr<LocaleGroup> GetItemsGroup(std::string_view sceneName, bool createEmpty = false) const;

    std::string GetString(std::string_view groupName, std::string_view key) const;
    std::string GetString(const ILocaleKey& key) const;
    std::string GetItemString(std::string_view sceneName, std::string_view item) const;

    /// A missing key is no error here; a missing group still is.
    std::optional<std::string> TryGetString(std::string_view groupName, std::string_view key) const;
    std::optional<std::string> TryGetString(const ILocaleKey& key) const;

    std::optional<std::string> GetKeyByRegex(std::string_view groupName, const std::string& expression) const;

    /// Nothing when the group is missing.
    std::optional<std::vector<std::string>> GetKeysByRegex(std::string_view groupName,
                                                           const std::string& expression) const;
    bool IsAnyKeyMatchRegex(std::string_view groupName, const std::string& expression) const;

    /// Loads the files "strings" and "items" of a scene's folder into groups named after the scene. True when either
    /// was there.
    bool LoadSceneStrings(const std::string& sceneName, const std::string& scenePath);
    void DeleteSceneStrings(std::string_view sceneName);

private:
    using Groups = IgnoreCaseMap<std::shared_ptr<LocaleGroup>>;

    static std::shared_ptr<LocaleGroup> Find(const Groups& groups, std::string_view name);
    static std::shared_ptr<LocaleGroup> FindOrEmpty(const Groups& groups, std::string_view name, bool createEmpty);
    static std::shared_ptr<LocaleGroup> FindForKey(const Groups& groups, std::string_view name, std::string_view key);
    std::shared_ptr<LocaleGroup> FindForSearch(std::string_view name) const;

    bool LoadInto(Groups& groups, const std::string& groupName, const std::string& filePath);

    LocaleTextSource source;
    std::string languageFolder;
    bool hasFallback;
    Groups stringsGroups;
    Groups itemsGroups;
};

} // namespace OrvelEngine
