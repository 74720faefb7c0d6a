/*
 * Loads sprites from resource handles into images, then sizes and places them. ShowResource is the
 * common gate: when it gives null, callers return before they touch size or position. SetupSprite
 * adds the layout for items and blockers, with GetItemOffset working out where a sprite sits
 * within its cell. The colour and centre helpers stand apart from this path.
 */
#include "game/merge/common/views/ui_helper.h"

#include "engine/core/logger.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "platform/graphics/sprite.h"

#include <algorithm>

namespace Game::MergeGames::Common
{
namespace
{

/// Gives the sprite that the image now shows; null when the resource has none.
const Sprite* ShowResource(UiHelper::OrvelImage& image, const SpriteResource& resource)
{
    // Covers an empty handle, a resource with nothing loaded and a loaded object without a sprite.
    // Callers use the returned pointer at once and do not keep it.
    const auto loaded = resource ? resource->GetLoadedSprite() : nullptr;
    if (!loaded || !loaded->Sprite)
    {
        return nullptr;
    }
    image.SetSprite(loaded);
    return loaded->Sprite.get();
}

} // namespace

void UiHelper::SetupSprite(OrvelImage& image, const SpriteResource& resource, int level, bool scale)
{
    const Sprite* sprite = ShowResource(image, resource);
    if (!sprite)
    {
        return;
    }

    const Vector2 size = sprite->Size();
    Vector2 offset;
    if (const auto position = resource->Position())
    {
        offset = GetItemOffset(level, sprite->PixelsPerUnit() > 1 ? CellRect2 : CellRect1,
                               {position->x, position->y, size.x, size.y});
    }
    // The cap of 1 means small sprites are never enlarged. A 200 by 100 sprite gets a factor of
    // 0.5 and becomes 100 by 50; its offset is halved too, so it keeps its place in proportion.
    const float factor = scale ? std::min({FitRect.x / size.x, FitRect.y / size.y, 1.0f}) : 1;
    image.GetImage().GetRectTransform().SetSize(size * factor);
    image.GetNode().SetLocalPosition(offset * factor);
}

void UiHelper::SetItemSprite(OrvelImage& image, const std::string& key, int level, IMergeGameBaseResourceManager& resm)
{
    SetupSprite(image, resm.GetItemIconResource(key), level, true);
}

// Neither shrinks the sprite nor moves the node.
void UiHelper::SetItemBankIcon(OrvelImage& image, const std::string& key, IMergeGameBaseResourceManager& resm)
{
    if (const Sprite* sprite = ShowResource(image, resm.GetItemIconResource(key)))
    {
        image.GetImage().GetRectTransform().SetSize(sprite->Size());
    }
}

void UiHelper::SetEmitterIconSprite(OrvelImage& image, const std::string& itemType,
                                    MergeGame::IMergeGameResourceManager& resm)
{
    ShowResource(image, resm.GetEmitterIconResource(itemType));
}

void UiHelper::SetBlockerView(OrvelImage& blockerImage, OrvelImage& numberImage, const BlockerInfo& blocker,
                              IMergeGameBaseResourceManager& resm)
{
    auto view = resm.TryGetBlockerView(blocker);
    if (!view)
    {
        return;
    }
    // Must come before SetupSprite, which skips a resource that has no loaded sprite. The order
    // indexes then serve as levels, picking the cell in the drawing.
    view->FetchResources();
    SetupSprite(blockerImage, view->BoxResource, view->BoxOrderIndex, false);
    SetupSprite(numberImage, view->NumberResource, view->NumberOrderIndex, false);
}

// `cellRect` is a copy of the first cell, moved to the cell of `level`; y falls as rows go down.
// Level 6 is column 1, row 1, so CellRect1 moves to (284, 384) with centre (334, 434). A sprite
// centred at (330, 430) gets the offset (-4, -4). Levels outside 1 to 16 log a warning and get no
// offset.
Vector2 UiHelper::GetItemOffset(int level, Rect cellRect, const Rect& spriteRect)
{
    if (level < 1 || level > PsdItemsAreaSize.x * PsdItemsAreaSize.y)
    {
        ConsoleLogger("UiHelper").WarningFormat("{0}. Level {1} is not supported", "GetItemOffset", level);
        return {};
    }
    const int column = (level - 1) % PsdItemsAreaSize.x;
    const int row = (level - 1) / PsdItemsAreaSize.x;
    cellRect.x += cellRect.width * static_cast<float>(column);
    cellRect.y -= cellRect.height * static_cast<float>(row);
    return spriteRect.Center() - cellRect.Center();
}

// Alpha is the top byte but Color takes it last: 0x80FF0000 gives red 1, green 0, blue 0 and alpha
// of about 0.5.
Color UiHelper::ConvertAndroidColor(std::uint32_t argb)
{
    const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

Vector3 UiHelper::WorldCentre(const RectTransform& rect)
{
    // Uses the rectangle's centre, as the node's own position depends on the pivot.
    return rect.GetNode().TransformPoint(rect.LocalRect().Center());
}

} // namespace Game::MergeGames::Common
