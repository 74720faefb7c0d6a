/*
 * Runs the emitters of a level: it makes their models, ties these to the views and turns a tap
 * into a dropped item or an offer to unlock. Initialize() comes first, as it makes the animator
 * that Create() and Activate() use; CreateModels() goes before Create(), which takes one model for
 * each used view. CheckDrop() holds the rules of a drop and Drop() its effects. Their indexes are
 * places in the level, not among the views.
 */
#include "game/merge/main/scene/board_emitters.h"

#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/scene/board_moves.h"
#include "game/merge/common/views/emitter_animator.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/level/level_info.h"
#include "game/merge/main/level/player_progress.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/analytics.h"
#include "game/merge/main/scene/lua_api.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::MergeGames::MergeGame
{

using namespace Common;

BoardEmitters::BoardEmitters(const Uses& uses) : uses(uses) {}

BoardEmitters::~BoardEmitters() = default;

void BoardEmitters::Initialize(OrvelEngine::IAnimationHandler& animations)
{
    const EmitterAnimator::ApplyAlpha blink(uses.scene.CallbackOwner(), [icons = uses.views](float alpha) {
        for (const auto& emitter : icons)
        {
            if (emitter)
            {
                emitter->AnimateIcon(alpha);
            }
        }
    });
    animator = std::make_unique<EmitterAnimator>(animations, blink);
}

void BoardEmitters::CreateModels(const PlayerProgress* progress)
{
    models.clear();
    for (const EmitterConfig& config : uses.levelInfo->Emitters())
    {
        const std::size_t index = models.size();
        // Stored models match by position. If the level has three emitters and the save two, the
        // third starts full.
        const bool isStored = progress && index < progress->Emiiters.size();
        models.push_back(
            std::make_shared<EmitterModel>(isStored ? progress->Emiiters[index] : EmitterModel::Full(config.Rates())));
    }
}

// With four views and two emitters, the views at 2 and 3 are used and get the indexes 0 and 1.
std::vector<Emitter*> BoardEmitters::Used() const
{
    if (!uses.levelInfo || views.empty())
    {
        return {};
    }
    // A level with fewer emitters than there are views uses the last ones.
    return {views.end() - std::ssize(uses.levelInfo->Emitters()), views.end()};
}

void BoardEmitters::Create()
{
    const int count = uses.host.Script().GetMaxEmittersCount();
    // The script, the scene and the code must agree on the count. Used() counts back from the end
    // of the views, so with fewer views than emitters its range would begin before the list.
    if (count != std::ssize(uses.views) || count != LevelInfo::MaxEmitters)
    {
        uses.scene.Logger().Error("CreateEmitters. Incorrect emitters count");
        return;
    }

    // The views outlive a level, so the callbacks are attached once; a second listener would
    // handle each tap twice.
    if (views.empty())
    {
        views = uses.views;
        const Object* owner = uses.scene.CallbackOwner();
        for (const auto& emitter : views)
        {
            emitter->Setup({owner, [this](bool canPlaySound) { OnUnlock(canPlaySound); }},
                           {owner, [this] { uses.host.SerializeJson(); }});
            emitter->OnClick.AddListener(owner, [this](Emitter* clicked) { OnClick(clicked); });
        }
    }
    for (const auto& emitter : views)
    {
        emitter->Hide();
    }
    const std::vector<Emitter*> used = Used();
    for (std::size_t i = 0; i < used.size(); ++i)
    {
        used[i]->Assign(static_cast<int>(i), uses.levelInfo, uses.host.Settings(), models[i]);
    }
    animator->CreateAnimation();
}

void BoardEmitters::Activate()
{
    animator->CreateAnimation();
    for (const auto& emitter : views)
    {
        emitter->Activate();
    }
}

void BoardEmitters::Stop()
{
    for (const auto& emitter : views)
    {
        emitter->Stop();
    }
}

void BoardEmitters::OnUnlock(bool canPlaySound)
{
    if (canPlaySound)
    {
        uses.scene.PlaySound("emitter_unlock", Common::IBoardScene::EmitterUnlockSoundVolume);
    }
}

void BoardEmitters::OnClick(Emitter* emitter)
{
    if (!emitter->HasModel() || uses.scene.HasItemOnCursor())
    {
        return;
    }
    if (emitter->Locked())
    {
        // Not under a window, which may be the offer itself that a second tap meets: each would take the price.
        if (uses.scene.AcceptsInput())
        {
            OfferUnlock(*emitter);
        }
        return;
    }
    switch (uses.moves.Make(BoardMove::Emitting(emitter->Index())))
    {
    case MoveCheck::CannotPay:
        Helpers::OpenShopOrRefuse(CurrencyType::Energy);
        break;
    case MoveCheck::NothingThere:
        // CheckDrop() gives this answer for a wrong price but also for an emitter with nothing to
        // drop; the price is worked out again so that only the first is logged.
        if (const int price = DropPrice(*emitter); price < 1)
        {
            uses.scene.Logger().ErrorFormat("{0}: Incorrect drop price ({1}).", "OnEmitterClick", price);
        }
        break;
    default:
        break;
    }
}

void BoardEmitters::OfferUnlock(Emitter& emitter)
{
    Audio::SoundPlayer::PlayOnce("preload:menu_click");
    const int number = emitter.Index() + 1;
    LuaApi& script = uses.host.Script();
    // The price is read once, so the window and the purchase event have the same amount.
    const int price = script.GetUnlockEmitterPrice(uses.host.Level(), emitter);
    const int adsItems = script.GetEmitterAdsItems(emitter);

    const Callback<void()> onPurchase(&emitter, [this, &emitter, number, price] {
        uses.analytics->EmitterUnlock(number, CurrencyType::Diamonds, price);
        emitter.UnlockMinItems();
    });
    const Callback<void()> onVideo(&emitter, [this, &emitter, number, adsItems] {
        // Keeps what the event, the unlock and the script write together in one transaction.
        const TransactionScope transaction;
        uses.analytics->EmitterUnlockAd(number);
        emitter.Unlocktems(adsItems);
        uses.host.Script().EmitterAdsShown();
    });
    const bool offersVideo = adsItems >= 1 && uses.scene.OffersRewardedVideo();

    // An empty Value stands in for a missing video offer, so that the later arguments keep their
    // positions.
    WindowAbstract* window = uses.windowsManager->OpenWindow(
        "WinUnlockEmitter", {Value::From(onPurchase), offersVideo ? Value::From(onVideo) : Value(), price,
                             uses.settings, Value::From(emitter.Config()), &emitter.GetRectTransform(), uses.canvas});
    // Only the window's closing ends this pause, so without a window the emitter must not be
    // paused.
    if (window)
    {
        // It must not unlock by itself while the player is deciding whether to pay for that.
        emitter.SetPause(true);
        window->onClosed = {&emitter, [&emitter] { emitter.SetPause(false); }};
    }
}

int BoardEmitters::DropPrice(Emitter& emitter) const
{
    return uses.host.Script().GetCurDropPrice(emitter, uses.host.Level());
}

// Answers with the first obstacle it meets. Drop() relies on these checks for a valid index, an
// item and a free cell.
MoveCheck BoardEmitters::CheckDrop(int index) const
{
    if (!uses.scene.AcceptsInput())
    {
        return MoveCheck::NotNow;
    }
    const std::vector<Emitter*> used = Used();
    if (index < 0 || index >= std::ssize(used) || !used[static_cast<std::size_t>(index)]->HasModel())
    {
        return MoveCheck::NothingThere;
    }
    Emitter& emitter = *used[static_cast<std::size_t>(index)];
    if (emitter.Locked())
    {
        return MoveCheck::Locked;
    }
    const int price = DropPrice(emitter);
    // Drop() charges the negative of this price, so a price below zero would give energy.
    if (price < 1)
    {
        return MoveCheck::NothingThere;
    }
    // Room is checked before energy: with a full board and no energy the answer is NoRoom, which
    // does not send the player to the shop.
    if (!uses.board->HasFreeCells(1))
    {
        return MoveCheck::NoRoom;
    }
    if (!HasEnergyFor(price))
    {
        return MoveCheck::CannotPay;
    }
    return emitter.DropItem() ? MoveCheck::Allowed : MoveCheck::NothingThere;
}

void BoardEmitters::Drop(int index)
{
    Emitter& emitter = *Used().at(static_cast<std::size_t>(index));
    // Must stay valid past NextItem(), as the script is told of the item near the end.
    const BoardItem& item = *emitter.DropItem();
    // Payment comes first: if it is refused, no item is placed and the emitter does not move on.
    if (!uses.player->ModifyCurrency(CurrencyType::Energy, -DropPrice(emitter)))
    {
        return;
    }
    CellAbstract& target = *uses.host.PickRandomFreeCell();
    target.BoardItem().Assign(item);
    emitter.NextItem();
    // CheckDrop() lets no locked emitter through, so a lock found here came with this drop.
    if (emitter.Locked())
    {
        uses.scene.PlaySound("emitter_locked", IBoardScene::EmitterLockedSoundVolume);
    }
    uses.scene.SpawnItem(target, emitter.GetRectTransform(), IBoardScene::SpawnPath::Arc);
    uses.host.Script().OnEmitterClick(item);
    uses.scene.SkipUndoCellInternal();
}

bool BoardEmitters::HasEnergyFor(int price) const
{
    // Infinite energy passes at any price; otherwise 5 energy is just enough for a price of 5.
    return uses.player->EnergyHandler()->InfiniteEnergy() ||
           uses.player->GetCurrencyValue(CurrencyType::Energy) >= price;
}

} // namespace Game::MergeGames::MergeGame
