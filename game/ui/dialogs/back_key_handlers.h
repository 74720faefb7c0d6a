#pragma once

// What the back key does in a scene, once no window has taken it.

#include "engine/core/vocabulary.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace Game::UI
{

/// The back key closes the scene's close-up, or else presses one of its buttons.
class EscKeyHandler final : public Component
{
public:
    static void Describe(Type<EscKeyHandler>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Button> button;
};

/// The back key shows a hint, and quits the application when it is pressed again while the hint is up.
class AppExitHandler final : public Component
{
public:
    static void Describe(Type<AppExitHandler>& type);

    /// For the scene to call when it loses the focus.
    void OnFocusLost() { EnterState(State::Idle); }

protected:
    void OnCreate() override { EnterState(State::Idle); }
    void OnUpdate() override;
    void OnDisable() override { EnterState(State::Idle); }

private:
    enum class State
    {
        Idle,
        HintShown,
        Quitting,
    };

    void EnterState(State value);

    /// The hint; its node is switched on and off.
    Ref<Text> text;
    State state = State::Idle;
    /// Seconds since the first press.
    float timer = 0;
};

} // namespace Game::UI
