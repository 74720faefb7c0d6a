/*
 * Connects the gesture provider to the frame loop and gives the rest of the program one place to
 * reach it. OnCreate claims the instance if it is free, builds the provider on the shared events
 * and listens to the gesture phase, where Step drives the provider while input is on. The events
 * live apart from any manager, so they can be reached before the first one exists.
 */
#include "engine/input/input_manager.h"

#include "engine/input/touch_input_provider.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"

namespace OrvelEngine::InputSystem
{

namespace
{

// Claimed in OnCreate and released in OnDestroy by the same manager. Another manager created
// meanwhile has its own provider but raises the same shared events.
Ref<InputManager> instance;

// Returns the pointer itself by reference, so that OnCreate can put a new object in its place.
std::shared_ptr<InputManagerEvents>& SharedEvents()
{
    static auto events = std::make_shared<InputManagerEvents>();
    return events;
}

} // namespace

void IInputManager::Describe(Type<IInputManager>& type)
{
    type.Property("Enabled", &IInputManager::Enabled, &IInputManager::SetEnabled)
        .Property("PointerPosition", &IInputManager::PointerPosition)
        .Property("ScreenPosition", &IInputManager::ScreenPosition)
        .Property("CurrentEvent", &IInputManager::CurrentEvent)
        .Method("ResetInput", &IInputManager::ResetInput);
}

void InputManager::Describe(Type<InputManager>& type)
{
    type.Base<Component>()
        .Base<IInputManager>()
        .Property("Enabled", &InputManager::Enabled, &InputManager::SetEnabled)
        .StaticProperty("Instance", &InputManager::Instance)
        .StaticProperty("Events", [] { return SharedEvents(); });
}

IInputManager* InputManager::Instance()
{
    return instance.Get();
}

InputManagerEvents& InputManager::Events()
{
    return *SharedEvents();
}

void InputManager::ResetCurrentInput()
{
    if (instance)
    {
        instance->ResetInput();
    }
}

void InputManager::SetEnabled(bool value)
{
    // Only the change from on to off resets; switching off twice does nothing more.
    if (inputEnabled && !value)
    {
        ResetInput();
    }
    inputEnabled = value;
}

Vector2 InputManager::ScreenPosition() const
{
    return inputProvider ? inputProvider->ScreenPosition() : Vector2{};
}

const ICurrentInputEvent& InputManager::CurrentEvent() const
{
    // Static, so that the returned reference stays valid when there is no provider yet.
    static const CurrentInputEvent nothing;
    return inputProvider ? inputProvider->CurrentEvent() : nothing;
}

void InputManager::ResetInput()
{
    Input::ResetAxes();
    if (inputProvider)
    {
        inputProvider->Reset();
    }
}

void InputManager::OnCreate()
{
    if (!instance)
    {
        instance = this;
        AppGlobal::SetUserInput(this);
        // Must come before the provider is built, because the provider keeps the object it is
        // given and would go on raising the old one.
        SharedEvents() = std::make_shared<InputManagerEvents>();
    }
    inputEnabled = true;
    inputProvider = std::make_shared<TouchInputProvider>(SharedEvents(), std::make_shared<UiRaycastProvider>());
    Frame::On(FramePhase::Gestures).AddListener(this, &InputManager::Step);
}

void InputManager::OnDestroy()
{
    ResetInput();
    // The end of a manager that isn't the instance leaves the instance and the user input as they
    // are.
    if (instance == this)
    {
        instance = nullptr;
        AppGlobal::SetUserInput(nullptr);
    }
}

void InputManager::Step()
{
    if (inputEnabled && IsActiveAndEnabled())
    {
        // Needs no null check: OnCreate makes the provider before it adds this listener.
        inputProvider->Update();
    }
}

} // namespace OrvelEngine::InputSystem
