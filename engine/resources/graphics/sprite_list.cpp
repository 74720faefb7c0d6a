/*
 * Turns sprite list lines into SpriteData and adds the nine-slice borders read from JSON.
 * BordersData keeps widths by sprite and then by pixel density; GetBordersDataForPpu flattens them
 * to one density, and GetSpriteDataFromStrings looks each parsed sprite up in such a flat map.
 * Border JSON that does not parse comes back as a Failure, while a bad sprite line is logged and
 * ends the list.
 */
#include "engine/resources/graphics/sprite_list.h"

#include "engine/core/logger.h"
#include "engine/resources/graphics/brace_line.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/zip/zip_pack.h"
#include "platform/graphics/texture.h"
#include "platform/json/json_mapper.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("GraphResourceHelper");

// Gives four widths a JSON form with the members x to w. DeserializeFromJsonString unwraps it, so
// BordersData stores plain vectors.
struct BorderRecord
{
    Vector4 widths;

    void MapJson(JsonMapper& json)
    {
        json.Member("x", widths.x).Member("y", widths.y).Member("z", widths.z).Member("w", widths.w);
    }
};

// Takes 64-bit integers so that both the int fields and the wider flipped y fit without narrowing.
Vector2 ToVector(std::int64_t x, std::int64_t y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

Result<BordersData> BordersData::LoadBordersData(const ZipPack& zipPack)
{
    const auto text = zipPack.TryGetEntryString("borders.json");
    return text ? DeserializeFromJsonString(*text) : BordersData();
}

Result<BordersData> BordersData::DeserializeFromJsonString(std::string_view text)
{
    const auto records = FromJsonText<IgnoreCaseMap<std::map<int, BorderRecord>>>(text);
    if (!records)
    {
        return Failure{records.Error()};
    }
    BordersData borders;
    for (const auto& [sprite, byPpu] : *records)
    {
        for (const auto& [ppu, record] : byPpu)
        {
            borders.data[sprite][ppu] = record.widths;
        }
    }
    return borders;
}

// A sprite with no widths for this exact density is left out; it gets neither zeros nor the widths
// of another density.
SpriteBorders BordersData::GetBordersDataForPpu(int ppu) const
{
    SpriteBorders borders;
    for (const auto& [sprite, byPpu] : data)
    {
        if (const Vector4* widths = FindValue(byPpu, ppu))
        {
            borders[sprite] = *widths;
        }
    }
    return borders;
}

std::optional<SpriteData> GraphResourceHelper::ParseSpriteListString(std::string_view line, const Texture& atlasTexture)
{
    const BraceLine parsed(line);
    const auto rect = parsed.FindNumbers("Rect=", 4);
    const auto size = parsed.FindNumbers("Size=", 2);
    // Size may be missing, but a value with a space in it is taken as an attempt at two numbers
    // and must then parse. A value without a space counts as no size.
    const bool sizeIsMalformed = !size && Strings::Contains(parsed.FindValue("Size=").value_or(""), " ");
    if (!rect || sizeIsMalformed)
    {
        Logger.WarningFormat("Can't parse atlas data string: '{0}' for atlas '{1}'!", line, atlasTexture.Name());
        return std::nullopt;
    }

    const int x = (*rect)[0];
    const int width = (*rect)[2];
    const int height = (*rect)[3];
    // Flips y from the list's top edge to the texture's bottom edge: in a texture 256 high,
    // Rect=10 20 32 64 gives 256 - 64 - 20 = 172. A negative result means that the rectangle
    // reaches below the texture. The 64-bit arithmetic keeps large numbers in the line from
    // overflowing.
    const std::int64_t y = std::int64_t{atlasTexture.Height()} - height - (*rect)[1];
    if (y < 0 || y >= atlasTexture.Height() || x >= atlasTexture.Width())
    {
        Logger.ErrorFormat("Wrong sprite data for sprite '{0}' in atlas texture '{1}'!\n"
                           "x={2}, y={3}, width={4}, height={5}, texture width={6}, texture height={7}",
                           parsed.Name(), atlasTexture.Name(), x, y, width, height, atlasTexture.Width(),
                           atlasTexture.Height());
        return std::nullopt;
    }

    SpriteData sprite;
    sprite.Name = parsed.Name();
    sprite.PositionInTexture = ToVector(x, y);
    sprite.SizeInTexture = ToVector(width, height);
    sprite.SizeOriginal = size ? ToVector((*size)[0], (*size)[1]) : sprite.SizeInTexture;
    sprite.Tiled = size && atlasTexture.Wrap() == WrapMode::Repeat;
    return sprite;
}

std::vector<SpriteData> GraphResourceHelper::GetSpriteDataFromStrings(const TextureAtlasData& atlasData,
                                                                      const SpriteBorders& borders)
{
    std::vector<SpriteData> sprites;
    for (const std::string& line : atlasData.spritesRawData)
    {
        std::optional<SpriteData> sprite = ParseSpriteListString(line, *atlasData.texture);
        if (!sprite)
        {
            // No SpriteData came back, so the name is read from the raw line again.
            Logger.ErrorFormat("Can't parse sprite data for sprite '{0}' in atlas '{1}'!\nSpriteData: {2}",
                               BraceLine(line).Name(), atlasData.textureName, line);
            break;
        }
        if (const Vector4* widths = FindValue(borders, sprite->Name))
        {
            sprite->Borders = *widths;
        }
        sprites.push_back(std::move(*sprite));
    }
    return sprites;
}

} // namespace OrvelEngine::ResourceSystem
