#pragma once

#include "engine/resources/catalogue/resource_files_info.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// Tells where in the bundles a group's assets lie. Keys ignore case.
class ResPathsProvider
{
public:
    static ResPathsProvider& Instance();
    /// Empties the table.
    static void Reset();

    /// The prefix to which the group's file names are appended.
    std::optional<std::string> GetResourcePath(ResourceType resourceType, std::string_view resourceKey,
                                               bool showLog = true) const;
    bool HasResourcePath(ResourceType resourceType, std::string_view resourceKey) const;
    /// Sorted.
    std::vector<std::string> GetResourcesKeys(ResourceType resourceType) const;

    void LoadResTypes(ResTypesKeyPathsDictionary resTypesKeyPaths);

private:
    const std::string* Find(ResourceType resourceType, std::string_view resourceKey) const;

    ResTypesKeyPathsDictionary paths;
};

} // namespace OrvelEngine::ResourceSystem
