/*
 * Places and resets one chest for its opening, and leaves the tweening to the caller. Initialize
 * has to run before PrepareAnimation, which returns the chest to the drop start worked out there
 * and restores the shadow from the colour read there.
 */
#include "game/screens/loot_boxes/loot_box_opening_item.h"

#include "platform/types/type.h"

namespace Game::Locations
{

namespace
{

/// The drop starts this much lower than the canvas is high.
constexpr float DropStartInset = 550;

} // namespace

void LootBoxOpeningItem::Describe(Type<LootBoxOpeningItem>& type)
{
    using Self = LootBoxOpeningItem;
    type.Base<Component>()
        .Field("closedRoot", &Self::closedRoot)
        .Field("openedRoot", &Self::openedRoot)
        .Field("chestClosedImage", &Self::chestClosedImage)
        .Field("chestOpenedImage", &Self::chestOpenedImage)
        .Field("chestOpened", &Self::chestOpened)
        .Field("chestShadow", &Self::chestShadow)
        .Field("itemsStartPos", &Self::itemsStartPos);
}

void LootBoxOpeningItem::Initialize(const RectTransform& canvas)
{
    // The laid-out position is where the drop ends, so it must be read before anything moves the
    // chest. Only the height differs at the start: on a canvas 1920 high the drop begins at y =
    // 1370, with the same x.
    dropEnd = ChestClosedRt().AnchoredPosition();
    dropStart = {dropEnd.x, canvas.Size().y - DropStartInset};
    shadowColor = chestShadow->GetColor();
}

void LootBoxOpeningItem::SetVisible(bool visible)
{
    closedRoot->SetActive(visible);
    openedRoot->SetActive(visible);
}

void LootBoxOpeningItem::SetOpenedChestVisible(bool visible)
{
    for (const Ref<Node>& part : chestOpened)
    {
        part->SetActive(visible);
    }
}

void LootBoxOpeningItem::PrepareAnimation(const std::optional<std::string>& closedSprite,
                                          const std::optional<std::string>& openedSprite)
{
    Node& closed = chestClosedImage->GetNode();
    ChestClosedRt().SetAnchoredPosition(dropStart);
    closed.SetActive(false);
    // The last opening may have been cut short in the middle of a squash.
    closed.SetLocalScale(Vector3::One());
    SetOpenedChestVisible(false);
    // Only the image turns transparent. The stored colour keeps its alpha, which ShadowDefAlfa
    // still returns as the value to fade back to.
    chestShadow->SetColor(shadowColor.WithAlpha(0));
    chestShadow->GetNode().SetLocalScale({});
    if (closedSprite)
    {
        chestClosedImage->SetSprite(*closedSprite);
    }
    if (openedSprite)
    {
        chestOpenedImage->SetSprite(*openedSprite);
    }
}

Vector2 LootBoxOpeningItem::ItemsStartIn(const Node& space) const
{
    // Converting through the marker's position lets the target node sit elsewhere in the
    // hierarchy. The depth is dropped.
    const Vector3 point = space.InverseTransformPoint(itemsStartPos->Position());
    return {point.x, point.y};
}

} // namespace Game::Locations
