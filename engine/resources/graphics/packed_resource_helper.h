#pragma once

#include "engine/core/graph_profile.h"
#include "engine/resources/recipient.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

class ZipPack;

/// One atlas in a pack: a sprite list, and a texture of the same base name.
struct ZipPackedAtlas
{
    std::shared_ptr<ZipPack> zipPack;
    std::string spriteListName;
    std::string atlasLocale;
    GraphResourcesFormats atlasFormat = GraphResourcesFormats::none;
};

/// Names a group's packs and lists the atlases in them.
namespace PackedResourceHelper
{

/// A sprite list whose entry name is at least this long has text drawn in it, and language packs replace it.
inline constexpr std::size_t LocalizedSpriteListNameLength = std::string_view("atlas_locale_0.xxx").size();

struct GraphPackNames
{
    std::shared_ptr<const GraphProfile> profile;
    std::string mainPack;
    /// Empty in the internal language.
    std::string localePack;
};

/// Nothing when the catalogue has no graphic archive for the group.
std::optional<GraphPackNames> GetPackedGraphResourcesNames(std::string_view group);

/// The group's pack of layouts and borders, in the current language if there is one.
std::shared_ptr<ZipPack> TryLoadResourceMainZipPack(const std::string& group, const Recipient& owner);

/// The atlas of a single sprite.
std::optional<ZipPackedAtlas> GetZipPackAtlas(const std::shared_ptr<ZipPack>& pack, const std::string& entryName,
                                              const std::string& locale, GraphResourcesFormats format);

/// Every atlas of the pack; with an empty locale, only those that are the same in all languages.
std::vector<ZipPackedAtlas> GetZipPackAtlases(const std::shared_ptr<ZipPack>& pack, const std::string& locale,
                                              GraphResourcesFormats format);

/// Releases each pack of the list once, and empties the list.
void UnloadPackedResources(std::vector<ZipPackedAtlas>& atlases, const Recipient& owner);

} // namespace PackedResourceHelper

} // namespace OrvelEngine::ResourceSystem
