#pragma once

#include "engine/media/effects/effects_helper.h"
#include "engine/resources/resource_type.h"
#include "platform/objects/component.h"

#include <memory>
#include <string>

namespace Platform
{
class Sprite;
}

namespace OrvelEngine
{
/// A component that shows a sprite named by resource key. It loads nothing itself: the scene, window or caller loads
/// the group first, and then sets or applies the sprite.
class OrvelAbstractSprite : public Component, public Effects::IEffectsHelper
{
public:
    using LoadedSpritePtr = std::shared_ptr<ResourceSystem::LoadedSprite>;

    static void Describe(Type<OrvelAbstractSprite>& type);

    /// For the type Sprite, `name` may be the whole key "group:name".
    virtual void SetSprite(const std::string& name, const std::string& group, ResourceSystem::ResourceType type,
                           bool showLog = true);
    /// Shows a sprite without asking any manager. Null resets.
    virtual void SetSprite(LoadedSpritePtr sprite, bool showLog = true);
    /// Another sprite of the same group.
    void SetSprite(const std::string& name);
    /// Forgets the name and group, and shows nothing.
    virtual void ResetSprite() = 0;
    /// Looks the named sprite up again and shows it.
    virtual void ApplySprite(bool showLog = true);
    /// Back to the sprite's own material, with the node's effects on top.
    virtual void ApplyMaterial();

    const std::string& Sprite() const { return spriteName; }
    const std::string& Group() const { return groupName; }
    virtual ResourceSystem::ResourceType ResType() const { return resourceType; }
    /// These three only store.
    void SetSpriteName(std::string value) { spriteName = std::move(value); }
    void SetGroupName(std::string value) { groupName = std::move(value); }
    void SetResType(ResourceSystem::ResourceType value) { resourceType = value; }

    LoadedSpritePtr GetLoadedSprite() const override { return loadedSprite; }
    /// The loaded sprite's material for the world.
    std::shared_ptr<Material> DefaultMaterial() const override;
    Effects::EffectResType GetEffectResType() const override { return Effects::EffectResType::Sprite; }
    Effects::ShaderEffects* Effects() override;
    bool HasEffectsInstance() const override;

protected:
    /// Shows the loaded sprite, or the default look when there is none.
    virtual void ApplySpriteInternal(bool showLog) = 0;
    virtual void ApplyDefaultSprite() = 0;
    /// Whether the name and group are enough to look a sprite up.
    virtual bool NamesSprite() const;
    virtual LoadedSpritePtr GetLoadedSpriteFromManagers() const;

    void SetLoadedSprite(LoadedSpritePtr value) { loadedSprite = std::move(value); }
    /// Null without a loaded sprite, and once its resource is unloaded.
    std::shared_ptr<Platform::Sprite> EngineSprite() const;
    void ClearNames();

    Ref<Effects::ShaderEffects> shaderEffects;

private:
    std::string spriteName;
    std::string groupName;
    ResourceSystem::ResourceType resourceType = ResourceSystem::ResourceType::SceneSprite;
    LoadedSpritePtr loadedSprite;
};

/// What shows a sprite by resource key.
using IOrvelGraph = OrvelAbstractSprite;
} // namespace OrvelEngine
