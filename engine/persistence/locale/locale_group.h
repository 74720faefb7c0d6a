#pragma once

#include "engine/core/vocabulary.h"
#include "engine/persistence/locale/locale_file_reader.h"
#include "engine/persistence/locale/locale_key.h"
#include "platform/core/object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// The localised texts of one window, scene or topic. Keys ignore case.
class LocaleGroup final : public virtual Object
{
public:
    /// What a missing text is shown as, followed by its key.
    static constexpr std::string_view NoLocStr = "!L!";

    static void Describe(Type<LocaleGroup>& type);

    explicit LocaleGroup(std::string name = {});

    const std::string& Name() const { return name; }

    /// A missing key is logged, and gives "!L!" and the key.
    std::string GetString(std::string_view key) const;
    std::string GetString(const ILocaleKey& key) const;

    /// A missing key is no error here.
    std::optional<std::string> TryGetString(std::string_view key) const;
    std::optional<std::string> TryGetString(const ILocaleKey& key) const;

    // The expression ignores case and may match anywhere in a key. Keys are tried in the order they were loaded.
    std::optional<std::string> GetKeyByRegex(const std::string& expression) const;
    std::vector<std::string> GetKeysByRegex(const std::string& expression) const;
    bool IsAnyKeyMatchRegex(const std::string& expression) const;

private:
    friend class LocaleManager;

    const std::string& KeyWithoutGroup(const ILocaleKey& key) const;
    std::vector<std::string> MatchKeys(const std::string& expression, std::size_t most) const;

    std::string name;
    StringTable dict;
};

} // namespace OrvelEngine
