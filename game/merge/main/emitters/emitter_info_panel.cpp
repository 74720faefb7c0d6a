/*
 * Lays out a panel that shows what an emitter drops, on a different canvas from the emitter's own.
 * ShowEmitterItems places the arrow and the panel, creates a row of items, fits it under the arrow
 * and puts a picture of the emitter on the target canvas. OneTimeInit must come first, because the
 * items are set up with its settings.
 */
#include "game/merge/main/emitters/emitter_info_panel.h"

#include "engine/core/scene_utils.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/views/base_board_item.h"
#include "game/merge/common/views/ui_helper.h"
#include "game/merge/main/emitters/emitter.h"
#include "platform/types/type.h"
#include "platform/ui/layout/layout_group.h"

#include <algorithm>

namespace Game::MergeGames::MergeGame
{

using Common::UiHelper;

void EmitterInfoPanel::Describe(Type<EmitterInfoPanel>& type)
{
    type.Base<UiComponent>()
        .Field("arrow", &EmitterInfoPanel::arrow)
        .Field("itemTemplate", &EmitterInfoPanel::itemTemplate)
        .Field("itemsGroup", &EmitterInfoPanel::itemsGroup)
        .Field("arrowOffset", &EmitterInfoPanel::arrowOffset);
}

void EmitterInfoPanel::OneTimeInit(const Common::MergeGameSettingsAbstract& boardSettings)
{
    settings = &boardSettings;
}

void EmitterInfoPanel::ShowEmitterItems(const EmitterConfig& config, const RectTransform& emitterTransform,
                                        const Canvas& sourceCanvas, const Canvas& targetCanvas)
{
    const auto onTargetCanvas = [&](Vector3 point) {
        return Utils::ScreenToCanvasPoint(Utils::CanvasToScreenPoint(point.XY(), sourceCanvas).XY(), targetCanvas);
    };

    // The arrow moves before PlaceItemsUnderArrow, which centres the row on it.
    Vector3 arrowPosition = arrow->Position();
    arrowPosition.x = onTargetCanvas(UiHelper::WorldCentre(emitterTransform)).x;
    arrow->SetPosition(arrowPosition);

    const RectTransform& emitters = *emitterTransform.Parent();
    // The middle of the upper edge of the emitter's parent, in the parent's own coordinates, hence
    // the TransformPoint below. The panel takes its height from this and keeps its x.
    const Vector2 top = emitters.LocalRect().Center() + Vector2(0, emitters.Size().y / 2) + arrowOffset;
    Vector3 position = GetNode().Position();
    position.y = onTargetCanvas(emitters.GetNode().TransformPoint({top, 0})).y;
    GetNode().SetPosition(position);

    PlaceItemsUnderArrow(CreateItems(config));
    emitterClone = &Emitter::CreateCopy(emitterTransform, sourceCanvas, targetCanvas);
}

float EmitterInfoPanel::CreateItems(const EmitterConfig& config)
{
    const std::vector<std::string> keys = config.DistinctKeys();
    for (const std::string& key : keys)
    {
        auto& item = UiHelper::CreateElementFromTemplate(*itemTemplate, itemsGroup->GetNode());
        item.Setup(*settings);
        item.AssignKey(key);
    }
    const auto count = static_cast<float>(keys.size());
    // The width is computed from the template, so it does not depend on a layout pass having run.
    return itemsGroup->GetPadding().Horizontal() + count * itemTemplate->GetRectTransform().Size().x +
           std::max(count - 1, 0.f) * itemsGroup->Spacing();
}

void EmitterInfoPanel::PlaceItemsUnderArrow(float width)
{
    RectTransform& row = itemsGroup->GetRectTransform();
    row.SetSizeAlong(0, width);

    const Rect& panel = GetRectTransform().LocalRect();
    const float centred = arrow->LocalPosition().x - width / 2;
    // Centred on the arrow unless that would cross a panel edge. In a panel from -200 to 200 with
    // a row of 100 and the arrow at 180, centring gives 130, and the right edge limits it to 100.
    const float left = centred < panel.x ? panel.x : std::min(centred, panel.x + panel.Size().x - width);
    Vector3 position = row.GetNode().LocalPosition();
    // A node's position is that of its pivot, so the left edge is shifted by the pivot's share of
    // the width: 100 becomes 150 for a pivot of 0.5.
    position.x = left + width * row.Pivot().x;
    row.GetNode().SetLocalPosition(position);
}

void EmitterInfoPanel::OnDestroy()
{
    if (emitterClone)
    {
        // The copy hangs under the target canvas, not under this panel, so it has to be destroyed
        // separately.
        emitterClone->Destroy();
    }
    UiComponent::OnDestroy();
}

} // namespace Game::MergeGames::MergeGame
