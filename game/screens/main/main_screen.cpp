/*
 * Runs the home scene, whose buttons open windows or call the Lua script, and whose area button
 * may show older progress than the player has. Activation draws the last seen state,
 * AnimateAreaProgress fills the bar from there, and FinishAreaProgress switches to the present
 * area. The conversation controller holds the changes still to be shown. Leaving the screen resets
 * them, except during a soft restart.
 */
#include "game/screens/main/main_screen.h"

#include "engine/app/restart_engine_component.h"
#include "engine/core/app_global.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/device/local_notification_provider.h"
#include "engine/core/i_app_main.h"
#include "engine/core/paths.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/locale/locale_group.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/balance_info_provider.h"
#include "game/data/tools.h"
#include "game/economy/currency_helper.h"
#include "game/economy/player_game.h"
#include "game/screens/areas/i_area_manager.h"
#include "game/screens/areas/win_areas.h"
#include "game/screens/conversations/conversation_controller.h"
#include "game/screens/options/win_options.h"
#include "game/screens/options/win_rate_us.h"
#include "game/screens/rate_us_controller.h"
#include "game/ui/dialogs/dialogs.h"
#include "platform/text/format.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::UI
{

namespace
{

/// A newer player is not asked about notifications yet.
constexpr int NotificationsLevel = 6;
constexpr float ProgressAnimationTime = 0.8f;

IWindowsManager& WindowsManager()
{
    return *Container::Get<IWindowsManager>();
}

Helpers::IRateUsController& RateUs()
{
    return *Container::Get<Helpers::IRateUsController>();
}

// Gives the slider its value: 3 of 12 levels make 0.25. An area without levels gives 0 instead of
// a division by zero.
float Share(int completed, int levelsCount)
{
    return levelsCount < 1 ? 0 : static_cast<float>(completed) / static_cast<float>(levelsCount);
}

} // namespace

void MainScreen::Describe(Type<MainScreen>& type)
{
    type.Base<LocationScene>()
        .Base<IInputEventsBlocker>()
        .Field("btnOptions", &MainScreen::btnOptions)
        .Field("btnPlay", &MainScreen::btnPlay)
        .Field("btnAreas", &MainScreen::btnAreas)
        .Field("btnLeaderboard", &MainScreen::btnLeaderboard)
        .Field("btnCollections", &MainScreen::btnCollections)
        .Field("btnFortuneWheel", &MainScreen::btnFortuneWheel)
        .Field("btnRateUs", &MainScreen::btnRateUs)
        .Field("btnRateUsRewardAmount", &MainScreen::btnRateUsRewardAmount)
        .Field("btnAreasSlider", &MainScreen::btnAreasSlider)
        .Field("uiInputEventsBlockers", &MainScreen::uiInputEventsBlockers)
        .Field("appExitHandler", &MainScreen::appExitHandler)
        .Method("AnimateAreaProgress", &MainScreen::AnimateAreaProgress);
}

std::string MainScreen::GetLuaScriptPath() const
{
    return Utils::PathCombine(AppPaths::LuaScripts(), "ui", "main_screen.lua");
}

bool MainScreen::EventsEnabled() const
{
    // With no blockers listed this is false. One enabled blocker is enough for true, while
    // SetEventsEnabled switches them all.
    return std::ranges::any_of(uiInputEventsBlockers, [](const auto& blocker) { return blocker->EventsEnabled(); });
}

void MainScreen::SetEventsEnabled(bool value)
{
    for (const auto& blocker : uiInputEventsBlockers)
    {
        blocker->SetEventsEnabled(value);
    }
}

void MainScreen::OnInit()
{
    LocationScene::OnInit();
    // Until these are fetched the controller is null, which is why _onDeactivate tests it before
    // the reset.
    player = Container::Get<IPlayerGame>();
    areaManager = Container::Get<MergeGames::MergeGame::IAreaManager>();
    conversationController = Container::Get<MergeGames::MergeGame::IConversationController>();

    btnPlay->OnClick.AddListener(this, &MainScreen::OnClickPlay);
    btnCollections->OnClick.AddListener(this, [this] { LuaHelper()->CallFunction("extern_OnClickCollections"); });
    btnOptions->OnClick.AddListener(this, [] { WindowsManager().OpenWindow<Windows::WinOptions>(); });
    btnAreas->OnClick.AddListener(this, [this] { OpenAreaWindow(false); });
    btnLeaderboard->OnClick.AddListener(this, [] { WindowsManager().OpenWindow("WinStarsLeaderboard"); });
    btnFortuneWheel->OnClick.AddListener(this, [] { WindowsManager().OpenWindow("WinFortuneWheel"); });
    btnRateUs->OnClick.AddListener(this, &MainScreen::OnClickRateUs);

    // The leaderboard service is optional, so it is looked up with TryGet and its button is hidden
    // when there is none.
    btnLeaderboard->GetNode().SetActive(Container::TryGet<Services::ILeaderboardService>() != nullptr);
    btnRateUsRewardAmount->SetText(Format("+{0}", Helpers::Tools::NumberToString(RateUs().RewardDiamondsCount())));

    if (player->Level() >= NotificationsLevel)
    {
        Container::Get<IAppMain>()->OnUpdateEvent.AddListener(this, &MainScreen::SetupNotifications);
    }
}

void MainScreen::SetupNotifications()
{
    // Unsubscribing makes this a one-time step, put off from OnInit to an update of the app.
    // Otherwise the settings would be set up again on every update.
    Container::Get<IAppMain>()->OnUpdateEvent.RemoveListener(this, &MainScreen::SetupNotifications);
    Container::Get<ILocalNotificationProvider>()->SetupNotificationSettings();
}

void MainScreen::_onActivate()
{
    LocationScene::_onActivate();
    UpdateButtons();
}

void MainScreen::_onDeactivate()
{
    LocationScene::_onDeactivate();
    // Torn down by a soft restart, the screen has not been left: the progress it had still to show, such as an area's
    // completion and restoration, is shown when it comes back, as after a kill.
    if (conversationController && !RestartEngineComponent::IsRestarting())
    {
        // Together, or a game ended between them would show the new area's bar at the old area's count.
        const TransactionScope transaction;
        conversationController->ResetAreaChanges();
        conversationController->ResetLevelChanges();
    }
}

void MainScreen::_onFocusLost()
{
    LocationScene::_onFocusLost();
    appExitHandler->OnFocusLost();
}

// The range check on the previous index is also what allows UpdateAreaButton to index the area
// list with it, so it must not be loosened on its own.
bool MainScreen::IsAreaChanged() const
{
    // A player who has never left the screen comes from no area, and so has completed none.
    const int previous = conversationController->PrevAreaIndex();
    return conversationController->IsAreaChanged() && conversationController->CurLevel() > 1 && previous >= 0 &&
           previous < std::ssize(areaManager->Areas());
}

void MainScreen::UpdateButtons()
{
    btnPlay->SetText(Format(Locale()->GetString("BTN_PLAY"), player->Level()));
    // Hidden while a new area waits to be shown; FinishAreaProgress brings the button back once
    // the bar has run.
    btnPlay->GetNode().SetActive(!IsAreaChanged());
    // Draws the count from before the change, so that the animation has somewhere to start. If the
    // area changed too, that count belongs to the previous area and needs that area's total.
    UpdateAreaButton(conversationController->IsAreaProgressChanged().from, true);
    btnRateUs->GetNode().SetActive(RateUs().HasStore() && RateUs().CanShowRateUs());
}

// The count and the total must come from the same area. Say the player finished an area of 10
// levels and entered one of 12: a count of 9 is shown as 9 of 10 with allowPrevArea, but would be
// set against 12 without it.
void MainScreen::UpdateAreaButton(int completed, bool allowPrevArea)
{
    int levelsCount = areaManager->CurrentAreaLevelsCount();
    if (allowPrevArea && IsAreaChanged())
    {
        levelsCount =
            areaManager->Areas()[static_cast<std::size_t>(conversationController->PrevAreaIndex())].LevelsCount;
    }
    // An area without levels reads 0 of 0, whatever count was passed in.
    const int shown = levelsCount == 0 ? 0 : completed;
    btnAreas->SetText(Format(Locale()->GetString("BTN_AREAS"), shown, levelsCount));
    btnAreasSlider->SetValue(Share(shown, levelsCount));
}

bool MainScreen::AnimateAreaProgress(Callback<void(bool)> onAnimFinished)
{
    const auto change = conversationController->IsAreaProgressChanged();
    // A new area is news even at the same count of levels: nothing else would bring the play button back.
    const bool newArea = IsAreaChanged();
    if (!change && !newArea)
    {
        // Nothing is waiting, so the button is simply redrawn with the present count. The result
        // tells the caller not to wait for the callback.
        UpdateAreaButton(areaManager->TryGetCurrentAreaProgress().levelsCompleted, true);
        return false;
    }

    // Entering a new area means the old one was completed, so its bar runs to the full 1; the
    // count in `change` is not used for it. Within one area, a change to 5 of 20 levels stops at
    // 0.25.
    const float target = newArea ? 1 : Share(change.to, areaManager->CurrentAreaLevelsCount());
    const Tween fill = Tween::Value(this, btnAreasSlider->GetValue(), target, ProgressAnimationTime,
                                    {btnAreasSlider.Get(), &Slider::SetValue});
    // `newArea` is captured as it was at the start. Asking again at the end could give another
    // answer, because _onDeactivate may have reset the changes by then.
    const auto finish = [this, newArea, onAnimFinished](int /*id*/, bool forced) {
        FinishAreaProgress(newArea, forced, onAnimFinished);
    };
    // The callback also runs when the tween is cancelled, with `forced` true, so the button
    // reaches its final state either way.
    AnimationHandler()->RegisterEx(fill.Ease(Ease::InOutSine), {this, finish});
    return true;
}

void MainScreen::FinishAreaProgress(bool newArea, bool forced, const Callback<void(bool)>& onAnimFinished)
{
    // Tearing the game down cancels the animation too, when no window can be opened any more.
    if (AppGlobal::IsAppQuitting())
    {
        onAnimFinished(true);
        return;
    }

    const auto [inArea, completed] = areaManager->TryGetCurrentAreaProgress();
    // The previous area is no longer allowed here, so after a change the button jumps from the
    // full old bar to the new area's own count and total.
    UpdateAreaButton(completed, false);
    if (newArea)
    {
        // Held back until now so that the old area's background stays in place while its bar
        // fills.
        areaManager->ChangeBackground();
        btnPlay->GetNode().SetActive(true);
    }

    // Without a current area the window opens even after a forced end; for a new area it opens
    // only if the animation ran to its end. In both cases the callback waits until the window
    // closes. Ordinary progress inside an area reports back at once.
    if (!inArea || (newArea && !forced))
    {
        OpenAreaWindow(true, [onAnimFinished] { onAnimFinished(false); });
    }
    else
    {
        onAnimFinished(forced);
    }
}

void MainScreen::OpenAreaWindow(bool areaCompleted, const Callback<void()>& onClosed)
{
    if (auto* window = WindowsManager().OpenWindow<Windows::WinAreas>({areaCompleted}))
    {
        window->onClosed = onClosed;
    }
    else
    {
        // No window means that no closing will ever be reported, so the callback runs now.
        // Otherwise whoever waits for the end of AnimateAreaProgress would wait forever.
        onClosed();
    }
}

void MainScreen::OnClickPlay()
{
    // The last level can still be played: with 100 levels, a player at level 100 goes on to the
    // script, and one at 101 gets the notice.
    if (player->Level() > Container::Get<IBalanceInfoProvider>()->MergeGameLevelsCount())
    {
        WindowsManager().OpenWindow<Windows::Win1BtnDlg>({Locale()->GetString("COMMING_SOON")});
    }
    else
    {
        LuaHelper()->CallFunction("extern_OnClickPlay");
    }
}

void MainScreen::OnClickRateUs()
{
    const Ref<Windows::WinRateUs> window = WindowsManager().OpenWindow<Windows::WinRateUs>();
    if (!window)
    {
        return;
    }
    // The result may arrive after the window has gone, so the reference is tested before closing.
    // The reward depends only on the rating, not on the window still being there.
    const Callback<void(bool)> onResult{this, [this, window](bool rated) {
                                            if (window)
                                            {
                                                window->Close();
                                            }
                                            if (rated)
                                            {
                                                OnRated();
                                            }
                                        }};
    window->onOkButton = [onResult] { RateUs().Show(onResult); };
}

void MainScreen::OnRated()
{
    // UpdateButtons runs only on activation, so without this the button would stay up and could be
    // pressed again during the same visit.
    btnRateUs->GetNode().SetActive(false);
    Container::Get<Helpers::ICurrencyHelper>()->ModifyCurrency(CurrencyType::Diamonds, RateUs().RewardDiamondsCount(),
                                                               "rate_us");
}

} // namespace Game::UI
