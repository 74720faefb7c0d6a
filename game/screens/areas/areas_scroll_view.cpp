/*
 * Lays out the area cards so that the first area lies at the bottom and later ones climb above it.
 * The base list counts slots from the top, and TransformIndex turns slots into areas and back
 * wherever a card is filled, placed or centred.
 */
#include "game/screens/areas/areas_scroll_view.h"

#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

namespace
{

constexpr float EvenAreaX = -110;
constexpr float OddAreaX = 170;

} // namespace

void AreasScrollView::Describe(Type<AreasScrollView>& type)
{
    type.Base<DelegatedScrollView>()
        .Field("backImage", &AreasScrollView::backImage)
        .Property("Interactible", &AreasScrollView::Interactible, &AreasScrollView::SetInteractible);
}

void AreasScrollView::OnRectTransformChanged()
{
    DelegatedScrollView::OnRectTransformChanged();
    backImage->SetSizeAlong(Axis(), scrollRect->Viewport().Size().y);
}

void AreasScrollView::SetNormalizedPositionByIndex(int areaIndex)
{
    SetNormalizedPosition(static_cast<float>(TransformIndex(areaIndex)));
}

void AreasScrollView::SetNormalizedPosition(float slot)
{
    UpdateViewPortCapacity();
    // With 10 areas and room for 4, area 2 is slot 7: 5.5 slots lie above the view, 6 are hidden,
    // and the position is about 0.08. A list that fits makes hidden zero or less and takes the
    // first branch, before any division.
    const float above = std::max(slot - viewPortCapacity * 0.5f + 0.5f, 0.0f);
    const float hidden = static_cast<float>(ListSize()) - viewPortCapacity;
    DelegatedScrollView::SetNormalizedPosition(above >= hidden ? 0 : 1 - above / hidden);
}

void AreasScrollView::SetNormalizedPositionForAnim(int areaIndex)
{
    // Slots grow downwards, so adding half a slot moves towards the preceding area, which area 0
    // lacks.
    SetNormalizedPosition(static_cast<float>(TransformIndex(areaIndex)) + (areaIndex > 0 ? 0.5f : 0));
}

void AreasScrollView::SetUpObject(AreaView& card, int slot)
{
    DelegatedScrollView::SetUpObject(card, TransformIndex(slot));
}

Vector2 AreasScrollView::CalcPosition(const RectTransform& card, int slot) const
{
    return {TransformIndex(slot) % 2 == 0 ? EvenAreaX : OddAreaX, DelegatedScrollView::CalcPosition(card, slot).y};
}

} // namespace Game::MergeGames::MergeGame
