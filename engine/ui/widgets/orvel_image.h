#pragma once

#include "engine/core/vocabulary.h"
#include "engine/scenes/sprites/orvel_abstract_sprite.h"
#include "platform/ui/canvas/image.h"

namespace OrvelEngine::UI
{

/// Names a sprite by resource type, group and name, and shows it on the Image of its node. It only looks among the
/// resources that are loaded: one that looked too early stays empty until SetDirty or ApplySprite.
class OrvelImage : public OrvelAbstractSprite
{
public:
    static void Describe(Type<OrvelImage>& type);

    /// Added when the node has none.
    Image& GetImage() const;
    /// Switches the Image with this component.
    void SetEnabled(bool value);
    /// Has the sprite looked up again on the next enabling or frame.
    void SetDirty() { isDirty = true; }

    /// Keeps the group and the type.
    void ResetSprite() override;
    void ApplyDefaultSprite() override;

    using OrvelAbstractSprite::ApplyMaterial;
    /// Sets the material and has the node's effects applied over it.
    void ApplyMaterial(std::shared_ptr<Material> material);

    std::shared_ptr<Material> GetMaterial() const override;
    /// Null stands for the sprite's own material.
    void SetMaterial(std::shared_ptr<Material> material) override;
    std::shared_ptr<Material> DefaultMaterial() const override;
    Effects::EffectResType GetEffectResType() const override { return Effects::EffectResType::UI; }
    Effects::ShaderEffects* Effects() override;

protected:
    void ApplySpriteInternal(bool showLog) override;
    bool NamesSprite() const override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ApplyIfDirty();

    mutable Ref<Image> image;
    bool isDirty = true;
};

} // namespace OrvelEngine::UI
