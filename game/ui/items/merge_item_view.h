#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/items/glow_rays.h"
#include "platform/ui/canvas/canvas_group.h"

#include <vector>

namespace Game::Windows::Common
{

/// Presents a merge item: it grows in front of a turning glow, whose children are rays that pulse.
class MergeItemView final : public UiComponent
{
public:
    static void Describe(Type<MergeItemView>& type);

    /// The caller keeps the sprite loaded. Null clears and hides the view.
    void SetSprite(const OrvelAbstractSprite::LoadedSpritePtr& sprite);

protected:
    void OnCreate() override;

private:
    void SetProgress(float progress);

    Ref<RectTransform> panel;
    Ref<OrvelEngine::UI::OrvelImage> itemImage;
    Ref<CanvasGroup> glowCanvasGroup;

    Vector2 itemSize;
    Vector3 defaultGlowScale = Vector3::One();
    GlowRays glowRays;
};

} // namespace Game::Windows::Common
