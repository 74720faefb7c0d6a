/*
 * Scales and fades in the star's glow through a tween and starts its rays, until Hide or OnDestroy
 * cancels the tweens this view owns. OnCreate has to run before Show, because it reads the
 * authored scale that SetProgress multiplies and gathers the rays.
 */
#include "game/screens/events/decor_star_view.h"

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
    glowRays.Gather(glow);
}

void DecorStarView::OnDestroy()
{
    Tween::CancelAll(this);
    UiComponent::OnDestroy();
}

void DecorStarView::Show()
{
    // Set before the panel is activated, so that a second Show does not begin with the full-size
    // glow of the last one.
    SetProgress(0);
    Tween::Value(this, 0.0f, 1.0f, ItemScaleTime, {this, &DecorStarView::SetProgress}).Ease(Ease::OutCubic);
    glowRays.Start(*this);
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

} // namespace Game::Windows::Common
