#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/objects/component.h"

namespace Platform
{
class Button;
class Text;
} // namespace Platform

namespace Game::UI
{

/// The test advert of the desktop ad network: a card over everything, even the loading screen, that says that it is
/// no real ad, counts down and can be closed at any time. While it shows, it alone takes the pointer.
class TestAdvertCard final : public Component
{
public:
    static void Describe(Type<TestAdvertCard>& type);

    /// Makes the card of the windows' scene what the desktop ad network shows, once that scene is up.
    static void UseAsPresenter();

    void Show(double countdownSeconds, Callback<void()> onClosed);
    void Close();
    bool IsShown() const;
    /// Whole seconds left on the countdown; 0 once it is over.
    int SecondsLeft() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void UpdateCountdown();

    Ref<Node> card;
    Ref<Text> titleText;
    Ref<Text> countdownText;
    Ref<Button> btnClose;

    Callback<void()> onClosed;
    double endsAt = 0;
    int shownSeconds = -1;
    bool shown = false;
};

} // namespace Game::UI
