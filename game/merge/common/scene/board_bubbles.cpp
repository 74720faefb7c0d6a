/*
 * Brings bubbles in two stages around a merge: they are saved on busy cells with hidden icons
 * while the merge plays, and shown once it has ended. After that a tick either moves a bubble's
 * timer or lets it run out, which removes a video bubble with its item and turns a diamond one
 * into the time-out item. Opening is checked first, then paid for or rewarded, and both ways end
 * in the same removal, which saves the bare item.
 */
#include "game/merge/common/scene/board_bubbles.h"

#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/board_selection.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "platform/math/scalar.h"

namespace Game::MergeGames::Common
{

BoardBubbles::Spawned BoardBubbles::SpawnOnMerge(const CellAbstract& target, const BaseChainInfo& chain)
{
    // Braces evaluate from left to right, so the diamond bubble asks for a cell first and the
    // video bubble gets what is left. Either may be null.
    return {SpawnDiamondBubble(target), SpawnAdsBubble(target, chain)};
}

CellAbstract* BoardBubbles::SpawnDiamondBubble(const CellAbstract& target)
{
    CellAbstract* cell =
        uses.hooks.IsNeedShowBubbleOnMerge(target.BoardItem()) ? uses.controller->TryAdd(target) : nullptr;
    if (cell)
    {
        cell->BoardItem().Assign(target.BoardItem());
        Enclose(*cell, BubbleType::UnlockByDiamonds);
        uses.hooks.OnDiamondBubbleCreated(cell->BoardItem());
    }
    return cell;
}

CellAbstract* BoardBubbles::SpawnAdsBubble(const CellAbstract& target, const BaseChainInfo& chain)
{
    const std::string key = uses.script->GetAdsBubbleItem();
    const bool wanted = chain.GetChainType() == ChainType::Item && !key.empty();
    CellAbstract* cell = wanted ? uses.controller->TryAdd(target) : nullptr;
    if (!cell)
    {
        return nullptr;
    }
    UiBoardItemAbstract& item = cell->BoardItem();
    item.AssignKey(key);
    // The key is the script's choice and may give no item. The cell has not been saved or marked
    // busy here yet, so returning is enough.
    if (!cell->HasItem())
    {
        return nullptr;
    }
    // A box holds what the script puts in it, as one from the stack does: without that it would never open.
    const BaseChainInfo* given = uses.scene.ChainOf(item);
    if (given && given->GetChainType() == ChainType::Box)
    {
        std::optional<std::vector<std::string>> contents = uses.script->TryGetContainerItems(item.Type(), item.Level());
        if (!contents)
        {
            item.Hide();
            return nullptr;
        }
        item.AssignContainerItems(key, std::move(*contents));
    }
    // The contents must be in the item by now, because this call saves the cell.
    Enclose(*cell, BubbleType::UnlockByAds);
    uses.storage.MarkSeen(cell->BoardItem());
    return cell;
}

// The bubble is assigned before the save, so that the stored cell has its type and end time. The
// icon stays hidden until `Reveal`.
void BoardBubbles::Enclose(CellAbstract& cell, BubbleType type)
{
    // The cell is taken from now on, but shows nothing until the merge has played.
    cell.SetHasAnimation(true);
    cell.BoardItem().SetVisibleIcon(false);
    cell.BoardItem().AssignBubble(type, uses.controller->GetBubbleEndTime());
    uses.storage.Save(cell);
}

void BoardBubbles::Reveal(bool forced, const CellAbstract& target, CellAbstract* diamond, CellAbstract* ads)
{
    const auto showAtOnce = [](CellAbstract& cell) {
        cell.BoardItem().SetVisibleIcon(true);
        cell.BoardItem().UpdateInfo();
        cell.SetHasAnimation(false);
    };
    // Only an animation that ran to its end is heard. A forced reveal starts none, and so stays
    // silent.
    const ItemsAnimator::OnFinish onAppeared(uses.scene.CallbackOwner(), [&scene = uses.scene](bool cutShort) {
        if (!cutShort)
        {
            scene.PlaySound("spawn_bubble", IBoardScene::SpawnBubbleSoundVolume);
        }
    });

    if (diamond)
    {
        if (forced)
        {
            showAtOnce(*diamond);
        }
        else
        {
            uses.controller->Animate(target, *diamond, onAppeared);
        }
    }
    if (ads)
    {
        showAtOnce(*ads);
        if (!forced)
        {
            uses.animator->Drop(*ads, onAppeared);
        }
    }
}

void BoardBubbles::Tick(UiBoardItemAbstract& item, std::int64_t now)
{
    if (!item.InBubble())
    {
        return;
    }
    const std::int64_t left = item.BubbleEndTime() - now;
    // An end time equal to `now` leaves 0, which already counts as run out.
    if (left < 1)
    {
        Expire(item);
        return;
    }
    // The share of the lifetime that has passed: with 15 of 60 left it is 1 - 0.25 = 0.75. The
    // casts keep the fraction, and the clamp gives 0 when more than a whole lifetime is left.
    item.SetTimerValue(Clamp01(1 - static_cast<float>(left) / static_cast<float>(uses.settings->BubbleLifeTime())));
    if (&item == uses.selection.InfoItem())
    {
        uses.hooks.UpdateBubbleTime(item);
    }
}

void BoardBubbles::Expire(UiBoardItemAbstract& expired)
{
    IBoardScene& scene = uses.scene;
    // A carried item is shown by the drag's own view, which is not a cell's, so the cell it came
    // from is taken instead of searching the board.
    const bool dragged = &expired == uses.drag.View();
    CellAbstract* cell = dragged ? uses.drag.Origin() : uses.board->TryGetCell(&expired);
    // A busy cell's turn comes with the next tick.
    if (!cell || cell->HasAnimation())
    {
        return;
    }
    if (dragged)
    {
        // This copies the item back into its cell's view and hides the carried one, so the steps
        // below work on the cell's item and no longer on `expired`.
        uses.drag.Cancel(true);
    }

    UiBoardItemAbstract& item = cell->BoardItem();
    if (item.GetBubbleType() == BubbleType::UnlockByAds)
    {
        if (cell == scene.SelectedCell())
        {
            scene.SkipSelectedCell();
        }
        uses.animator->RemoveItem(*cell);
        uses.storage.SaveAsEmpty(*cell);
        return;
    }

    // Hiding the view also rids it of what a box in the bubble held.
    item.Hide();
    item.AssignKey(uses.settings->BubbleTimeoutItem());
    TransactionScope transaction;
    uses.storage.Save(*cell);
    if (item.IsActive())
    {
        uses.storage.MarkSeen(item);
    }
    if (cell == scene.SelectedCell())
    {
        scene.UpdateCellInfo(&item);
    }
    uses.animator->Drop(*cell);
}

MoveCheck BoardBubbles::CheckOpen(const CellAbstract* cell, bool byVideo) const
{
    if (!cell || !cell->HasItem() || !cell->BoardItem().InBubble())
    {
        return MoveCheck::NothingThere;
    }
    const UiBoardItemAbstract& item = cell->BoardItem();
    // Addresses are compared, so the reward holds for this one view and not for an equal item
    // elsewhere. `rewarded` is null outside the reward callback, and a video request made then is
    // refused.
    if (byVideo)
    {
        // The reward is paid for: it opens the bubble even if the item has moved or a window has come up meanwhile.
        return &item == rewarded ? MoveCheck::Allowed : MoveCheck::CannotPay;
    }
    if (cell->HasAnimation())
    {
        return MoveCheck::Busy;
    }
    if (item.GetBubbleType() != BubbleType::UnlockByDiamonds)
    {
        return MoveCheck::CannotPay;
    }
    const int price = uses.hooks.GetRemoveBubblePrice(item);
    Types::Reward cost;
    // A price of 0 or less refuses the opening instead of giving it away. `AddCurrency` has to
    // fill `cost` before `IsEnough` reads it.
    return price >= 1 && cost.AddCurrency(CurrencyType::Diamonds, price) && uses.currency->IsEnough(cost)
               ? MoveCheck::Allowed
               : MoveCheck::CannotPay;
}

void BoardBubbles::OpenForDiamonds(CellAbstract& cell)
{
    UiBoardItemAbstract& item = cell.BoardItem();
    const int price = uses.hooks.GetRemoveBubblePrice(item);
    if (!uses.currency->ModifyCurrency(CurrencyType::Diamonds, -price, "bubble_purchased"))
    {
        return;
    }
    // The hook runs before the removal, so it still sees the item in its bubble.
    uses.hooks.OnBubbleBought(item, price);
    Remove(cell);
}

void BoardBubbles::OpenWatched(CellAbstract& cell)
{
    // `Remove` takes the bubble off, so its type is read first to choose which call the script
    // gets.
    const BubbleType type = cell.BoardItem().GetBubbleType();
    rewarded = nullptr;
    Remove(cell);
    if (type == BubbleType::UnlockByAds)
    {
        uses.script->AdsBubbleItemRemoved();
    }
    else
    {
        uses.script->OpenBubbleByAds();
    }
}

void BoardBubbles::Watch(const PaidWork& video, Callback<void(const CellAbstract& cell)> onReward)
{
    // The drag goes first: cancelling it hands the cell's own item to the info panel, whose item
    // is read next.
    uses.drag.Cancel(true);
    // The bubble opened is the one shown when the player asked, whatever is selected by the time the video ends.
    const Ref item = uses.selection.InfoItem();
    if (!FindBubbleCell(item))
    {
        return;
    }
    RunWithItemPaused(*item, video, {uses.scene.CallbackOwner(), [this, item, onReward] {
                                         // The cell is looked up again, since the one found before
                                         // the video may no longer hold the item.
                                         const CellAbstract* cell = item ? uses.board->TryGetCell(item) : nullptr;
                                         if (cell)
                                         {
                                             rewarded = item.Get();
                                             onReward(*cell);
                                             rewarded = nullptr;
                                         }
                                     }});
}

void BoardBubbles::RunWithItemPaused(UiBoardItemAbstract& item, const PaidWork& work, Callback<void()> onSuccess)
{
    // The pause comes before the work, which might finish at once.
    uses.controller->AddItemToPauseList(&item);
    work({uses.scene.CallbackOwner(), [this, paused = &item, onSuccess](bool success) {
              // Lifted after a failure too, or the bubble would stay paused and not run out.
              uses.controller->RemoveItemFromPauseList(paused);
              const TransactionScope transaction;
              if (success)
              {
                  onSuccess();
              }
          }});
}

CellAbstract* BoardBubbles::FindBubbleCell(const UiBoardItemAbstract* item) const
{
    if (item && item->InBubble())
    {
        return uses.board->TryGetCell(item);
    }
    // The panel goes on showing a dropped item until it has landed; a tap in that moment is no error.
    if (item != uses.drag.View())
    {
        uses.scene.Logger().Error("RemoveBubble: Item is not in bubble");
    }
    return nullptr;
}

// The opened state is saved before the animation starts, so it does not depend on the animation
// reaching its end.
void BoardBubbles::Remove(CellAbstract& cell)
{
    cell.BoardItem().RemoveBubble();
    uses.storage.Save(cell);
    IBoardScene& scene = uses.scene;
    uses.animator->RemoveBubble(
        cell, {scene.CallbackOwner(), [&scene](bool forced) { scene.MarkTaskItemsUnlessForced(forced); }});
    scene.UpdateCellInfo(uses.selection.InfoItem());
    scene.PlaySound("remove_bubble", IBoardScene::RemoveBubbleSoundVolume);
}

} // namespace Game::MergeGames::Common
