#pragma once

#include "engine/ui/widgets/orvel_image.h"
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
    struct RayView
    {
        Ref<Node> node;
        float scaleFrom;
        float scaleTo;
    };

    void SetProgress(float progress);
    void SetGlowAngle(float degrees);
    void SetRaysProgress(float progress);

    Ref<RectTransform> panel;
    Ref<OrvelEngine::UI::OrvelImage> itemImage;
    Ref<CanvasGroup> glowCanvasGroup;

    Vector2 itemSize;
    Vector3 defaultGlowScale = Vector3::One();
    std::vector<RayView> glowRays;
};

} // namespace Game::Windows::Common
