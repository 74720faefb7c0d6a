/*
 * Shows a reward while holding back the currency counters, and releases them when the window
 * closes or the icons have landed. `SetReward` suspends the counters, and `OnClose` picks one of
 * three ways to resume them: at once when forced, at once with the callback when the animation is
 * off, or through `FlyReward`. What the flight needs afterwards is copied into its callback, as
 * the window no longer exists by then.
 */
#include "game/screens/rewards/win_reward.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/media/audio/sound_player.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/types/type.h"

#include <utility>

namespace Game::Windows
{
namespace
{

constexpr std::size_t WaitArgument = 2;
constexpr std::size_t RewardArgument = 3;

void ResumeCounters(UI::ICurrencyUIHandlersManager* counters)
{
    if (counters)
    {
        counters->ResumeUpdate();
    }
}

} // namespace

void WinReward::Describe(Type<WinReward>& type)
{
    type.Base<OrvelEngine::Windows::Win1BtnDlg>()
        .Field("rewardsPanel", &WinReward::rewardsPanel)
        .Field("soundOpen", &WinReward::soundOpen)
        .Field("onAnimationComplete", &WinReward::onAnimationComplete)
        .Method("SetReward", &WinReward::SetReward)
        .Method("DisableAnimation", &WinReward::DisableAnimation)
        .Method("DisableClose", &WinReward::DisableClose);
}

void WinLevelCompleted::Describe(Type<WinLevelCompleted>& type)
{
    type.Base<WinReward>();
}

void WinReward::OnCreate()
{
    Win1BtnDlg::OnCreate();
    if (!soundOpen.empty())
    {
        Audio::SoundPlayer::PlayOnce(soundOpen);
    }
}

void WinReward::Initialize(const WindowArgs& args)
{
    Win1BtnDlg::Initialize(args);
    // Read before the reward is set; the arguments before this one are left to the base dialog.
    alwaysWaitForAnimationComplete = args[WaitArgument].GetOr(false);
    SetReward(args[RewardArgument].Get<std::shared_ptr<Types::Reward>>());
}

void WinReward::SetReward(const std::shared_ptr<Types::Reward>& reward)
{
    // A null reward stops here, so the counters aren't suspended for it.
    rewardsPanel->GetNode().SetActive(reward != nullptr);
    if (!reward)
    {
        return;
    }
    rewardsPanel->AddReward(*reward);
    // Once a loot box has been added, the window keeps waiting for the flight, whatever rewards
    // are added later.
    hasLootBox = hasLootBox || !reward->GetFilteredItems<Types::RewardItemLootbox>().empty();
    chManager = Container::TryGet<UI::ICurrencyUIHandlersManager>();
    if (chManager)
    {
        chManager->SuspendUpdate(true);
    }
}

void WinReward::DisableClose()
{
    if (btnClose)
    {
        btnClose->GetNode().SetActive(false);
    }
}

void WinReward::OnClose(bool forced)
{
    if (forced)
    {
        ResumeCounters(chManager);
    }
    else if (animationDisabled)
    {
        ResumeCounters(chManager);
        // Taken out of the member before it runs, so that another close can't run it twice.
        std::exchange(onAnimationComplete, nullptr)(false);
    }
    else
    {
        FlyReward();
    }
    Win1BtnDlg::OnClose(forced);
}

void WinReward::FlyReward()
{
    const bool waits = hasLootBox || alwaysWaitForAnimationComplete;
    const auto onComplete = std::exchange(onAnimationComplete, nullptr);
    // The same `waits` decides here and in the flight's callback, so each pushed control state is
    // popped again. A reward with a loot box waits even if the argument was false. Without
    // waiting, the opener hears at once, before the icons start.
    if (waits)
    {
        AppGlobal::UserControlsPushState();
        AppGlobal::SetUserControlsEnabled(false);
    }
    else
    {
        onComplete(false);
    }
    // The window is gone before the icons land.
    rewardsPanel->AnimateCharging([counters = chManager, waits, onComplete](bool forced) {
        ResumeCounters(counters);
        if (waits)
        {
            AppGlobal::UserControlsPopState();
            onComplete(forced);
        }
    });
}

} // namespace Game::Windows
