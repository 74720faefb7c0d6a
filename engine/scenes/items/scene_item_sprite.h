#pragma once

#include "engine/media/effects/effects_helper.h"
#include "engine/scenes/items/scene_item_mask.h"

namespace OrvelEngine
{
class OrvelSprite;

/// An item that shows the OrvelSprite on its node. With a Polygon it takes touches as a mask does.
class SceneItemSprite : public SceneItemMask, public IColor, public Effects::ISupportEffects
{
public:
    static void Describe(Platform::Type<SceneItemSprite>& type);

    SceneItemType Type() const override { return SceneItemType::Sprite; }
    void OrderedInit() override;
    Vector2 NativeSize() const override;
    void ResetToDefault() override;

    Platform::Color Color() const override;
    void SetColor(Platform::Color value) override;
    /// The level of the highlight effect, which is added when it is first needed.
    float HighlightIntensity() const;
    void SetHighlightIntensity(float value);
    /// The name of a sprite of the same group.
    const std::string& Sprite() const;
    void SetSprite(const std::string& name);

    Effects::ShaderEffects* Effects() override;
    bool HasEffectsInstance() const override;

protected:
    void OnAttach() override;

    Ref<OrvelSprite> orvelSprite;

private:
    Platform::Color defColor = Platform::Color::White();
};
} // namespace OrvelEngine
