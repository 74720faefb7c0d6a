#pragma once

#include "engine/core/app_global.h"
#include "engine/input/current_input_event.h"
#include "platform/objects/component.h"

#include <memory>

namespace OrvelEngine::InputSystem
{

class IInputProvider;

class IInputManager : public virtual IUserInput
{
public:
    static void Describe(Type<IInputManager>& type);

    /// Switching it off drops the gesture in progress.
    bool Enabled() const override = 0;
    void SetEnabled(bool value) override = 0;
    /// The pointer in the world and on the screen.
    virtual Vector2 PointerPosition() const = 0;
    virtual Vector2 ScreenPosition() const = 0;
    virtual const ICurrentInputEvent& CurrentEvent() const = 0;
    /// Drops this frame's keys and the gesture in progress, without end events.
    virtual void ResetInput() = 0;
};

/// Turns each frame's touches into gesture events and a snapshot, before the UI and the components see them.
class InputManager final : public Component, public IInputManager
{
public:
    static void Describe(Type<InputManager>& type);

    /// The first manager to wake while there was none.
    static IInputManager* Instance();
    /// Replaced whenever a manager becomes the instance; listeners of the old object then hear nothing more.
    static InputManagerEvents& Events();
    /// `ResetInput` of the instance, when there is one.
    static void ResetCurrentInput();

    bool Enabled() const override { return inputEnabled; }
    void SetEnabled(bool value) override;
    Vector2 PointerPosition() const override { return ToWorld(ScreenPosition()); }
    Vector2 ScreenPosition() const override;
    const ICurrentInputEvent& CurrentEvent() const override;
    void ResetInput() override;

    /// Early, so that others find the new events when they wake.
    int ExecutionOrder() const override { return -1000; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Step();

    std::shared_ptr<IInputProvider> inputProvider;
    bool inputEnabled = true;
};

} // namespace OrvelEngine::InputSystem
