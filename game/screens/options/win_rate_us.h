#pragma once

#include "engine/ui/windows/window_abstract.h"

namespace Game::Windows
{

/// Invites the player to rate the game, and names the reward. Whoever opens it handles OK.
class WinRateUs final : public WindowAbstract
{
public:
    static void Describe(Type<WinRateUs>& type);

protected:
    void Initialize(const WindowArgs& args) override;

private:
    Ref<Text> rewardText;
};

} // namespace Game::Windows
