#pragma once

#include "game/merge/common/model/blocker_info.h"
#include "game/merge/common/views/base_board_item.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace OrvelEngine::Effects
{
class EffectColorOverlay;
class ShaderEffectsUI;
} // namespace OrvelEngine::Effects

namespace Game::MergeGames::Common
{

/// An item on the board, with all that can cover or fill it: a bubble, a web, a blocker, a box's contents and the
/// task mark. The view is also the item's state. Changes to the lock, the bubble and the level show at the next
/// UpdateInfo.
class UiBoardItemAbstract : public UiBaseBoardItem
{
public:
    static void Describe(Platform::Type<UiBoardItemAbstract>& type);

    void Hide() override;
    void UpdateInfo() override;
    void MapJson(JsonMapper& json) override;

    using UiBaseBoardItem::Assign;
    /// A plain item of that chain and level.
    void Assign(const IBoardItem& item) override;
    /// A copy of another view's item with its stored state, task mark and timer.
    void Assign(const UiBoardItemAbstract& other);
    void IncLevel();

    /// Under a web: it cannot be moved, but an equal item can be merged into it.
    bool Locked() const { return locked == 1; }
    void SetLocked(bool value) { locked = value ? 1 : 0; }
    void SetVisibleWeb(bool flag);
    /// Neither in a bubble, nor locked, nor blocked.
    bool IsUsable() const { return !InBubble() && !Locked() && !IsBlocked(); }

    bool TaskMark() const { return hasTaskMark; }
    void SetTaskMark(bool flag);

    BubbleType GetBubbleType() const;
    bool InBubble() const { return GetBubbleType() != BubbleType::None; }
    /// In Unix seconds; 0 for none.
    std::int64_t BubbleEndTime() const { return bubbleEndTime; }
    void AssignBubble(BubbleType type, std::int64_t endTime);
    void RemoveBubble();

    /// How far the ring is filled, from 0 to 1.
    float TimerValue() const { return timerValue; }
    void SetTimerValue(float value);
    void SetTimerVisible(bool flag);

    /// The keys packed in a box; the last comes out first. Nothing for an item that is no box.
    const std::optional<std::vector<std::string>>& ContainerItems() const { return containerItems; }
    /// Becomes the box `itemKey`, which gives out `items` in the order given.
    bool AssignContainerItems(std::string_view itemKey, std::vector<std::string> items);
    void RemoveLastContainerItem();

    /// 0 without a blocker.
    int BlockLevel() const { return blockerInfo ? blockerInfo->Level : 0; }
    bool IsBlocked() const { return blockerInfo.has_value(); }
    /// Covers the view and gives it the item under the blocker; with nothing, uncovers it.
    void AssignBlocker(const std::optional<BlockerInfo>& info);
    /// Gives the icon the sprite of the item under the blocker, which stays.
    void AssignBlockerItemKey();

    // The parts that animations scale.
    Node& RtBlocker() const;
    Node& RtBlockerLevel() const;
    Node& RtWeb() const { return *web; }
    Node& RtBubble() const { return *bubble; }

protected:
    /// True for an item that is in a bubble, holds contents or is locked.
    bool IsNeedSerialize() const override;
    /// The ring's pictures: those of a bubble while the item is in one, else those of an emitter.
    void UpdateTimerSprites();

private:
    void UpdateLockView();

    Ref<Node> taskMark;
    Ref<Node> bubble;
    Ref<OrvelEngine::UI::OrvelImage> blocker;
    Ref<OrvelEngine::UI::OrvelImage> blockerLevel;
    Ref<Effects::ShaderEffectsUI> effects;
    Ref<Node> web;
    Ref<OrvelEngine::UI::OrvelImage> timerBack;
    Ref<OrvelEngine::UI::OrvelImage> timer;

    Ref<Effects::EffectColorOverlay> lockOverlay;
    bool hasTaskMark = false;
    float timerValue = 0;
    std::optional<BlockerInfo> blockerInfo;

    std::optional<BubbleType> bubbleType;
    int locked = 0;
    std::int64_t bubbleEndTime = 0;
    std::optional<std::vector<std::string>> containerItems;
};

} // namespace Game::MergeGames::Common
