// The emitters on the board: a drop for event energy, their unlocks and their blinking badges.

#include "engine/core/container.h"
#include "engine/persistence/transaction_scope.h"
#include "game/economy/currency_handlers.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/merge_items_controller.h"
#include "game/merge/events/board.h"
#include "game/merge/events/emitter.h"
#include "game/merge/events/lua_api.h"
#include "game/merge/events/merge_event_scene.h"
#include "game/merge/events/merge_event_settings.h"
#include "game/store/game_ad_manager.h"

namespace Game::MergeGames::MergeEvent1
{

using namespace Common;

// A tap on a plain item or on a locked emitter does nothing here.
void MergeEventSceneAbstract::OnUseItem(CellAbstract& cell)
{
    auto* item = dynamic_cast<UiBoardItem*>(&cell.BoardItem());
    const Emitter* emitter = item ? item->GetEmitter() : nullptr;
    if (emitter && !emitter->Locked())
    {
        DropFromEmitter(cell, *item);
    }
}

bool MergeEventSceneAbstract::HasEventEnergyFor(int price) const
{
    // While the event's energy is infinite a drop costs nothing, whatever the balance says.
    const Currencies::IEnergyHandler* handler = Player() ? Player()->EventEnergyHandler() : nullptr;
    // Without a player both halves are false, so a true result also means that Player() is not
    // null. DropFromEmitter relies on this when it pays.
    return (handler && handler->InfiniteEnergy()) ||
           (Player() && Player()->GetCurrencyValue(CurrencyType::EventEnergy) >= price);
}

// Every check that can refuse the drop comes before the payment, so a refused tap costs nothing
// and leaves the cycle where it was.
void MergeEventSceneAbstract::DropFromEmitter(CellAbstract& cell, UiBoardItem& emitterItem)
{
    const int price = Script().GetDropPrice(emitterItem);
    if (price < 1)
    {
        Logger().ErrorFormat("{0}: Incorrect drop price ({1}).", "OnClickBoardItem", price);
        return;
    }
    const int targetIndex = Board()->GetFreeCellAround(cell.Index());
    // A negative index means that no cell is free. This is tested before the energy, so a full
    // board does not send the player to the shop.
    if (targetIndex < 0)
    {
        return;
    }
    if (!HasEventEnergyFor(price))
    {
        Helpers::OpenShopOrRefuse(CurrencyType::EventEnergy);
        return;
    }
    Emitter& emitter = *emitterItem.GetEmitter();
    const MergeGame::BoardItem* drop = emitter.GetDropItem();
    if (!drop)
    {
        return;
    }

    // Opened before the payment and held to the end of the method, so the price, the new item and
    // the emitter's new state fall within one transaction.
    const TransactionScope transaction;
    // A refused payment ends the drop before any cell is touched.
    if (!Player()->ModifyCurrency(CurrencyType::EventEnergy, -price))
    {
        return;
    }
    // Copied because the pointer leads into the emitter's configuration, while the item is still
    // needed after the cycle has moved on.
    const MergeGame::BoardItem item = *drop;
    CellAbstract& target = *Board()->Item(targetIndex);
    // ApplyEmitterSettings gives a locked view no configuration, so the lock is lifted before the
    // new item goes in.
    target.BoardItem().SetLocked(false);
    target.BoardItem().Assign(item);
    // Must follow GetDropItem, which reads the cycle that this call advances. It also sets the
    // lock that is tested below.
    emitter.NextDropItem();
    SpawnItem(target, cell.GetRectTransform(), SpawnPath::Bounce);
    Script().OnEmitterClick(item);
    if (emitter.Locked())
    {
        PlaySound("emitter_locked", EmitterLockedSoundVolume);
        UpdateCellInfo(&emitterItem);
    }
    SkipUndoCellInternal();
}

void MergeEventSceneAbstract::OnEmitterUnlocked(UiBoardItem& item)
{
    PlaySound("emitter_unlock", EmitterUnlockSoundVolume);
    // The panel is redrawn only if it shows this very item; other emitters can unlock while it
    // shows something else.
    if (&item == InfoItem())
    {
        UpdateCellInfo(&item);
    }
}

void MergeEventSceneAbstract::UnlockEmitter(UiBoardItem& item, int price)
{
    const Ref target = &item;
    const std::string key = item.Key();
    CurrencyHelper()->Pay(CurrencyType::Diamonds, price,
                          {this,
                           [this, target, key, price](bool paid) {
                               // By the time the payment is answered the view may be gone or hold
                               // another item, for instance after a merge. The key taken at the
                               // start tells whether it is still the emitter that was paid for.
                               Emitter* emitter = target && target->Key() == key ? target->GetEmitter() : nullptr;
                               if (!paid || !emitter)
                               {
                                   return;
                               }
                               const TransactionScope transaction;
                               emitter->UnlockMinItems();
                               PlaySound("emitter_unlock", EmitterUnlockSoundVolume);
                               // The price is the one captured with the request; asking the script
                               // again would price an emitter that is no longer locked.
                               analytics->EmitterUnlock(key, CurrencyType::Diamonds, price);
                               if (target.Get() == InfoItem())
                               {
                                   UpdateCellInfo(target);
                               }
                           }},
                          false, "emitter_unlock");
}

void MergeEventSceneAbstract::UnlockEmitterByAds(UiBoardItem& item)
{
    auto* ads = Container::TryGet<Ads::IGameAdManager>();
    if (!ads)
    {
        return;
    }
    RemoveItemOnCursor(true);
    const Ref target = &item;
    const std::string key = item.Key();
    // The item is kept from expiring while the video plays.
    const auto watch = [&](Callback<void(bool)> onComplete) {
        ads->ShowRewardedVideoAd(EventPrefix() + "_emitter", std::move(onComplete));
    };
    Bubbles().RunWithItemPaused(item, {this, watch},
                                {this, [this, target, key] {
                                     // The same test as after a payment: the board may have
                                     // changed while the video played.
                                     Emitter* emitter = target && target->Key() == key ? target->GetEmitter() : nullptr;
                                     if (!emitter)
                                     {
                                         return;
                                     }
                                     analytics->EmitterUnlockAd(key);
                                     // Asked after the video, so the number granted is the
                                     // script's answer at that moment. With 0 the emitter stays as
                                     // it is.
                                     const int count = Script().GetUnlockEmitterItemCountByAds(*target);
                                     if (count > 0)
                                     {
                                         emitter->Unlocktems(count);
                                         PlaySound("emitter_unlock", EmitterUnlockSoundVolume);
                                     }
                                     if (target.Get() == InfoItem())
                                     {
                                         UpdateCellInfo(target);
                                     }
                                 }});
}

// One alpha goes to all badges in a pass, which keeps them blinking in step. Locked emitters are
// left out, as their badge is hidden.
void MergeEventSceneAbstract::BlinkEmitters(float alpha)
{
    const auto blink = [alpha](UiBoardItemAbstract& view) {
        auto* item = dynamic_cast<UiBoardItem*>(&view);
        Emitter* emitter = item && item->IsActive() ? item->GetEmitter() : nullptr;
        if (emitter && !emitter->Locked())
        {
            emitter->AnimateIcon(alpha);
        }
    };
    for (CellAbstract* cell : Board()->GetCellsWithItems())
    {
        blink(cell->BoardItem());
    }
    // The item on the cursor is handled apart from those in the cells, so that its badge does not
    // stand still while it is carried.
    if (UiBoardItemAbstract* carried = ItemOnCursor())
    {
        blink(*carried);
    }
}

} // namespace Game::MergeGames::MergeEvent1
