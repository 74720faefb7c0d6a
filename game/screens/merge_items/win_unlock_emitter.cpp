/*
 * Sells the unlocking of an emitter and hangs a panel of its drops beside it while the window is
 * up. Initialize unpacks seven positional arguments, builds the panel and wires the two buttons.
 * Both buttons end in a callback made by UnlockOnSuccess, which runs the caller's action and then
 * closes the window, so the unlocking itself is left to the caller. The panel is a child of the
 * windows' canvas, so OnClose and OnDestroy each have to remove it.
 */
#include "game/screens/merge_items/win_unlock_emitter.h"

#include "engine/core/container.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/currency_helper.h"
#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/main/emitters/emitter_info_panel.h"
#include "game/merge/main/level/emitter_model.h"
#include "game/store/game_ad_manager.h"
#include "game/ui/hud/currency_buttons.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::Windows
{

using MergeGames::MergeGame::EmitterConfig;
using MergeGames::MergeGame::EmitterInfoPanel;

void WinUnlockEmitter::Describe(Type<WinUnlockEmitter>& type)
{
    type.Base<WindowAbstract>()
        .Field("btnPurchase", &WinUnlockEmitter::btnPurchase)
        .Field("btnAds", &WinUnlockEmitter::btnAds)
        .Field("emitterInfoPanelTemplate", &WinUnlockEmitter::emitterInfoPanelTemplate);
}

void WinUnlockEmitter::Initialize(const WindowArgs& args)
{
    onPurchase = args[0].Get<Callback<void()>>();
    onShowAds = args[1].Get<Callback<void()>>();
    SetPrice(args[2].Get<int>());
    const auto settings = args[3].Get<Ref<MergeGames::Common::MergeGameSettingsAbstract>>();
    const auto config = args[4].Get<EmitterConfig>();
    const auto emitter = args[5].Get<Ref<RectTransform>>();
    const auto boardCanvas = args[6].Get<Ref<Canvas>>();

    const Canvas& windowsCanvas = *WindowsManager()->GetCanvas();
    // The parent is the canvas node and not this window, so the window's own destruction would
    // leave the panel on screen.
    panel = &emitterInfoPanelTemplate->Instantiate(&windowsCanvas.GetNode());
    const Ref<EmitterInfoPanel> drops = panel->GetComponent<EmitterInfoPanel>();
    drops->OneTimeInit(*settings);
    drops->ShowEmitterItems(config, *emitter, *boardCanvas, windowsCanvas);

    btnPurchase->OnClick.AddListener(this, &WinUnlockEmitter::OnPurchaseClick);
    btnAds->OnClick.AddListener(this, &WinUnlockEmitter::OnAdsClick);
    // Shown only with both a caller's action and an ad manager, which is why OnAdsClick fetches
    // the manager without a check.
    btnAds->GetNode().SetActive(onShowAds && Container::TryGet<Ads::IGameAdManager>());
}

void WinUnlockEmitter::SetPrice(int value)
{
    if (value != price)
    {
        price = value;
        btnPurchase->SetValue(price, CurrencyType::Diamonds, Locale()->GetString("BTN_UNLOCK"));
    }
}

void WinUnlockEmitter::OnPurchaseClick()
{
    Container::Get<Helpers::ICurrencyHelper>()->Pay(CurrencyType::Diamonds, price, UnlockOnSuccess(onPurchase), false,
                                                    "emitter_unlock");
}

void WinUnlockEmitter::OnAdsClick()
{
    Container::Get<Ads::IGameAdManager>()->ShowRewardedVideoAd("mg_emitter", UnlockOnSuccess(onShowAds));
}

Callback<void(bool)> WinUnlockEmitter::UnlockOnSuccess(const Callback<void()>& action)
{
    // Not owned by the window: a video that ends after it has closed has still been earned.
    return [action, window = Ref<WinUnlockEmitter>(this)](bool success) {
        if (!success)
        {
            return;
        }
        action();
        // The window may be gone by now; the action above has run regardless.
        if (window)
        {
            window->Close();
        }
    };
}

void WinUnlockEmitter::OnClose(bool forced)
{
    WindowAbstract::OnClose(forced);
    RemovePanel();
}

void WinUnlockEmitter::OnDestroy()
{
    // A window whose set-up failed is never closed.
    RemovePanel();
    WindowAbstract::OnDestroy();
}

void WinUnlockEmitter::RemovePanel()
{
    // Runs on close and again on destruction, or on destruction alone; an empty panel means that
    // set-up stopped before it was made.
    if (panel)
    {
        panel->Destroy();
    }
}

} // namespace Game::Windows
