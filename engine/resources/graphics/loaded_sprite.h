#pragma once

#include "engine/core/graph_profile.h"
#include "engine/resources/resource_type.h"
#include "platform/math/vector.h"

#include <memory>
#include <string>

namespace Platform
{
class Material;
class Sprite;
} // namespace Platform

namespace OrvelEngine::ResourceSystem
{

struct SpriteData;
struct TextureAtlasData;

/// A sprite of a loaded resource, with its atlas's materials. Its pivot is its bottom-left corner. When the resource
/// is unloaded, the sprite and the materials here become null.
struct LoadedSprite
{
    std::string Name;
    std::shared_ptr<Platform::Sprite> Sprite;
    /// In pixels: the sprite's area in the atlas, and the size it stands for.
    Vector2 SizeInTexture;
    Vector2 SizeOriginal;
    std::shared_ptr<Material> SpriteMaterial;
    std::shared_ptr<Material> UiMaterial;
    std::shared_ptr<const GraphProfile> Profile;
    ResourceType ResType = ResourceType::UISprite;
    std::string Language;
    std::string GroupName;

    /// Logs an error and gives null when the data describes no sprite of the atlas.
    static std::shared_ptr<LoadedSprite> Create(const TextureAtlasData& atlas, const SpriteData& data,
                                                std::string groupName, std::shared_ptr<const GraphProfile> profile,
                                                ResourceType type);
};

} // namespace OrvelEngine::ResourceSystem
