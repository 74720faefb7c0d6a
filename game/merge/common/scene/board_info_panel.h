#pragma once

#include "game/merge/common/views/cells.h"

#include <string>
#include <vector>

namespace Platform
{
class Button;
class Text;
} // namespace Platform

namespace OrvelEngine::UI
{
class OrvelTextButton;
}

namespace Game::UI
{
class CurrencyButton;
}

namespace Game::MergeGames::Common
{

/// The panel under a board: what the selected or carried item is, and the row of buttons for what can be done with
/// it (its information, the sale and its undo, and opening it for a video or for diamonds). Every board shows it by
/// this one rule; a board says which of the buttons show and sets their prices. The scene owns one over the widgets
/// that its template sets.
class BoardInfoPanel
{
public:
    struct Widgets
    {
        const Ref<Platform::Text>& title;
        const Ref<Platform::Text>& description;
        /// Shown while the panel has nothing to say. Optional.
        const Ref<Node>& nothingSelected;
        const Ref<Platform::Button>& info;
        const Ref<OrvelEngine::UI::OrvelTextButton>& undo;
        const Ref<Game::UI::CurrencyButton>& sell;
        const Ref<OrvelEngine::UI::OrvelTextButton>& video;
        const Ref<Game::UI::CurrencyButton>& diamonds;
        /// Shown while any of its items is.
        const Ref<Node>& section;
        const std::vector<Ref<Node>>& sectionItems;
    };

    /// What the buttons do, each for the scene that owns the panel.
    struct Taps
    {
        Callback<void()> info;
        Callback<void()> sell;
        Callback<void()> undo;
        Callback<void()> video;
        Callback<void()> diamonds;
    };

    /// Which of the buttons show.
    struct Shown
    {
        bool info = false;
        bool undo = false;
        bool sell = false;
        bool video = false;
        bool diamonds = false;
    };

    explicit BoardInfoPanel(const Widgets& widgets) : widgets(widgets) {}

    /// Captions the undo and sell buttons with "BTN_UNDO" and "BTN_SELL" and wires the taps.
    void SetUp(const std::string& undoText, const std::string& sellText, const Taps& taps);
    /// Shows the buttons, the title and the description.
    void Show(const Shown& shown, const std::string& title, const std::string& description);
    /// The time left to the bubble of `item` on both of the buttons that open bubbles.
    void ShowBubbleTime(const UiBoardItemAbstract& item);

    Game::UI::CurrencyButton& Sell() const { return *widgets.sell; }
    Game::UI::CurrencyButton& Diamonds() const { return *widgets.diamonds; }
    OrvelEngine::UI::OrvelTextButton& Video() const { return *widgets.video; }

private:
    Widgets widgets;
};

} // namespace Game::MergeGames::Common
