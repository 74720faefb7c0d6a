/*
 * Looks up inline icons by name, in an asset's own map and then through its fallbacks. One version
 * counter serves all assets and the choice of the default, and each setter here raises it, so a
 * single comparison tells a user of icons that something has changed.
 */
#include "platform/ui/text/text_sprite_asset.h"

#include "platform/types/type.h"

namespace Platform
{

namespace
{

std::shared_ptr<TextSpriteAsset> defaultAsset;
std::uint64_t version = 0;

} // namespace

void TextSpriteAsset::Describe(Type<TextSpriteAsset>& type)
{
    type.StaticProperty("Default", &TextSpriteAsset::Default, &TextSpriteAsset::SetDefault);
}

std::shared_ptr<TextSpriteAsset> TextSpriteAsset::Default()
{
    return defaultAsset;
}

void TextSpriteAsset::SetDefault(std::shared_ptr<TextSpriteAsset> asset)
{
    defaultAsset = std::move(asset);
    ++version;
}

std::uint64_t TextSpriteAsset::Version()
{
    return version;
}

void TextSpriteAsset::AddSprite(std::string name, TextSprite icon)
{
    icons.insert_or_assign(std::move(name), std::move(icon));
    ++version;
}

const TextSprite* TextSpriteAsset::Find(std::string_view name) const
{
    if (const auto own = icons.find(name); own != icons.end())
    {
        return &own->second;
    }
    // Fallbacks are searched in order, each with its own fallbacks before the next one; empty
    // entries are skipped.
    for (const auto& fallback : fallbacks)
    {
        if (const TextSprite* icon = fallback ? fallback->Find(name) : nullptr)
        {
            return icon;
        }
    }
    return nullptr;
}

void TextSpriteAsset::SetFallbacks(std::vector<std::shared_ptr<TextSpriteAsset>> value)
{
    fallbacks = std::move(value);
    ++version;
}

} // namespace Platform
