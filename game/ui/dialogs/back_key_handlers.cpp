/*
 * Two scene components poll the Escape key in OnUpdate and act on it when IsBackKeyFor agrees.
 * EscKeyHandler acts at once, on the close-up or on its button. AppExitHandler needs two presses
 * and keeps its progress in a state that changes only through EnterState, which also keeps the
 * timer and the hint in step.
 */
#include "game/ui/dialogs/back_key_handlers.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/scene_utils.h"
#include "engine/input/input_manager.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/windows_manager.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/types/type.h"

namespace Game::UI
{

namespace
{

constexpr float ExitHintSeconds = 2;

bool HasCurrentSceneInFocus(const Component& handler)
{
    const auto* scenes = Container::Get<IScenesManager>();
    const SceneBase* current = scenes ? scenes->CurSceneObject() : nullptr;
    // The scene names are compared so that a handler in another loaded scene does not react to a
    // key meant for the current one.
    return current && current->InFocus() && current->SceneName() == handler.GetNode().GetScene().Name();
}

bool IsBackKeyFor(const Component& handler)
{
    return Input::KeyWentDown(Key::Escape) && AppGlobal::UserControlsEnabled() &&
           !OrvelEngine::Windows::WindowsManager::EscKeyHandled() && HasCurrentSceneInFocus(handler);
}

} // namespace

void EscKeyHandler::Describe(Type<EscKeyHandler>& type)
{
    type.Base<Component>().Field("button", &EscKeyHandler::button);
}

void EscKeyHandler::OnCreate()
{
    if (!button)
    {
        EngineLog.Error("EscKeyHandler. Property \"Button\" isn't set.");
    }
}

void EscKeyHandler::OnUpdate()
{
    // The button guards both actions: while it is unset or not interactable, a close-up is not
    // closed from here either.
    if (!IsBackKeyFor(*this) || !button || !Utils::IsButtonInteractable(*button))
    {
        return;
    }

    // The manager needs no null test, since IsBackKeyFor has just passed and that takes a current
    // scene from it.
    if (auto* scenes = Container::Get<IScenesManager>(); scenes->IsCloseup())
    {
        scenes->CloseCloseup();
    }
    else
    {
        PointerEvent click;
        // The press is sent as a pointer click, so it runs what a tap on the button would run.
        UiEvents::Send(&button->GetNode(), &IPointerClickHandler::OnPointerClick, click);
    }
    InputSystem::InputManager::ResetCurrentInput();
}

void AppExitHandler::Describe(Type<AppExitHandler>& type)
{
    type.Base<Component>().Field("text", &AppExitHandler::text).Method("OnFocusLost", &AppExitHandler::OnFocusLost);
}

void AppExitHandler::OnUpdate()
{
    if (IsBackKeyFor(*this))
    {
        if (state == State::Idle)
        {
            EnterState(State::HintShown);
            InputSystem::InputManager::ResetCurrentInput();
        }
        else if (state == State::HintShown)
        {
            EnterState(State::Quitting);
            Lifecycle::RequestQuit();
        }
    }

    // This also runs in the frame of the first press, so that frame's time counts. With frames of
    // 0.5 seconds the timer goes 0.5, 1, 1.5, 2 and the hint ends in the fourth update. Quitting
    // has no timeout, and further presses do nothing in it.
    if (state == State::HintShown)
    {
        timer += Time::DeltaTime();
        if (timer >= ExitHintSeconds)
        {
            EnterState(State::Idle);
        }
    }
}

void AppExitHandler::EnterState(State value)
{
    state = value;
    // Each change restarts the count, so a hint shown again gets its full time.
    timer = 0;
    if (text)
    {
        text->GetNode().SetActive(state != State::Idle);
    }
}

} // namespace Game::UI
