// Bubbles that run out, and bubbles that are opened for diamonds or a video.

#include "engine/core/container.h"
#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/store/game_ad_manager.h"
#include "platform/math/scalar.h"

namespace Game::MergeGames::Common
{

void MergeGameAbstract::UpdateItem(UiBoardItemAbstract& item, std::int64_t curTime)
{
    if (!item.InBubble())
    {
        return;
    }
    const std::int64_t left = item.BubbleEndTime() - curTime;
    if (left < 1)
    {
        HideBubble(item);
        return;
    }
    item.SetTimerValue(Clamp01(1 - static_cast<float>(left) / static_cast<float>(settings->BubbleLifeTime())));
    if (&item == infoItem)
    {
        UpdateBubbleTime(item);
    }
}

void MergeGameAbstract::HideBubble(UiBoardItemAbstract& expired)
{
    const bool dragged = &expired == itemOnCursor;
    CellAbstract* cell = dragged ? dragCell.Get() : board->TryGetCell(&expired);
    // A busy cell's turn comes with the next tick.
    if (!cell || cell->HasAnimation())
    {
        return;
    }
    if (dragged)
    {
        RemoveItemOnCursor(true);
    }

    UiBoardItemAbstract& item = cell->BoardItem();
    if (item.GetBubbleType() == BubbleType::UnlockByAds)
    {
        if (cell == selectedCell)
        {
            SkipSelectedCell();
        }
        itemsAnimator->RemoveItem(*cell);
        SaveCellAsEmpty(*cell);
        return;
    }

    // Hiding the view also rids it of what a box in the bubble held.
    item.Hide();
    item.AssignKey(settings->BubbleTimeoutItem());
    TransactionScope transaction;
    SaveCell(*cell);
    if (item.IsActive())
    {
        MarkSeenOnBoard(item);
    }
    if (cell == selectedCell)
    {
        UpdateCellInfo(&item);
    }
    itemsAnimator->Drop(*cell);
}

bool MergeGameAbstract::IsRewardedVideoOffered()
{
    return Container::TryGet<Ads::IGameAdManager>() != nullptr;
}

void MergeGameAbstract::RemoveBubbleByDiamonds(int price, const std::string& source, Callback<void()> onSuccess)
{
    const auto pay = [&](Callback<void(bool)> onComplete) {
        currencyHelper->Pay(CurrencyType::Diamonds, price, std::move(onComplete), false, source);
    };
    RemoveBubbleInternal({this, pay}, std::move(onSuccess));
}

void MergeGameAbstract::RemoveBubbleByAds(const std::string& source, Callback<void()> onSuccess)
{
    auto* gameAdManager = Container::TryGet<Ads::IGameAdManager>();
    if (!gameAdManager)
    {
        return;
    }
    const auto watch = [&](Callback<void(bool)> onComplete) {
        gameAdManager->ShowRewardedVideoAd(source, std::move(onComplete));
    };
    RemoveBubbleInternal({this, watch}, std::move(onSuccess));
}

void MergeGameAbstract::RemoveBubbleInternal(const PaidWork& work, Callback<void()> onSuccess)
{
    RemoveItemOnCursor(true);
    // Nothing is paid unless there is a bubble to open, and that bubble is the one opened, whatever is selected then.
    const Ref item = infoItem;
    if (!FindBubbleCell(item))
    {
        return;
    }
    RunWithItemPaused(*item, work, {this, [this, item, onSuccess] {
                                        if (RemoveBubble(*item))
                                        {
                                            onSuccess();
                                        }
                                    }});
}

void MergeGameAbstract::RunWithItemPaused(UiBoardItemAbstract& item, const PaidWork& work, Callback<void()> onSuccess)
{
    mergeItemsController->AddItemToPauseList(&item);
    work({this, [this, paused = &item, onSuccess](bool success) {
              mergeItemsController->RemoveItemFromPauseList(paused);
              const TransactionScope transaction;
              if (success)
              {
                  onSuccess();
              }
          }});
}

CellAbstract* MergeGameAbstract::FindBubbleCell(const UiBoardItemAbstract* item) const
{
    if (item && item->InBubble())
    {
        return board->TryGetCell(item);
    }
    // The panel goes on showing a dropped item until it has landed; a tap in that moment is no error.
    if (item != itemOnCursor)
    {
        Logger().Error("RemoveBubble: Item is not in bubble");
    }
    return nullptr;
}

bool MergeGameAbstract::RemoveBubble(UiBoardItemAbstract& item)
{
    CellAbstract* cell = FindBubbleCell(&item);
    if (!cell)
    {
        return false;
    }
    item.RemoveBubble();
    SaveCell(*cell);
    itemsAnimator->RemoveBubble(*cell, {this, &MergeGameAbstract::MarkTaskItemsUnlessForced});
    UpdateCellInfo(infoItem);
    PlaySound("remove_bubble", RemoveBubbleSoundVolume);
    return true;
}

} // namespace Game::MergeGames::Common
