#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/ui/controls/scroll_rect.h"

namespace Game::Windows
{

/// Shows the reward of a gift that came through a link, or that it has expired. It grants nothing. Argument: the gift.
class WinDeeplinkReward final : public WindowAbstract
{
public:
    static void Describe(Type<WinDeeplinkReward>& type);

private:
    void Initialize(const WindowArgs& args) override;

    Ref<UI::RewardsPanel> rewardsPanel;
    Ref<ScrollRect> scrollRect;
    Ref<Text> infoText;
};

} // namespace Game::Windows
