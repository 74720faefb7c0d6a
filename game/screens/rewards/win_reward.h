#pragma once

#include "engine/ui/windows/win_1btn_dlg.h"
#include "game/economy/reward.h"

#include <memory>

namespace Game::UI
{
class ICurrencyUIHandlersManager;
class RewardsPanel;
} // namespace Game::UI

namespace Game::Windows
{

/// Lists a reward and, as it closes, flies its currencies to their counters, which wait for them. Arguments: message,
/// OK caption, whether to wait for the flight, the reward.
///
/// The window grants nothing. Its opener does so before opening it, or in `onAnimationComplete` if it can tell at the
/// next start that the reward is still owed.
class WinReward : public OrvelEngine::Windows::Win1BtnDlg
{
public:
    static void Describe(Type<WinReward>& type);

    /// Null hides the rewards panel.
    void SetReward(const std::shared_ptr<Types::Reward>& reward);
    /// Closing then neither flies anything nor waits.
    void DisableAnimation() { animationDisabled = true; }
    /// Hides the close button.
    void DisableClose();

    void OnClose(bool forced) override;

    /// Runs once on every close but a forced one. When the window waits, as it also does for a reward with a loot box,
    /// that is after the flight, with the controls off until then and the window already gone.
    Callback<void(bool)> onAnimationComplete;

protected:
    void OnCreate() override;
    void Initialize(const WindowArgs& args) override;

private:
    void FlyReward();

    Ref<UI::RewardsPanel> rewardsPanel;
    /// Played as the window opens; empty for none.
    std::string soundOpen;
    Ref<UI::ICurrencyUIHandlersManager> chManager;
    bool hasLootBox = false;
    bool alwaysWaitForAnimationComplete = false;
    bool animationDisabled = false;
};

class WinLevelCompleted final : public WinReward
{
public:
    static void Describe(Type<WinLevelCompleted>& type);
};

} // namespace Game::Windows
