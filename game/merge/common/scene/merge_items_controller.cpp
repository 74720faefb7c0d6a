/*
 * Adds up frame time and, when an interval is full, passes the held items to the callback given to
 * the constructor, which decides what a tick does to them. The bubble helpers share the same
 * clock: GetBubbleEndTime turns a lifetime into an end time, and GetLocalizedTime turns an end
 * time back into what is left. The board, the animator, the settings and the cursor item are only
 * referred to.
 */
#include "game/merge/common/scene/merge_items_controller.h"

#include "engine/core/time/orvel_time.h"
#include "game/data/tools.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "platform/objects/frame.h"

#include <cmath>

namespace Game::MergeGames::Common
{

MergeItemsController::MergeItemsController(BaseBoardAbstract& board, ItemsAnimator& itemsAnimator,
                                           const MergeGameSettingsAbstract& settings, UiBoardItemAbstract& itemOnCursor,
                                           UpdateItem updateItem)
    : board(&board), itemsAnimator(&itemsAnimator), settings(&settings), itemOnCursor(&itemOnCursor),
      updateItem(std::move(updateItem))
{
}

void MergeItemsController::UpdateWithInterval()
{
    timer += Time::DeltaTime();
    if (timer < TimerInterval)
    {
        return;
    }
    // Keeps the remainder, so that ticks do not drift: 0.4 and then 0.7 make 1.1, which ticks and
    // leaves 0.1.
    timer = std::fmod(timer, TimerInterval);
    Update();
}

void MergeItemsController::Update()
{
    // Read once, so that the items of one tick are judged by the same second.
    const std::int64_t curTime = Utils::UtcUnixTimeAsLong();
    for (const CellAbstract* cell : board->Cells())
    {
        if (cell->HasItem() && !pausedList.contains(&cell->BoardItem()))
        {
            updateItem(cell->BoardItem(), curTime);
        }
    }
    // The dragged copy belongs to no cell, so the loop above misses it. The pause list is not
    // consulted for it.
    if (itemOnCursor->IsActive())
    {
        updateItem(*itemOnCursor, curTime);
    }
}

CellAbstract* MergeItemsController::TryAdd(const CellAbstract& baseCell) const
{
    const int index = board->GetFreeCellAround(baseCell.Index());
    return index < 0 ? nullptr : board->Item(index);
}

void MergeItemsController::Animate(const CellAbstract& baseCell, CellAbstract& bubbleCell,
                                   Callback<void(bool)> onFinishAnimation)
{
    itemsAnimator->MoveBubble(baseCell, bubbleCell, std::move(onFinishAnimation));
}

std::int64_t MergeItemsController::GetBubbleEndTime() const
{
    return Utils::UtcUnixTimeAsLong() + settings->BubbleLifeTime();
}

std::string MergeItemsController::GetLocalizedTime(std::int64_t time)
{
    const std::int64_t left = time - Utils::UtcUnixTimeAsLong();
    // An end time of 100 gives one second at 99, and an empty string from 100 on.
    return left < 1 ? std::string() : Helpers::Tools::TimeToString(static_cast<float>(left));
}

} // namespace Game::MergeGames::Common
