// Where new items come from: the emitters and the stack of bought items.

#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/emitters/emitter_animator.h"
#include "game/merge/main/level/level_info.h"
#include "game/merge/main/level/task_board.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/lua_api.h"
#include "game/merge/main/scene/merge_game_scene.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::MergeGames::MergeGame
{

using namespace Common;

void MergeGameScene::CreateEmittersModels(const PlayerProgress* progress)
{
    // Models are rebuilt in the order of the level's configs, and the size so far serves as the
    // index of the next one.
    emittersModels.clear();
    for (const EmitterConfig& config : levelInfo->Emitters())
    {
        const std::size_t index = emittersModels.size();
        // A level can list more emitters than the progress holds. With two saved and three
        // configured, the third starts full.
        const bool isStored = progress && index < progress->Emiiters.size();
        emittersModels.push_back(
            std::make_shared<EmitterModel>(isStored ? progress->Emiiters[index] : EmitterModel::Full(config)));
    }
}

std::vector<Emitter*> MergeGameScene::LevelEmitters() const
{
    // Empty before a level is built, and also while `CreateEmitters` has not accepted the views.
    // Past this test the level must not list more emitters than there are views, or the range
    // would begin before the first. With five views and three emitters it covers views 2 to 4.
    if (!levelInfo || emitters.empty())
    {
        return {};
    }
    // A level with fewer emitters than there are views uses the last ones.
    return {emitters.end() - std::ssize(levelInfo->Emitters()), emitters.end()};
}

void MergeGameScene::CreateEmitters()
{
    const int count = Script().GetMaxEmittersCount();
    // The script, the scene's template and the code must agree on the number of views. On a
    // mismatch at the first call `emitters` stays empty, so `LevelEmitters` returns nothing.
    if (count != std::ssize(emittersItems) || count != LevelInfo::MaxEmitters)
    {
        Logger().Error("CreateEmitters. Incorrect emitters count");
        return;
    }

    // Done once for the life of the views. Repeating it for each level would add another click
    // listener every time, and one tap would then be handled more than once.
    if (emitters.empty())
    {
        emitters = emittersItems;
        for (const auto& emitter : emitters)
        {
            emitter->Setup({this, &MergeGameScene::OnUnlockEmitter}, {this, &MergeGameScene::SerializeJson});
            emitter->OnClick.AddListener(this, &MergeGameScene::OnEmitterClick);
        }
    }
    // All views are hidden first, so those that the previous level used and this one does not are
    // left hidden.
    for (const auto& emitter : emitters)
    {
        emitter->Hide();
    }
    const std::vector<Emitter*> used = LevelEmitters();
    for (std::size_t i = 0; i < used.size(); ++i)
    {
        // `i` is the place among the level's emitters, not among all views, and it also picks the
        // model. `CreateEmittersModels` must therefore have run for this same level.
        used[i]->Assign(static_cast<int>(i), levelInfo, Settings(), emittersModels[i]);
    }
    emitterAnimator->CreateAnimation();
}

void MergeGameScene::StopEmitters()
{
    for (const auto& emitter : emitters)
    {
        emitter->Stop();
    }
}

void MergeGameScene::OnUnlockEmitter(bool canPlaySound)
{
    if (canPlaySound)
    {
        PlaySound("emitter_unlock", EmitterUnlockSoundVolume);
    }
}

void MergeGameScene::OnEmitterClick(Emitter* emitter)
{
    // An item on the cursor blocks the unlock offer as well as the drop.
    if (!emitter->HasModel() || HasItemOnCursor())
    {
        return;
    }
    if (emitter->Locked())
    {
        OfferEmitterUnlock(*emitter);
    }
    else
    {
        DropFromEmitter(*emitter);
    }
}

void MergeGameScene::OfferEmitterUnlock(Emitter& emitter)
{
    Audio::SoundPlayer::PlayOnce("preload:menu_click");
    const int number = emitter.Index() + 1;
    // Both numbers are read once and captured by value, so the analytics and the reward use what
    // the window was opened with, even if the time left has since changed the script's price.
    const int price = Script().GetUnlockEmitterPrice(Level(), emitter);
    const int adsItems = Script().GetEmitterAdsItems(emitter);

    const Callback<void()> onPurchase(&emitter, [this, &emitter, number, price] {
        analytics->EmitterUnlock(number, CurrencyType::Diamonds, price);
        emitter.UnlockMinItems();
    });
    const Callback<void()> onVideo(&emitter, [this, &emitter, number, adsItems] {
        // Lasts to the end of the callback, so the reward and the script's record of the video
        // belong to one transaction.
        const TransactionScope transaction;
        analytics->EmitterUnlockAd(number);
        emitter.Unlocktems(adsItems);
        Script().EmitterAdsShown();
    });
    // Without this the window gets an empty value in place of the video callback.
    const bool offersVideo = adsItems >= 1 && IsRewardedVideoOffered();

    WindowAbstract* window = windowsManager->OpenWindow(
        "WinUnlockEmitter", {Value::From(onPurchase), offersVideo ? Value::From(onVideo) : Value(), price, settings,
                             Value::From(emitter.Config()), &emitter.GetRectTransform(), canvas});
    // The pause is lifted only by the window's closing, so without a window it must not be set.
    if (window)
    {
        // It must not unlock by itself while the player is deciding whether to pay for that.
        emitter.SetPause(true);
        window->onClosed = {&emitter, [&emitter] { emitter.SetPause(false); }};
    }
}

void MergeGameScene::DropFromEmitter(Emitter& emitter)
{
    const int price = Script().GetCurDropPrice(emitter, Level());
    // A price below 1 is treated as an error in the script's data. Below, the price is negated to
    // take energy, so a negative one would add energy.
    if (price < 1)
    {
        Logger().ErrorFormat("{0}: Incorrect drop price ({1}).", "OnEmitterClick", price);
        return;
    }
    // Besides refusing a full board, this is what allows the result of `PickRandomFreeCell` to be
    // dereferenced below. It also comes before the energy test, so the shop does not open when
    // there is no room for a drop.
    if (!Board()->HasFreeCells(1))
    {
        return;
    }
    if (!HasEnergyFor(price))
    {
        Helpers::OpenShopOrRefuse(CurrencyType::Energy);
        return;
    }

    const TransactionScope transaction;
    const BoardItem& item = *emitter.DropItem();
    // Payment comes before the cell is filled and the emitter moves on, so a refusal leaves both
    // of these undone.
    if (!ModifyEnergy(-price))
    {
        return;
    }
    CellAbstract& target = *PickRandomFreeCell();
    target.BoardItem().Assign(item);
    emitter.NextItem();
    // Only an unlocked emitter gets here from a click, so being locked after `NextItem` means that
    // this drop brought the lock on.
    if (emitter.Locked())
    {
        PlaySound("emitter_locked", EmitterLockedSoundVolume);
    }
    SpawnItem(target, emitter.GetRectTransform(), SpawnPath::Arc);
    luaApi->OnEmitterClick(item);
    SkipUndoCellInternal();
}

bool MergeGameScene::HasEnergyFor(int price) const
{
    // A balance equal to the price is enough: 3 energy pays for a price of 3. Infinite energy
    // passes whatever the balance is.
    return player->EnergyHandler()->InfiniteEnergy() || player->GetCurrencyValue(CurrencyType::Energy) >= price;
}

bool MergeGameScene::ModifyEnergy(int amount)
{
    return player->ModifyCurrency(CurrencyType::Energy, amount);
}

CellAbstract* MergeGameScene::PickRandomFreeCell() const
{
    std::vector<CellAbstract*> cells;
    // Null when the board has no free cell, which callers must test or rule out beforehand.
    return Board()->TryGetFreeRandomCells(1, cells) ? cells.front() : nullptr;
}

void MergeGameScene::OnClickItemsStack()
{
    // The key is only looked at here. It leaves the stack after the item has been placed, so each
    // early return below keeps the bought item. A carried item gives the same empty result as an
    // empty stack.
    const std::optional<std::string> key = HasItemOnCursor() ? std::nullopt : Storage().TryGetTopItemFromStack();
    if (!key)
    {
        return;
    }
    CellAbstract* target = PickRandomFreeCell();
    if (!target)
    {
        ShowWin1BtnWindow("NO_PLACE_TO_DROP_ITEM");
        return;
    }
    const std::optional<BoardItem> item = BoardItem::TryCreate(*key, settings->ChainsInfo());
    if (!item)
    {
        return;
    }

    // A box needs its contents from the script before it can be placed. If the script has none,
    // the box stays on the stack.
    if (ChainOf(*item)->GetChainType() != ChainType::Box)
    {
        target->BoardItem().Assign(*item);
    }
    else if (auto contents = luaApi->TryGetContainerItems(item->Type(), item->Level()))
    {
        target->BoardItem().AssignContainerItems(*key, std::move(*contents));
    }
    else
    {
        return;
    }

    const TransactionScope transaction;
    Storage().RemoveTopItemFromStack();
    SpawnItem(*target, Tasks().StackRectTransform(), SpawnPath::Arc);
    Script().OnStackClick(*key);
    // Comes after the removal, so the layout is measured with the shorter stack.
    Tasks().UpdateLayoutSize();
}

} // namespace Game::MergeGames::MergeGame
