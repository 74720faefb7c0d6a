/*
 * Turns a sprite recipe into PNG bytes with its size, border and position. Render completes the
 * recipe, takes out the fields that do not change the pixels, and uses the JSON text of the rest
 * as the cache key for what Paint draws. Paint starts from an icon or an SVG document, and
 * EmbedIcons comes back to Paint through the same cache for the icons inside a document. Whatever
 * changes the pixels must therefore be in the fields before the key is made.
 */
#include "tools/content_builder/art/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

#include <openssl/evp.h>

#include "tools/content_builder/art/filters.h"
#include "tools/content_builder/art/svg.h"

namespace Content
{

namespace
{

constexpr float DefaultIconSize = 128;
constexpr float MaxIconSize = 1024;
// Outline and shadow grow with a picture up to the size below; on a larger one they would look heavy.
constexpr float OutlineShare = 0.02f;
constexpr float ShadowShare = 0.022f;
constexpr float LargestDecoratedSize = 180;

int Round(float value)
{
    return static_cast<int>(std::lround(value));
}

/// The recipe with its shorthands spelt out and its file read, so that it alone decides what the picture is.
Json Complete(Json fields, const SourceTree& tree)
{
    if (fields.is_string())
    {
        fields = Json{{"icon", fields}};
    }
    CheckFields(fields, {"icon", "svg", "file", "size", "scale", "border", "position", "outline", "shadow", "hue",
                         "saturation", "brightness", "flip", "blur"});
    if (fields.count("icon") + fields.count("svg") + fields.count("file") != 1)
    {
        throw std::runtime_error("a sprite needs exactly one of 'icon', 'svg' and 'file'");
    }
    if (fields.contains("file"))
    {
        // The file's contents take the place of its name, so the cache key changes when the
        // drawing does.
        fields["svg"] = ReadRecipeFile(fields, tree);
        fields.erase("file");
    }
    const std::string document = fields.value("svg", "");
    for (const std::string name : {"border", "position"})
    {
        if (const auto attribute = FindAttribute(RootTag(document), "data-" + name))
        {
            std::istringstream numbers(*attribute);
            // A field of the recipe wins, since emplace leaves it alone. Reading stops at the
            // first text that is not a number: "12 8 12 8" gives four numbers, but "12,8,12,8"
            // gives one, which TakeLengths refuses.
            fields.emplace(name, std::vector<float>(std::istream_iterator<float>(numbers), {}));
        }
    }
    return fields;
}

/// Removes a list of lengths from the recipe and returns it in pixels.
template <int Count>
std::optional<glm::vec<Count, int>> TakeLengths(Json& fields, const std::string& name, float scale)
{
    if (!fields.contains(name))
    {
        return std::nullopt;
    }
    if (!fields[name].is_array() || fields[name].size() != Count)
    {
        throw std::runtime_error("'" + name + "' needs " + std::to_string(Count) + " numbers");
    }
    glm::vec<Count, int> lengths{};
    for (int index = 0; index < Count; ++index)
    {
        lengths[index] = Round(fields[name][index].get<float>() * scale);
    }
    // Left in, the length would be part of the cache key, and two sprites that differ only in
    // their border would be painted twice.
    fields.erase(name);
    return lengths;
}

std::string Base64(const Bytes& bytes)
{
    // The encoder writes four characters for each three bytes begun, and a closing zero: 4 bytes
    // need 8 + 1, which is the 9 reserved here. The resize then drops the zero.
    std::string text(bytes.size() * 4 / 3 + 4, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text)
{
    std::string bytes(text.size() * 3 / 4 + 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
    {
        throw std::runtime_error("its data is not base64");
    }
    // The decoder counts the padding as bytes.
    const auto padding = static_cast<int>(text.size() - text.find_last_not_of('=') - 1);
    // "TQ==" decodes to 3 bytes, of which 2 are padding, so 1 is left.
    bytes.resize(static_cast<std::size_t>(std::max(length - padding, 0)));
    return bytes;
}

/// A picture that is not an icon would ship as an empty space if it did not decode, so it is checked here.
void CheckPicture(const std::string& address)
{
    constexpr std::string_view PngData = "data:image/png;base64,";
    if (!address.starts_with(PngData))
    {
        constexpr std::size_t Shown = 40;
        throw std::runtime_error("an <image> shows an icon: or plain-icon: name, or PNG data, not '" +
                                 address.substr(0, Shown) + (address.size() > Shown ? "...'" : "'"));
    }
    try
    {
        DecodePng(FromBase64(std::string_view(address).substr(PngData.size())));
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(std::string("the picture of an <image> cannot be read: ") + error.what());
    }
}

} // namespace

Sprite SpriteRenderer::Render(const Recipe& recipe, const SourceTree& tree) const
{
    try
    {
        Json fields = Complete(recipe.fields, tree);
        // The border is part of the picture and grows with the recipe's scale; the position does
        // not. At a scale of 1.5 a border of 10 becomes 30 pixels.
        Sprite sprite{.name = recipe.name,
                      .border = TakeLengths<4>(fields, "border", PixelsPerUnit * fields.value("scale", 1.0f)),
                      .position = TakeLengths<2>(fields, "position", PixelsPerUnit)};
        sprite.png = cache.Get(fields.dump(), [&] { return EncodePng(Paint(fields)); });
        sprite.size = PngSize(sprite.png);
        if (const auto& border = sprite.border;
            border && (border->x + border->z > sprite.size.x || border->y + border->w > sprite.size.y))
        {
            throw std::runtime_error("the border is wider than the picture");
        }
        return sprite;
    }
    catch (const std::exception& error)
    {
        throw recipe.Error(error.what());
    }
}

Bitmap SpriteRenderer::Paint(const Json& fields) const
{
    const float scale = PixelsPerUnit * fields.value("scale", 1.0f);
    const bool isIcon = fields.contains("icon");
    Bitmap bitmap;
    if (isIcon)
    {
        const float size = fields.value("size", DefaultIconSize);
        // The limits apply to pixels, so the recipe's scale counts: at scale 1 a size of 4 comes
        // to 8 pixels and just passes, and at scale 2 a size of 2 does.
        if (size * scale < 8 || size * scale > MaxIconSize * PixelsPerUnit)
        {
            throw std::runtime_error("an icon's size is from 4 to 1024");
        }
        bitmap = Bitmap(Round(size * scale), Round(size * scale));
    }
    else
    {
        bitmap = RenderSvg(EmbedIcons(fields.at("svg"), scale), scale);
    }

    const float extent =
        std::min(static_cast<float>(std::min(bitmap.width, bitmap.height)), LargestDecoratedSize * scale);
    // The field is in canvas units and the default in pixels, hence the division before the common
    // multiplication. A 128 unit icon at scale 1 is 256 pixels wide: its outline is 2.56 units or
    // 5.12 pixels, and its shadow 5.632 pixels.
    const float outline = fields.value("outline", isIcon ? extent * OutlineShare / scale : 0.0f) * scale;
    const float shadow = fields.value("shadow", isIcon) ? extent * ShadowShare : 0;
    if (isIcon)
    {
        // Icons bring a margin of their own, which is nearly room enough.
        const int inset = std::min(Round((outline + shadow) / 2), bitmap.width / 4);
        // Moved up by half the shadow to leave room below: the 256 pixel icon has an inset of 5,
        // so it is rendered at 246 pixels and drawn at 5, 2. Limiting the inset to a quarter of
        // the width keeps at least half of it for the icon.
        bitmap.Draw(icons.Render(fields.at("icon"), bitmap.width - 2 * inset), inset, inset - Round(shadow / 2));
    }

    // Colours change before the outline and shadow are added, so those keep their own.
    if (fields.contains("hue") || fields.contains("saturation") || fields.contains("brightness"))
    {
        Recolour(bitmap, fields.value("hue", 0.0f), fields.value("saturation", 1.0f), fields.value("brightness", 1.0f));
    }
    if (fields.value("flip", false))
    {
        Flip(bitmap);
    }
    if (outline > 0)
    {
        AddOutline(bitmap, outline);
    }
    if (shadow > 0)
    {
        AddShadow(bitmap, shadow);
    }
    if (const float blur = fields.value("blur", 0.0f); blur > 0)
    {
        Blur(bitmap, blur * scale);
    }
    return bitmap;
}

/// Replaces the address of each `<image href="icon:NAME">` and `"plain-icon:NAME"` by the icon itself.
std::string SpriteRenderer::EmbedIcons(std::string document, float scale) const
{
    // Text is replaced only after `at`, which stays valid, and base64 has no "<", so embedded data
    // cannot look like another tag.
    for (size_t at = document.find("<image"); at != std::string::npos; at = document.find("<image", at + 1))
    {
        const std::string tag = document.substr(at, document.find('>', at) - at);
        const std::string address = FindAttribute(tag, "href").value_or(FindAttribute(tag, "xlink:href").value_or(""));
        const bool plain = address.starts_with("plain-icon:");
        if (!plain && !address.starts_with("icon:"))
        {
            CheckPicture(address);
            continue;
        }
        // Paint multiplies by PixelsPerUnit, so it is divided out here: a scale of 2 is passed as
        // 1. A tag without a width gives a size of 0, which Paint refuses.
        Json fields = {{"icon", address.substr(address.find(':') + 1)},
                       {"size", std::atof(FindAttribute(tag, "width").value_or("").c_str())},
                       {"scale", scale / PixelsPerUnit}};
        if (plain)
        {
            fields.update({{"outline", 0}, {"shadow", false}});
        }
        const Bytes png = cache.Get(fields.dump(), [&] { return EncodePng(Paint(fields)); });
        document.replace(at + tag.find(address), address.size(), "data:image/png;base64," + Base64(png));
    }
    return document;
}

} // namespace Content
