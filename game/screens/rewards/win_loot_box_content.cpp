/*
 * Fills a small popup with a loot box's reward and cards, then places it at the tapped point and
 * pushes it back inside the canvas. The contents have to come first, because they decide the size
 * that the placement works with.
 */
#include "game/screens/rewards/win_loot_box_content.h"

#include "engine/core/scene_utils.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "platform/types/type.h"
#include "platform/ui/layout.h"

#include <algorithm>

namespace Game::Windows
{
namespace
{

using Types::LootBoxes::LootBoxType;

// Picks the largest box whose card number is reached: 5 cards give `Cards4`, 9 give `Cards6`, and
// 1 to 3 give `Cards2`.
LootBoxType BoxForCards(std::size_t count)
{
    if (count >= 6)
    {
        return LootBoxType::Cards6;
    }
    return count >= 4 ? LootBoxType::Cards4 : LootBoxType::Cards2;
}

/// How far a span must move to lie within its limits.
float ShiftInto(float low, float high, float lowLimit, float highLimit)
{
    // With limits of -640 and 640, a span from 500 to 740 gives -100, one from -700 to -460 gives
    // 60, and one already inside gives 0.
    return std::max(lowLimit - low, 0.0f) - std::max(high - highLimit, 0.0f);
}

} // namespace

void WinLootBoxContent::Describe(Type<WinLootBoxContent>& type)
{
    type.Base<WindowAbstract>().Field("rewardsPanel", &WinLootBoxContent::rewardsPanel);
}

void WinLootBoxContent::Initialize(const WindowArgs& args)
{
    const Ref box = args[1].Get<Types::LootBoxes::ILootBox*>();
    if (const auto reward = box->GetReward())
    {
        rewardsPanel->AddReward(*reward);
    }
    // A box without cards gets no loot box entry, since `BoxForCards` would return `Cards2` even
    // for 0.
    if (const std::size_t cards = box->GetCollectionItems().size(); cards > 0)
    {
        rewardsPanel->AddLootbox(BoxForCards(cards));
    }
    PlaceAt(args[0].Get<Vector2>());
}

void WinLootBoxContent::PlaceAt(Vector2 screenPos)
{
    Node& node = GetNode();
    const Vector3 point = Utils::ScreenToCanvasPoint(screenPos, *WindowsManager()->GetCanvas());
    const Vector3 local = node.Parent()->InverseTransformPoint(point);
    node.SetLocalPosition({local.x, local.y, 0});
    // The bounds measured below are those of the new contents only after this rebuild.
    Layout::RebuildNow(GetRectTransform());

    const RectTransform& canvas = *WindowsManager()->CanvasRectTransform();
    // Measured in the canvas's own space, so that the popup and its limits can be compared
    // directly.
    const Rect own = GetRectTransform().BoundsIn(canvas.GetNode());
    const Rect& limits = canvas.LocalRect();
    const Vector2 shift{ShiftInto(own.Min().x, own.Max().x, limits.Min().x, limits.Max().x),
                        ShiftInto(own.Min().y, own.Max().y, limits.Min().y, limits.Max().y)};
    GetRectTransform().SetAnchoredPosition(GetRectTransform().AnchoredPosition() + shift);
}

} // namespace Game::Windows
