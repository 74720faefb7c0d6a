#include "game/merge/main/scene/board_emitters.h"

#include "engine/media/audio/sound_player.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/merge/common/scene/base_board_abstract.h"
#include "game/merge/common/views/emitter_animator.h"
#include "game/merge/main/emitters/emitter.h"
#include "game/merge/main/level/level_info.h"
#include "game/merge/main/merge_game_settings.h"
#include "game/merge/main/scene/lua_api.h"
#include "game/merge/main/scene/merge_game_scene.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::MergeGames::MergeGame
{

using namespace Common;

BoardEmitters::BoardEmitters(MergeGameScene& scene) : scene(scene) {}

BoardEmitters::~BoardEmitters() = default;

void BoardEmitters::Initialize()
{
    const EmitterAnimator::ApplyAlpha blink(&scene, [icons = scene.emittersItems](float alpha) {
        for (const auto& emitter : icons)
        {
            if (emitter)
            {
                emitter->AnimateIcon(alpha);
            }
        }
    });
    animator = std::make_unique<EmitterAnimator>(*scene.AnimationHandler(), blink);
}

void BoardEmitters::CreateModels(const PlayerProgress* progress)
{
    models.clear();
    for (const EmitterConfig& config : scene.levelInfo->Emitters())
    {
        const std::size_t index = models.size();
        const bool isStored = progress && index < progress->Emiiters.size();
        models.push_back(
            std::make_shared<EmitterModel>(isStored ? progress->Emiiters[index] : EmitterModel::Full(config.Rates())));
    }
}

std::vector<Emitter*> BoardEmitters::Used() const
{
    if (!scene.levelInfo || views.empty())
    {
        return {};
    }
    // A level with fewer emitters than there are views uses the last ones.
    return {views.end() - std::ssize(scene.levelInfo->Emitters()), views.end()};
}

void BoardEmitters::Create()
{
    const int count = scene.Script().GetMaxEmittersCount();
    if (count != std::ssize(scene.emittersItems) || count != LevelInfo::MaxEmitters)
    {
        scene.Logger().Error("CreateEmitters. Incorrect emitters count");
        return;
    }

    if (views.empty())
    {
        views = scene.emittersItems;
        for (const auto& emitter : views)
        {
            emitter->Setup({&scene, [this](bool canPlaySound) { OnUnlock(canPlaySound); }},
                           {&scene, [this] { scene.SerializeJson(); }});
            emitter->OnClick.AddListener(&scene, [this](Emitter* clicked) { OnClick(clicked); });
        }
    }
    for (const auto& emitter : views)
    {
        emitter->Hide();
    }
    const std::vector<Emitter*> used = Used();
    for (std::size_t i = 0; i < used.size(); ++i)
    {
        used[i]->Assign(static_cast<int>(i), scene.levelInfo, scene.Settings(), models[i]);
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
        scene.PlaySound("emitter_unlock", MergeGameScene::EmitterUnlockSoundVolume);
    }
}

void BoardEmitters::OnClick(Emitter* emitter)
{
    if (!emitter->HasModel() || scene.HasItemOnCursor())
    {
        return;
    }
    if (emitter->Locked())
    {
        OfferUnlock(*emitter);
    }
    else
    {
        Drop(*emitter);
    }
}

void BoardEmitters::OfferUnlock(Emitter& emitter)
{
    Audio::SoundPlayer::PlayOnce("preload:menu_click");
    const int number = emitter.Index() + 1;
    const int price = scene.Script().GetUnlockEmitterPrice(scene.Level(), emitter);
    const int adsItems = scene.Script().GetEmitterAdsItems(emitter);

    const Callback<void()> onPurchase(&emitter, [this, &emitter, number, price] {
        scene.analytics->EmitterUnlock(number, CurrencyType::Diamonds, price);
        emitter.UnlockMinItems();
    });
    const Callback<void()> onVideo(&emitter, [this, &emitter, number, adsItems] {
        const TransactionScope transaction;
        scene.analytics->EmitterUnlockAd(number);
        emitter.Unlocktems(adsItems);
        scene.Script().EmitterAdsShown();
    });
    const bool offersVideo = adsItems >= 1 && MergeGameScene::IsRewardedVideoOffered();

    WindowAbstract* window = scene.windowsManager->OpenWindow(
        "WinUnlockEmitter", {Value::From(onPurchase), offersVideo ? Value::From(onVideo) : Value(), price,
                             scene.settings, Value::From(emitter.Config()), &emitter.GetRectTransform(), scene.canvas});
    if (window)
    {
        // It must not unlock by itself while the player is deciding whether to pay for that.
        emitter.SetPause(true);
        window->onClosed = {&emitter, [&emitter] { emitter.SetPause(false); }};
    }
}

void BoardEmitters::Drop(Emitter& emitter)
{
    const int price = scene.Script().GetCurDropPrice(emitter, scene.Level());
    if (price < 1)
    {
        scene.Logger().ErrorFormat("{0}: Incorrect drop price ({1}).", "OnEmitterClick", price);
        return;
    }
    if (!scene.Board()->HasFreeCells(1))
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
    if (!scene.player->ModifyCurrency(CurrencyType::Energy, -price))
    {
        return;
    }
    CellAbstract& target = *scene.PickRandomFreeCell();
    target.BoardItem().Assign(item);
    emitter.NextItem();
    if (emitter.Locked())
    {
        scene.PlaySound("emitter_locked", MergeGameScene::EmitterLockedSoundVolume);
    }
    scene.SpawnItem(target, emitter.GetRectTransform(), MergeGameScene::SpawnPath::Arc);
    scene.luaApi->OnEmitterClick(item);
    scene.SkipUndoCellInternal();
}

bool BoardEmitters::HasEnergyFor(int price) const
{
    return scene.player->EnergyHandler()->InfiniteEnergy() ||
           scene.player->GetCurrencyValue(CurrencyType::Energy) >= price;
}

} // namespace Game::MergeGames::MergeGame
