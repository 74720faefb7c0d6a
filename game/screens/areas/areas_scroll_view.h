#pragma once

#include "engine/ui/widgets/optimized_scroll_view.h"
#include "game/screens/areas/area_view.h"

namespace Game::MergeGames::MergeGame
{

/// The list of area cards, which zigzags upwards from the first area. Its delegates and callers speak of areas by their
/// own indexes; a "slot" counts from the top.
class AreasScrollView final : public UI::DelegatedScrollView<AreaView>
{
public:
    static void Describe(Type<AreasScrollView>& type);

    /// From a slot to its area, and back.
    int TransformIndex(int index) const { return ListSize() - 1 - index; }

    void OnRectTransformChanged() override;
    /// Centres an area.
    void SetNormalizedPositionByIndex(int areaIndex) override;
    /// Centres a slot, which may be fractional, as nearly as the ends of the list allow.
    void SetNormalizedPosition(float slot) override;
    /// Centres the point halfway between an area and the one before it.
    void SetNormalizedPositionForAnim(int areaIndex);

    /// Whether the player can scroll.
    bool Interactible() const { return scrollRect->Enabled(); }
    void SetInteractible(bool value) { scrollRect->SetEnabled(value); }

protected:
    void SetUpObject(AreaView& card, int slot) override;
    Vector2 CalcPosition(const RectTransform& card, int slot) const override;

private:
    Ref<RectTransform> backImage;
};

} // namespace Game::MergeGames::MergeGame
