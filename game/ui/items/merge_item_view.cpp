#include "game/ui/items/merge_item_view.h"

#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/sprite.h"
#include "platform/os/random.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::Windows::Common
{

namespace
{

constexpr float ItemScaleFrom = 1;
constexpr float ItemScaleTo = 1.4f;
constexpr float ItemScaleTime = 1;
constexpr float GlowAlphaFrom = 0.5f;
constexpr float GlowRotateTime = 45;
constexpr float GlowRaysAnimTime = 1;
constexpr float GlowRaysStartScaleMin = 0.7f;
constexpr float GlowRaysStartScaleMax = 0.9f;
constexpr float GlowRaysEndScaleMin = 0.9f;
constexpr float GlowRaysEndScaleMax = 1;

} // namespace

void MergeItemView::Describe(Type<MergeItemView>& type)
{
    type.Base<UiComponent>()
        .Field("panel", &MergeItemView::panel)
        .Field("itemImage", &MergeItemView::itemImage)
        .Field("glowCanvasGroup", &MergeItemView::glowCanvasGroup)
        .Method("SetSprite", &MergeItemView::SetSprite);
}

void MergeItemView::OnCreate()
{
    UiComponent::OnCreate();
    const Node& glow = glowCanvasGroup->GetNode();
    defaultGlowScale = glow.LocalScale();
    for (Node* ray : glow.Children())
    {
        const float start = Lerp(GlowRaysStartScaleMin, GlowRaysStartScaleMax, Random::Value());
        const float end = Lerp(GlowRaysEndScaleMin, GlowRaysEndScaleMax, Random::Value());
        const bool isOdd = glowRays.size() % 2 == 1;
        glowRays.push_back({ray, isOdd ? start : end, isOdd ? end : start});
    }
}

void MergeItemView::SetSprite(const OrvelAbstractSprite::LoadedSpritePtr& sprite)
{
    Tween::CancelAll(this);
    itemImage->SetSprite(sprite);
    panel->GetNode().SetActive(sprite != nullptr);
    if (!sprite)
    {
        return;
    }
    itemSize = sprite->Sprite->Size();
    SetProgress(0);
    Tween::Value(this, 0.0f, 1.0f, ItemScaleTime, {this, &MergeItemView::SetProgress}).Ease(Ease::OutCubic);
    Tween::Value(this, 0.0f, -360.0f, GlowRotateTime, {this, &MergeItemView::SetGlowAngle}).Repeat();
    Tween::Value(this, 0.0f, 1.0f, GlowRaysAnimTime, {this, &MergeItemView::SetRaysProgress}).PingPong();
}

void MergeItemView::SetProgress(float progress)
{
    const Vector2 size = itemSize * Lerp(ItemScaleFrom, ItemScaleTo, progress);
    const Vector2 limit = panel->LocalRect().Center() + panel->Size();
    const float fit = std::min({1.0f, limit.x / size.x, limit.y / size.y});
    itemImage->GetImage().GetRectTransform().SetSize(size * fit);
    glowCanvasGroup->SetAlpha(Lerp(GlowAlphaFrom, 1.0f, progress));
    glowCanvasGroup->GetNode().SetLocalScale(defaultGlowScale * progress);
}

void MergeItemView::SetGlowAngle(float degrees)
{
    glowCanvasGroup->GetNode().SetLocalRotation(degrees);
}

void MergeItemView::SetRaysProgress(float progress)
{
    for (const RayView& ray : glowRays)
    {
        Vector3 scale = ray.node->LocalScale();
        scale.x = Lerp(ray.scaleFrom, ray.scaleTo, progress);
        ray.node->SetLocalScale(scale);
    }
}

} // namespace Game::Windows::Common
