/*
 * Holds what covers or fills a board item and turns that state into visible nodes. Most setters
 * only store a value; UpdateInfo then reads the fields and switches the bubble, ring, web and lock
 * tint to match. The blocker, the task mark and the ring's fill reach their nodes at once. MapJson
 * carries the bubble, lock and box contents to and from a save, and IsNeedSerialize tells whether
 * there is anything worth saving. Hide returns the view to a plain state so that it can take
 * another item.
 */
#include "game/merge/common/views/ui_board_item_abstract.h"

#include "engine/core/time/orvel_time.h"

#include "engine/media/effects/kinds/effect_color_overlay.h"
#include "engine/media/effects/shader_effects_ui.h"
#include "engine/ui/widgets/orvel_image.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/views/ui_helper.h"
#include "platform/json/json_mapper.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::Common
{
namespace
{
constexpr Color LockColor{0.5f, 0.5f, 0.5f, 0.66f};
/// An empty ring still shows a sliver.
constexpr float MinTimerFill = 0.05f;

/// The sprite is looked up when the image is next shown, so a board without timers needs no art for them.
void SetSpriteName(OrvelEngine::UI::OrvelImage& image, const char* name)
{
    // UpdateTimerSprites runs at many refreshes, so an unchanged name must not mark the image
    // dirty again.
    if (image.Sprite() == name)
    {
        return;
    }
    image.SetSpriteName(name);
    image.SetDirty();
}
} // namespace

void UiBoardItemAbstract::Describe(Platform::Type<UiBoardItemAbstract>& type)
{
    using Self = UiBoardItemAbstract;
    type.Base<UiBaseBoardItem>()
        .Field("taskMark", &Self::taskMark)
        .Field("bubble", &Self::bubble)
        .Field("blocker", &Self::blocker)
        .Field("blockerLevel", &Self::blockerLevel)
        .Field("effects", &Self::effects)
        .Field("web", &Self::web)
        .Field("timerBack", &Self::timerBack)
        .Field("timer", &Self::timer)
        .Property("Locked", &Self::Locked, &Self::SetLocked)
        .Property("TaskMark", &Self::TaskMark)
        .Property("InBubble", &Self::InBubble)
        .Property("BubbleType", &Self::GetBubbleType)
        .Property("BubbleEndTime", &Self::BubbleEndTime)
        .Property("TimerValue", &Self::TimerValue)
        .Property("ContainerItems", &Self::ContainerItems)
        .Property("BlockLevel", &Self::BlockLevel);
}

void UiBoardItemAbstract::MapJson(JsonMapper& json)
{
    json.Member("bt", bubbleType).Member("l", locked).Member("bet", bubbleEndTime).Member("ci", containerItems);
    if (!json.IsReading())
    {
        return;
    }
    // An end time out of range becomes 0, so a save without a bubble type then reads as no bubble.
    if (!Utils::IsUnixTimeInRange(bubbleEndTime))
    {
        bubbleEndTime = 0;
    }
    // A kind of bubble that no board makes would run out at once as a diamonds bubble, and take the item with it: the
    // end time alone then tells, as in older saves.
    if (bubbleType && (*bubbleType < BubbleType::None || *bubbleType > BubbleType::UnlockByAds))
    {
        bubbleType.reset();
    }
}

// Tests that the list exists, not that it has entries: a box emptied by RemoveLastContainerItem is
// still saved. A blocker alone does not count.
bool UiBoardItemAbstract::IsNeedSerialize() const
{
    return IsActive() && (InBubble() || containerItems || Locked());
}

void UiBoardItemAbstract::Hide()
{
    UiBaseBoardItem::Hide();
    SetTaskMark(false);
    RemoveBubble();
    containerItems.reset();
    // Must be cleared before AssignBlocker, which works out the web from Locked() and would
    // otherwise leave it showing.
    locked = 0;
    // The next item must find neither the box in its way nor the icon hidden.
    AssignBlocker(std::nullopt);
}

void UiBoardItemAbstract::UpdateInfo()
{
    // A blocked view skips the base refresh; AssignBlockerItemKey lifts the blocker for a moment
    // to get past this branch.
    if (IsBlocked())
    {
        SetVisible(true);
    }
    else
    {
        UiBaseBoardItem::UpdateInfo();
    }

    bubble->SetActive(InBubble());
    SetTimerVisible(InBubble());
    if (InBubble())
    {
        UpdateTimerSprites();
    }
    UpdateLockView();
}

// The tint is made at the first lock and kept from then on, merely switched on and off. If the
// effect cannot be made, lockOverlay stays null and the next refresh of a locked item tries again.
void UiBoardItemAbstract::UpdateLockView()
{
    if (lockOverlay)
    {
        lockOverlay->SetActive(Locked());
    }
    else if (Locked())
    {
        lockOverlay = effects->Set<Effects::EffectColorOverlay>(true);
        if (lockOverlay)
        {
            lockOverlay->SetColor(LockColor);
        }
    }
    SetVisibleWeb(Locked() && !IsBlocked());
}

void UiBoardItemAbstract::Assign(const IBoardItem& item)
{
    RemoveBubble();
    SetTaskMark(false);
    UiBaseBoardItem::Assign(item);
}

void UiBoardItemAbstract::Assign(const UiBoardItemAbstract& other)
{
    SetTaskMark(other.TaskMark());
    SetTimerValue(other.TimerValue());
    AssignKey(other.Key(), other.GetData());
    // Comes after AssignKey, because the choice of pictures depends on InBubble and the copied
    // data may change that.
    UpdateTimerSprites();
}

void UiBoardItemAbstract::IncLevel()
{
    SetLevel(Level() + 1);
    // The mark was given for the old level, which the item no longer has.
    SetTaskMark(false);
}

void UiBoardItemAbstract::SetVisibleWeb(bool flag)
{
    web->SetActive(flag);
}

void UiBoardItemAbstract::SetTaskMark(bool flag)
{
    hasTaskMark = flag;
    taskMark->SetActive(flag);
}

// A stored type wins over the end time. With no type, an end time of 1000 gives UnlockByDiamonds
// and 0 gives None; a stored None means no bubble whatever the time.
BubbleType UiBoardItemAbstract::GetBubbleType() const
{
    // Older saves give a bubble only its end time.
    return bubbleType.value_or(bubbleEndTime > 0 ? BubbleType::UnlockByDiamonds : BubbleType::None);
}

void UiBoardItemAbstract::AssignBubble(BubbleType type, std::int64_t endTime)
{
    bubbleType = type;
    bubbleEndTime = endTime;
    // Needs the new type in place, since the pictures are chosen through InBubble.
    UpdateTimerSprites();
    SetTimerValue(0);
}

void UiBoardItemAbstract::RemoveBubble()
{
    bubbleType = BubbleType::None;
    bubbleEndTime = 0;
}

// Keeps the raw value and widens only the drawn fill: 0 draws 0.05, 0.5 draws 0.525 and 1 draws 1.
// A copy made from TimerValue therefore does not add the sliver twice.
void UiBoardItemAbstract::SetTimerValue(float value)
{
    timerValue = value;
    timer->GetImage().SetFillAmount(Lerp(MinTimerFill, 1.0f, value));
}

void UiBoardItemAbstract::SetTimerVisible(bool flag)
{
    timerBack->GetNode().SetActive(flag);
}

void UiBoardItemAbstract::UpdateTimerSprites()
{
    SetSpriteName(*timerBack, InBubble() ? "bubble_timer_back" : "emitter_timer_back");
    SetSpriteName(*timer, InBubble() ? "bubble_timer" : "emitter_timer");
}

bool UiBoardItemAbstract::AssignContainerItems(std::string_view itemKey, std::vector<std::string> items)
{
    // Reversed so that pop_back follows the given order: a, b, c is stored as c, b, a, and a
    // leaves first.
    std::ranges::reverse(items);
    containerItems = std::move(items);
    AssignKey(itemKey);
    return true;
}

void UiBoardItemAbstract::RemoveLastContainerItem()
{
    if (containerItems && !containerItems->empty())
    {
        containerItems->pop_back();
    }
}

// The lines after the branches run in both cases, so a call with nothing on an uncovered view
// still brings the icon back; Hide relies on that. Uncovering leaves the key alone, so the item
// that was under the blocker remains.
void UiBoardItemAbstract::AssignBlocker(const std::optional<BlockerInfo>& info)
{
    if (info)
    {
        blockerInfo = info;
        AssignKey(info->ItemKey);
        UiHelper::SetBlockerView(*blocker, *blockerLevel, *info, Settings().BaseResm());
    }
    else if (blockerInfo)
    {
        blockerInfo.reset();
        blocker->ResetSprite();
        blockerLevel->ResetSprite();
    }
    RtBlocker().SetActive(IsBlocked());
    RtBlockerLevel().SetActive(BlockLevel() > BlockerInfo::OpenedByMerge);
    SetVisibleIcon(!IsBlocked());
    SetVisibleWeb(Locked() && !IsBlocked());
}

void UiBoardItemAbstract::AssignBlockerItemKey()
{
    // With blockerInfo empty, UpdateInfo takes the path of an uncovered item. The blocker's own
    // nodes are not touched meanwhile, so it stays in view.
    std::optional<BlockerInfo> setAside = std::exchange(blockerInfo, std::nullopt);
    UpdateInfo();
    blockerInfo = std::move(setAside);
}

Node& UiBoardItemAbstract::RtBlocker() const
{
    return blocker->GetNode();
}

Node& UiBoardItemAbstract::RtBlockerLevel() const
{
    return blockerLevel->GetNode();
}

} // namespace Game::MergeGames::Common
