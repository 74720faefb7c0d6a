#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <memory>

namespace Platform
{
class Material;
}

namespace OrvelEngine::ResourceSystem
{
struct LoadedSprite;
}

namespace OrvelEngine::Effects
{

class ShaderEffects;

/// The kind of object that effects are drawn on.
enum class EffectResType
{
    Sprite,
    UI,
    Video,
};

/// Something whose effects callers can reach.
class ISupportEffects : public virtual Object
{
public:
    static void Describe(Type<ISupportEffects>& type);

    /// The effects component of the node, added when there is none.
    virtual ShaderEffects* Effects() = 0;
    /// Whether one is known already; asking adds none.
    virtual bool HasEffectsInstance() const = 0;
};

/// The component that an effects component on the same node draws through. Whenever it applies a sprite, it sets its
/// material to the default one and then calls ShaderEffects::Apply.
class IEffectsHelper : public ISupportEffects
{
public:
    virtual std::shared_ptr<Material> GetMaterial() const = 0;
    virtual void SetMaterial(std::shared_ptr<Material> material) = 0;
    /// A video has none.
    virtual std::shared_ptr<ResourceSystem::LoadedSprite> GetLoadedSprite() const = 0;
    /// What the host draws with when it has no effects; it holds the textures.
    virtual std::shared_ptr<Material> DefaultMaterial() const = 0;
    virtual EffectResType GetEffectResType() const = 0;
};

} // namespace OrvelEngine::Effects
