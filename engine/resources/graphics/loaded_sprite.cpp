/*
 * Cuts one sprite out of an atlas texture from its record and bundles it with the atlas's
 * materials and language. The record decides the rectangle, the pivot and whether the texture must
 * repeat. The platform sprite's constructor then accepts or rejects the result, and a rejection is
 * logged and turned into null, so callers have to check for it.
 */
#include "engine/resources/graphics/loaded_sprite.h"

#include "engine/core/logger.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/graphics/sprite_list.h"
#include "platform/graphics/sprite.h"

#include <stdexcept>

namespace OrvelEngine::ResourceSystem
{

namespace
{

const ConsoleLogger Logger("LoadedSprite");

} // namespace

std::shared_ptr<LoadedSprite> LoadedSprite::Create(const TextureAtlasData& atlas, const SpriteData& data,
                                                   std::string groupName, std::shared_ptr<const GraphProfile> profile,
                                                   ResourceType type)
{
    // A tiled sprite takes its original size as the rectangle, which may run past its area in the
    // atlas: a 16 by 16 tile that stands for 64 by 64 asks for 64 by 64, and the repeat wrap below
    // covers what lies beyond the texture's edge.
    const Vector2 size = data.Tiled ? data.SizeOriginal : data.SizeInTexture;
    const Rect area{data.PositionInTexture.x, data.PositionInTexture.y, size.x, size.y};
    const Vector2 pivot(data.Rotated ? 1.0f : 0.0f, 0.0f);
    // The wrap belongs to the texture, so one tiled record changes it for every sprite cut from
    // this atlas.
    if (data.Tiled)
    {
        atlas.texture->SetWrap(WrapMode::Repeat);
    }

    std::shared_ptr<Platform::Sprite> sprite;
    try
    {
        sprite = std::make_shared<Platform::Sprite>(atlas.texture, area, pivot, static_cast<float>(profile->Ppu),
                                                    data.Borders);
    }
    catch (const std::invalid_argument& error)
    {
        // The atlas goes with the reason, so that the line says which file to replace.
        Logger.ErrorFormat("Can't create sprite '{0}'. Exception: {1} (atlas '{2}')!", data.Name, error.what(),
                           atlas.textureName);
        return nullptr;
    }
    sprite->SetName(data.Name);
    // A rotated record has its pivot at the right edge, so its bounds start left of zero; with the
    // pivot at the left edge they start at zero.
    if (sprite->Bounds().x < 0)
    {
        Logger.WarningFormat(
            "Rotated sprite detected! You should update resources. Name: '{0}' Group: '{1}' Language: '{2}'", data.Name,
            groupName, atlas.langCode);
    }

    return std::make_shared<LoadedSprite>(LoadedSprite{.Name = data.Name,
                                                       .Sprite = std::move(sprite),
                                                       .SizeInTexture = data.SizeInTexture,
                                                       .SizeOriginal = data.SizeOriginal,
                                                       .SpriteMaterial = atlas.materialSprite,
                                                       .UiMaterial = atlas.materialUI,
                                                       .Profile = std::move(profile),
                                                       .ResType = type,
                                                       .Language = atlas.langCode,
                                                       .GroupName = std::move(groupName)});
}

} // namespace OrvelEngine::ResourceSystem
