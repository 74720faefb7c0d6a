#pragma once

#include "engine/core/vocabulary.h"

#include <string>
#include <string_view>

namespace OrvelEngine::ResourceSystem::inline Internal
{

/// A resource key taken apart: "group" or "group:name".
class CompositeKey
{
public:
    static constexpr char delimiter = ':';

    /// An invalid key.
    CompositeKey() = default;
    /// Splits at the first colon. An empty text is logged and gives an invalid key.
    explicit CompositeKey(std::string_view key);
    /// An empty group is logged and gives an invalid key.
    CompositeKey(std::string_view group, std::string_view name);

    /// The full key that `key` makes, as a view into it, with nothing logged: the text itself, but for a name left
    /// empty by a closing colon, as in "hud:", which names the group alone.
    static std::string_view FullKeyOf(std::string_view key);
    static bool ValidateInputKey(std::string_view key, bool showLog = true);
    static bool HasDelimiter(std::string_view inputKey);

    const std::string& FullKey() const { return fullKey; }
    const std::string& GroupName() const { return groupName; }
    const std::string& ResourceName() const { return resourceName; }
    void SetGroupName(std::string_view group);
    void SetResourceName(std::string_view name);

    bool Valid() const { return !fullKey.empty(); }
    bool HasResourceName() const { return !resourceName.empty(); }
    std::string ToString() const { return fullKey; }

private:
    void JoinParts();

    std::string groupName;
    std::string resourceName;
    std::string fullKey;
};

} // namespace OrvelEngine::ResourceSystem::inline Internal
