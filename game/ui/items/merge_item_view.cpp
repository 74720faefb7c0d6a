/*
 * Shows an item's sprite growing in its panel while the glow behind it fades in and swells.
 * OnCreate notes the glow's designed scale and gathers its rays, and SetSprite restarts the
 * animation for each new sprite. One progress value from 0 to 1 drives the item's size and the
 * glow's alpha and scale together.
 */
#include "game/ui/items/merge_item_view.h"

#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/sprite.h"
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
    Node& glow = glowCanvasGroup->GetNode();
    // Read before SetProgress first overwrites the node's scale, as later scales are multiples of
    // this one.
    defaultGlowScale = glow.LocalScale();
    glowRays.Gather(glow);
}

void MergeItemView::SetSprite(const OrvelAbstractSprite::LoadedSpritePtr& sprite)
{
    // Ends the growth and the glow's endless tweens of the previous sprite, which all belong to
    // this object. Without it they would pile up with each call, and go on after a null sprite.
    Tween::CancelAll(this);
    itemImage->SetSprite(sprite);
    panel->GetNode().SetActive(sprite != nullptr);
    if (!sprite)
    {
        return;
    }
    // SetProgress computes from itemSize, so it is set before the first call.
    itemSize = sprite->Sprite->Size();
    SetProgress(0);
    Tween::Value(this, 0.0f, 1.0f, ItemScaleTime, {this, &MergeItemView::SetProgress}).Ease(Ease::OutCubic);
    glowRays.Start(*this);
}

void MergeItemView::SetProgress(float progress)
{
    const Vector2 size = itemSize * Lerp(ItemScaleFrom, ItemScaleTo, progress);
    const Vector2 limit = panel->LocalRect().Center() + panel->Size();
    // One factor for both axes keeps the proportions, and the 1 keeps it from enlarging. A 200 by
    // 100 item at full progress wants 280 by 140; with a limit of 210 by 210 the factor is 0.75,
    // giving 210 by 105.
    const float fit = std::min({1.0f, limit.x / size.x, limit.y / size.y});
    itemImage->GetImage().GetRectTransform().SetSize(size * fit);
    glowCanvasGroup->SetAlpha(Lerp(GlowAlphaFrom, 1.0f, progress));
    glowCanvasGroup->GetNode().SetLocalScale(defaultGlowScale * progress);
}

} // namespace Game::Windows::Common
