#include "engine/resources/catalogue/res_paths_provider.h"

#include "engine/core/logger.h"

namespace OrvelEngine::ResourceSystem
{

ResPathsProvider& ResPathsProvider::Instance()
{
    static ResPathsProvider instance;
    return instance;
}

void ResPathsProvider::Reset()
{
    Instance().paths.clear();
}

std::optional<std::string> ResPathsProvider::GetResourcePath(ResourceType resourceType, std::string_view resourceKey,
                                                             bool showLog) const
{
    const std::string* path = Find(resourceType, resourceKey);
    if (path && !path->empty())
    {
        return *path;
    }
    if (showLog)
    {
        ConsoleLogger("ResPathsProvider")
            .ErrorFormat("Can't resolve path for key '{0}' with type {1}", resourceKey, resourceType);
    }
    return std::nullopt;
}

bool ResPathsProvider::HasResourcePath(ResourceType resourceType, std::string_view resourceKey) const
{
    return Find(resourceType, resourceKey) != nullptr;
}

std::vector<std::string> ResPathsProvider::GetResourcesKeys(ResourceType resourceType) const
{
    std::vector<std::string> keys;
    if (const auto* groups = FindValue(paths, resourceType))
    {
        for (const auto& [key, path] : *groups)
        {
            keys.push_back(key);
        }
    }
    return keys;
}

void ResPathsProvider::LoadResTypes(ResTypesKeyPathsDictionary resTypesKeyPaths)
{
    paths = std::move(resTypesKeyPaths);
}

const std::string* ResPathsProvider::Find(ResourceType resourceType, std::string_view resourceKey) const
{
    const auto* groups = FindValue(paths, resourceType);
    return groups ? FindValue(*groups, resourceKey) : nullptr;
}

} // namespace OrvelEngine::ResourceSystem
