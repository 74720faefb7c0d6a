#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <cstdint>
#include <set>
#include <string>

namespace Game::MergeGames::Common
{

class BaseBoardAbstract;
class CellAbstract;
class ItemsAnimator;
class MergeGameSettingsAbstract;
class UiBoardItemAbstract;

/// The items ticker: once a second it hands each item of the board, and last the dragged one, to the scene. It also
/// places and times new bubbles. Times are Unix seconds.
class MergeItemsController final : public virtual Object
{
public:
    using UpdateItem = Callback<void(UiBoardItemAbstract& item, std::int64_t curTime)>;

    static constexpr float TimerInterval = 1;

    MergeItemsController(BaseBoardAbstract& board, ItemsAnimator& itemsAnimator,
                         const MergeGameSettingsAbstract& settings, UiBoardItemAbstract& itemOnCursor,
                         UpdateItem updateItem);

    /// For every frame. A long frame gives one tick, not several.
    void UpdateWithInterval();
    /// Ticks now.
    void Update();

    /// A paused item on the board is left out of the ticks, so it cannot expire.
    void AddItemToPauseList(const UiBoardItemAbstract* item) { pausedList.insert(item); }
    void RemoveItemFromPauseList(const UiBoardItemAbstract* item) { pausedList.erase(item); }

    /// The cell for a new bubble near `baseCell`; null on a full board.
    CellAbstract* TryAdd(const CellAbstract& baseCell) const;
    void Animate(const CellAbstract& baseCell, CellAbstract& bubbleCell, Callback<void(bool forced)> onFinishAnimation);
    /// When a bubble that is made now runs out.
    std::int64_t GetBubbleEndTime() const;
    /// What is left until `time`; empty once it has come.
    static std::string GetLocalizedTime(std::int64_t time);

private:
    Ref<BaseBoardAbstract> board;
    Ref<ItemsAnimator> itemsAnimator;
    Ref<const MergeGameSettingsAbstract> settings;
    Ref<UiBoardItemAbstract> itemOnCursor;
    UpdateItem updateItem;
    std::set<const UiBoardItemAbstract*> pausedList;
    float timer = 0;
};

} // namespace Game::MergeGames::Common
