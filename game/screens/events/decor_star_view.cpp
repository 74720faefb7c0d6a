#include "game/screens/events/decor_star_view.h"

#include "platform/os/random.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

namespace Game::Windows::Common
{

void DecorStarView::Describe(Type<DecorStarView>& type)
{
    type.Base<UiComponent>()
        .Field("panel", &DecorStarView::panel)
        .Field("glowCanvasGroup", &DecorStarView::glowCanvasGroup)
        .Field("star", &DecorStarView::star)
        .Property("Star", &DecorStarView::Star)
        .Method("Show", &DecorStarView::Show)
        .Method("Hide", &DecorStarView::Hide);
}

void DecorStarView::OnCreate()
{
    UiComponent::OnCreate();
    Node& glow = glowCanvasGroup->GetNode();
    glowRect = glow.GetComponent<RectTransform>();
    glowScale = glow.LocalScale();
    for (Node* ray : glow.Children())
    {
        const bool grows = _glowRays.size() % 2 == 1;
        const float small = Lerp(GlowRaysStartScaleMin, GlowRaysStartScaleMax, Random::Value());
        const float large = Lerp(GlowRaysEndScaleMin, GlowRaysEndScaleMax, Random::Value());
        _glowRays.push_back({ray, grows ? small : large, grows ? large : small});
    }
}

void DecorStarView::OnDestroy()
{
    Tween::CancelAll(this);
    UiComponent::OnDestroy();
}

void DecorStarView::Show()
{
    SetProgress(0);
    Tween::Value(this, 0.0f, 1.0f, ItemScaleTime, {this, &DecorStarView::SetProgress}).Ease(Ease::OutCubic);
    Tween::Value(this, 0.0f, -360.0f, GlowRotateTime, {this, &DecorStarView::SetGlowAngle}).Repeat();
    Tween::Value(this, 0.0f, 1.0f, GlowRaysAnimTime, {this, &DecorStarView::SetRaysProgress}).PingPong();
    panel->GetNode().SetActive(true);
}

void DecorStarView::Hide()
{
    panel->GetNode().SetActive(false);
    Tween::CancelAll(this);
}

void DecorStarView::SetProgress(float progress)
{
    glowCanvasGroup->SetAlpha(0.5f + 0.5f * progress);
    glowCanvasGroup->GetNode().SetLocalScale(glowScale * progress);
}

void DecorStarView::SetGlowAngle(float degrees)
{
    glowCanvasGroup->GetNode().SetLocalRotation(degrees);
}

void DecorStarView::SetRaysProgress(float progress)
{
    for (const RayView& ray : _glowRays)
    {
        Vector3 scale = ray.node->LocalScale();
        scale.x = Lerp(ray.scaleFrom, ray.scaleTo, progress);
        ray.node->SetLocalScale(scale);
    }
}

} // namespace Game::Windows::Common
