/*
 * Turns a group's layout list into positions in world units and shares the result between callers
 * through weak pointers. A request is answered from the cache while somebody still holds the
 * layout. Otherwise the list is read from the caller's pack, or from one opened just for the call,
 * then parsed line by line and cached again.
 */
#include "engine/resources/graphics/layout_data_manager.h"

#include "engine/core/logger.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/brace_line.h"
#include "engine/resources/graphics/packed_resource_helper.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("LayoutDataManager");

IgnoreCaseMap<std::weak_ptr<const LayoutPositions>> cachedLayouts;

} // namespace

std::shared_ptr<const LayoutPositions> LayoutDataManager::TryGetResourceLayoutData(const std::string& resourceName,
                                                                                   const ZipPack* pack, int ppu)
{
    // A miss leaves an empty entry behind, which locks to null next time, so a group without a
    // layout is looked up again on the next request.
    if (auto cached = cachedLayouts[resourceName].lock())
    {
        return cached;
    }

    const auto ownPack = pack ? nullptr : PackedResourceHelper::TryLoadResourceMainZipPack(resourceName, resourceName);
    const ZipPack* source = pack ? pack : ownPack.get();
    const auto lines = source ? source->TryGetEntryStrings(GetPpuLayoutName(ppu)) : std::nullopt;
    // The lines are strings of their own, so the pack can go back before they are parsed, and also
    // when no list was found.
    ZipPacksManager::TryUnLoadZipPack(ownPack, resourceName);
    if (!lines)
    {
        return nullptr;
    }

    auto layout = std::make_shared<const LayoutPositions>(GetLayoutDataFromStrings(resourceName, *lines, ppu));
    cachedLayouts[resourceName] = layout;
    return layout;
}

LayoutPositions LayoutDataManager::GetLayoutDataFromStrings(const std::string& resourceName,
                                                            std::span<const std::string> lines, int ppu)
{
    const float unitsPerPixel = 1.0f / static_cast<float>(ppu);
    LayoutPositions positions;
    for (const std::string& line : lines)
    {
        const BraceLine parsed(line);
        const auto pixels = parsed.FindNumbers("Position=", 2);
        if (!pixels)
        {
            Logger.WarningFormat("Can't parse layout data string: '{0}' for graph resource '{1}'!", line, resourceName);
            continue;
        }
        // With a ppu of 2, "Position=30 10" becomes (15, 5). A name that occurs twice keeps its
        // last position.
        positions[parsed.Name()] =
            Vector2(static_cast<float>((*pixels)[0]), static_cast<float>((*pixels)[1])) * unitsPerPixel;
    }
    return positions;
}

std::string LayoutDataManager::GetPpuLayoutName(int ppu)
{
    return ppu == 1 ? "layouts.list" : Format("layouts@{0}x.list", ppu);
}

} // namespace OrvelEngine::ResourceSystem
