#pragma once

#include "platform/core/object.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace Platform
{

class Material;
class Sprite;

/// An icon that texts show for <sprite name="...">. At scale 1 it is one em high and centred on the capitals.
struct TextSprite
{
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;
    /// In the sprite's pixels: its left edge from the pen, its top above the baseline (0 centres it) and how far the
    /// pen moves (0 is the sprite's width).
    float bearingX = 0;
    float bearingY = 0;
    float advance = 0;
    float scale = 1;
};

/// Inline icons by name, and further assets to search for those it lacks. Texts follow every change.
class TextSpriteAsset : public virtual Object
{
public:
    static void Describe(Type<TextSpriteAsset>& type);

    /// The asset of texts that name none.
    static std::shared_ptr<TextSpriteAsset> Default();
    static void SetDefault(std::shared_ptr<TextSpriteAsset> asset);
    /// Rises whenever any asset, or the choice of the default one, changes.
    static std::uint64_t Version();

    void AddSprite(std::string name, TextSprite icon);
    /// Searches this asset and then its fallbacks, which must not lead back to it.
    const TextSprite* Find(std::string_view name) const;

    const std::vector<std::shared_ptr<TextSpriteAsset>>& Fallbacks() const { return fallbacks; }
    void SetFallbacks(std::vector<std::shared_ptr<TextSpriteAsset>> value);

private:
    std::map<std::string, TextSprite, std::less<>> icons;
    std::vector<std::shared_ptr<TextSpriteAsset>> fallbacks;
};

} // namespace Platform
