#pragma once

#include "engine/resources/graphics/graph_resource_interfaces.h"

#include <memory>
#include <span>
#include <string>

namespace OrvelEngine::ResourceSystem
{

class ZipPack;

/// Reads layout lists, whose lines `name {Position=x y}` place a scene's items in the artwork's pixels.
class LayoutDataManager
{
public:
    /// The group's layout in world units, or null when it has none. Everyone who asks while it is held gets the same
    /// one. Without a pack, the group's own is opened for the purpose.
    static std::shared_ptr<const LayoutPositions> TryGetResourceLayoutData(const std::string& resourceName,
                                                                           const ZipPack* pack, int ppu);

    /// Lines that do not parse are skipped with a warning.
    static LayoutPositions GetLayoutDataFromStrings(const std::string& resourceName, std::span<const std::string> lines,
                                                    int ppu);
    static std::string GetPpuLayoutName(int ppu);
};

} // namespace OrvelEngine::ResourceSystem
