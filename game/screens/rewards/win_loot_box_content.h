#pragma once

#include "engine/ui/windows/window_abstract.h"
#include "game/ui/rewards/rewards_panel.h"

namespace Game::Windows
{

/// A popup that lists what a loot box holds, where the player tapped. Arguments: the screen position in pixels, the
/// box.
class WinLootBoxContent final : public WindowAbstract
{
public:
    static void Describe(Type<WinLootBoxContent>& type);

    bool CloseOnBackClick() const override { return true; }

private:
    void Initialize(const WindowArgs& args) override;
    void PlaceAt(Vector2 screenPos);

    Ref<UI::RewardsPanel> rewardsPanel;
};

} // namespace Game::Windows
