#include "game/merge/common/scene/board_bubbles.h"

#include "engine/persistence/transaction_scope.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/items_animator.h"
#include "game/merge/common/scene/lua_api_abstract.h"
#include "game/merge/common/scene/merge_game_abstract.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "platform/math/scalar.h"

namespace Game::MergeGames::Common
{

BoardBubbles::Spawned BoardBubbles::SpawnOnMerge(const CellAbstract& target, const BaseChainInfo& chain)
{
    return {SpawnDiamondBubble(target), SpawnAdsBubble(target, chain)};
}

CellAbstract* BoardBubbles::SpawnDiamondBubble(const CellAbstract& target)
{
    CellAbstract* cell =
        scene.IsNeedShowBubbleOnMerge(target.BoardItem()) ? scene.mergeItemsController->TryAdd(target) : nullptr;
    if (cell)
    {
        cell->BoardItem().Assign(target.BoardItem());
        Enclose(*cell, BubbleType::UnlockByDiamonds);
        scene.OnDiamondBubbleCreated(cell->BoardItem());
    }
    return cell;
}

CellAbstract* BoardBubbles::SpawnAdsBubble(const CellAbstract& target, const BaseChainInfo& chain)
{
    const std::string key = scene.luaApi->GetAdsBubbleItem();
    const bool wanted = chain.GetChainType() == ChainType::Item && !key.empty();
    CellAbstract* cell = wanted ? scene.mergeItemsController->TryAdd(target) : nullptr;
    if (!cell)
    {
        return nullptr;
    }
    cell->BoardItem().AssignKey(key);
    if (!cell->HasItem())
    {
        return nullptr;
    }
    Enclose(*cell, BubbleType::UnlockByAds);
    scene.storage.MarkSeen(cell->BoardItem());
    return cell;
}

void BoardBubbles::Enclose(CellAbstract& cell, BubbleType type)
{
    // The cell is taken from now on, but shows nothing until the merge has played.
    cell.SetHasAnimation(true);
    cell.BoardItem().SetVisibleIcon(false);
    cell.BoardItem().AssignBubble(type, scene.mergeItemsController->GetBubbleEndTime());
    scene.storage.Save(cell);
}

void BoardBubbles::Reveal(bool forced, const CellAbstract& target, CellAbstract* diamond, CellAbstract* ads)
{
    const auto showAtOnce = [](CellAbstract& cell) {
        cell.BoardItem().SetVisibleIcon(true);
        cell.BoardItem().UpdateInfo();
        cell.SetHasAnimation(false);
    };
    const ItemsAnimator::OnFinish onAppeared(&scene, [this](bool cutShort) {
        if (!cutShort)
        {
            scene.PlaySound("spawn_bubble", MergeGameAbstract::SpawnBubbleSoundVolume);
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
            scene.mergeItemsController->Animate(target, *diamond, onAppeared);
        }
    }
    if (ads)
    {
        showAtOnce(*ads);
        if (!forced)
        {
            scene.itemsAnimator->Drop(*ads, onAppeared);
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
    if (left < 1)
    {
        Expire(item);
        return;
    }
    item.SetTimerValue(Clamp01(1 - static_cast<float>(left) / static_cast<float>(scene.settings->BubbleLifeTime())));
    if (&item == scene.infoItem)
    {
        scene.UpdateBubbleTime(item);
    }
}

void BoardBubbles::Expire(UiBoardItemAbstract& expired)
{
    const bool dragged = &expired == scene.itemOnCursor;
    CellAbstract* cell = dragged ? scene.drag.Origin() : scene.board->TryGetCell(&expired);
    // A busy cell's turn comes with the next tick.
    if (!cell || cell->HasAnimation())
    {
        return;
    }
    if (dragged)
    {
        scene.drag.Cancel(true);
    }

    UiBoardItemAbstract& item = cell->BoardItem();
    if (item.GetBubbleType() == BubbleType::UnlockByAds)
    {
        if (cell == scene.selectedCell)
        {
            scene.SkipSelectedCell();
        }
        scene.itemsAnimator->RemoveItem(*cell);
        scene.storage.SaveAsEmpty(*cell);
        return;
    }

    // Hiding the view also rids it of what a box in the bubble held.
    item.Hide();
    item.AssignKey(scene.settings->BubbleTimeoutItem());
    TransactionScope transaction;
    scene.storage.Save(*cell);
    if (item.IsActive())
    {
        scene.storage.MarkSeen(item);
    }
    if (cell == scene.selectedCell)
    {
        scene.UpdateCellInfo(&item);
    }
    scene.itemsAnimator->Drop(*cell);
}

void BoardBubbles::Open(const PaidWork& work, Callback<void()> onSuccess)
{
    scene.drag.Cancel(true);
    // The bubble opened is the one shown when the player asked, whatever is selected by the time the work is done.
    const Ref item = scene.infoItem;
    if (!FindBubbleCell(item))
    {
        return;
    }
    RunWithItemPaused(*item, work, {&scene, [this, item, onSuccess] {
                                        if (Remove(*item))
                                        {
                                            onSuccess();
                                        }
                                    }});
}

void BoardBubbles::RunWithItemPaused(UiBoardItemAbstract& item, const PaidWork& work, Callback<void()> onSuccess)
{
    scene.mergeItemsController->AddItemToPauseList(&item);
    work({&scene, [this, paused = &item, onSuccess](bool success) {
              scene.mergeItemsController->RemoveItemFromPauseList(paused);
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
        return scene.board->TryGetCell(item);
    }
    // The panel goes on showing a dropped item until it has landed; a tap in that moment is no error.
    if (item != scene.itemOnCursor)
    {
        scene.Logger().Error("RemoveBubble: Item is not in bubble");
    }
    return nullptr;
}

bool BoardBubbles::Remove(UiBoardItemAbstract& item)
{
    CellAbstract* cell = FindBubbleCell(&item);
    if (!cell)
    {
        return false;
    }
    item.RemoveBubble();
    scene.storage.Save(*cell);
    scene.itemsAnimator->RemoveBubble(*cell, {&scene, &MergeGameAbstract::MarkTaskItemsUnlessForced});
    scene.UpdateCellInfo(scene.infoItem);
    scene.PlaySound("remove_bubble", MergeGameAbstract::RemoveBubbleSoundVolume);
    return true;
}

} // namespace Game::MergeGames::Common
