#pragma once

#include "engine/ui/widgets/orvel_image.h"
#include "game/ui/items/glow_rays.h"
#include "game/ui/vocabulary.h"
#include "platform/ui/canvas/canvas_group.h"

#include <vector>

namespace Game::Windows::Common
{

/// The star that a decor event's screen offers while a fragment may be chosen: it grows in front of a turning glow
/// whose rays pulse, the odd ones growing while the even ones shrink.
class DecorStarView final : public UiComponent
{
public:
    static constexpr float ItemScaleTime = 1.0f;

    static void Describe(Type<DecorStarView>& type);

    void Show();
    void Hide();
    OrvelEngine::UI::OrvelImage* Star() const { return star.Get(); }
    const std::vector<GlowRays::Ray>& Rays() const { return glowRays.Rays(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetProgress(float progress);

    Ref<RectTransform> panel;
    Ref<CanvasGroup> glowCanvasGroup;
    Ref<OrvelEngine::UI::OrvelImage> star;

    Ref<RectTransform> glowRect;
    Vector3 glowScale = Vector3::One();
    GlowRays glowRays;
};

} // namespace Game::Windows::Common
