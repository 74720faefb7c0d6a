#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"
#include "platform/text/maps.h"
#include "platform/types/result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text files that describe an atlas's sprites: the sprite list, and the group's nine-slice borders.

namespace Platform
{
class Texture;
}

namespace OrvelEngine::ResourceSystem
{

class ZipPack;
struct TextureAtlasData;

/// Left, bottom, right and top border widths in texture pixels, by sprite name.
using SpriteBorders = IgnoreCaseMap<Vector4>;

/// One line of a sprite list. All lengths are texture pixels.
struct SpriteData
{
    std::string Name;
    /// The bottom-left corner, counted from the texture's own.
    Vector2 PositionInTexture;
    Vector2 SizeInTexture;
    /// The size that the sprite stands for.
    Vector2 SizeOriginal;
    Vector4 Borders;
    bool Tiled = false;
    bool Rotated = false;
};

/// The file "borders.json": `{"sprite": {"2": {"x": left, "y": bottom, "z": right, "w": top}}}`, where "2" is the
/// pixel density that the widths are for.
class BordersData
{
public:
    /// A pack without the file has no borders; a file that does not parse is a failure.
    static Result<BordersData> LoadBordersData(const ZipPack& zipPack);
    static Result<BordersData> DeserializeFromJsonString(std::string_view text);

    SpriteBorders GetBordersDataForPpu(int ppu) const;

private:
    IgnoreCaseMap<std::map<int, Vector4>> data;
};

namespace GraphResourceHelper
{

/// Reads `name {Rect=x y width height; Size=width height}`, where y counts from the top and the size is optional.
/// Logs why it gives nothing.
std::optional<SpriteData> ParseSpriteListString(std::string_view line, const Texture& atlasTexture);

/// The atlas's sprites, up to the first line that does not parse.
std::vector<SpriteData> GetSpriteDataFromStrings(const TextureAtlasData& atlasData, const SpriteBorders& borders);

} // namespace GraphResourceHelper

} // namespace OrvelEngine::ResourceSystem
