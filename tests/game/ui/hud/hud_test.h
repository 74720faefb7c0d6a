#pragma once

#include "game/economy/reward.h"
#include "game/ui/hud/currency_ui_handlers_manager.h"
#include "platform/ui/canvas/canvas.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/window_test.h"

namespace Game
{

/// A player with 84 of 100 energy and 100 gold, the windows scene, and the test pack's screen with its HUD.
class HudTest : public Testing::WindowTest
{
protected:
    HudTest();
    ~HudTest() override;

    /// Replaces the screen with a new one.
    void ShowScreen();
    /// The screen's node of that name, and the first T and the first text at or below it.
    Node& NodeOf(std::string_view name) const { return *Ref(screen->FindDescendant(name)); }
    template <class T>
    T& Part(std::string_view name) const
    {
        return *Ref(NodeOf(name).GetComponentInChildren<T>(true));
    }
    std::string Figure(std::string_view name) const { return Part<Text>(name).GetText(); }
    Vector2 CentreOf(std::string_view name) const { return Part<RectTransform>(name).ScreenBounds().Center(); }

    /// Where the icons and popups on their way are.
    Node& Layer(std::string_view name) const;
    static std::shared_ptr<Types::Reward> RewardOf(std::initializer_list<CurrencyValue> currencies);

    std::shared_ptr<PlayerGame> player;
    std::shared_ptr<UI::CurrencyUIHandlersManager> counters;
    Ref<Node> screen;
};

} // namespace Game
