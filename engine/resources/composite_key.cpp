/*
 * Splits a resource key into group and name at the first colon and keeps the joined full key
 * beside the parts. Both setters rebuild the full key through `JoinParts`, so the three strings
 * stay in step.
 */
#include "engine/resources/composite_key.h"

#include "platform/core/console.h"

namespace OrvelEngine::ResourceSystem::inline Internal
{

CompositeKey::CompositeKey(std::string_view key)
{
    if (!ValidateInputKey(key))
    {
        return;
    }
    const std::size_t split = key.find(delimiter);
    // The group is assigned directly because `SetResourceName` joins the parts right after it.
    // "hud:icon:2" gives the group "hud" and the name "icon:2"; "hud" gives an empty name and the
    // full key "hud".
    groupName = key.substr(0, split);
    SetResourceName(split == std::string_view::npos ? std::string_view() : key.substr(split + 1));
}

CompositeKey::CompositeKey(std::string_view group, std::string_view name)
{
    if (ValidateInputKey(group))
    {
        groupName = group;
        SetResourceName(name);
    }
}

std::string_view CompositeKey::FullKeyOf(std::string_view key)
{
    // Split at the first colon and joined again, the key comes back as it was unless nothing follows that colon.
    const std::size_t split = key.find(delimiter);
    // "hud:" has its colon at 3 and a size of 4, so "hud" comes back; "hud:a" comes back whole.
    // The view is valid as long as the text behind `key`.
    return split != std::string_view::npos && split + 1 == key.size() ? key.substr(0, split) : key;
}

bool CompositeKey::ValidateInputKey(std::string_view key, bool showLog)
{
    if (key.empty() && showLog)
    {
        Console::Error("Can't create null or empty key.");
    }
    return !key.empty();
}

bool CompositeKey::HasDelimiter(std::string_view inputKey)
{
    return inputKey.find(delimiter) != std::string_view::npos;
}

void CompositeKey::SetGroupName(std::string_view group)
{
    groupName = group;
    JoinParts();
}

void CompositeKey::SetResourceName(std::string_view name)
{
    resourceName = name;
    JoinParts();
}

void CompositeKey::JoinParts()
{
    // An empty name adds no colon, so "hud:" and "hud" end up as the same full key.
    fullKey = resourceName.empty() ? groupName : groupName + delimiter + resourceName;
}

} // namespace OrvelEngine::ResourceSystem::inline Internal
