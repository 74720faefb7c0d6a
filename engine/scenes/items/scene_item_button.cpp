/*
 * Turns pointer input into one of four looks of a sprite, and shows a look by switching the
 * sprite's renderer or a linked item on and off. OnUpdate notices the pointer entering and
 * leaving, the two pointer handlers notice press and release, and all three pass the result to
 * SetState. OrderedInit has to find the PolygonsController first, because the pointer is ignored
 * until polygonData is set. A fixed state shuts out the pointer, but not further SetFixedState
 * calls.
 */
#include "engine/scenes/items/scene_item_button.h"

#include "engine/core/logger.h"
#include "engine/input/input_manager.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/hittest/polygons_controller.h"
#include "engine/scenes/sprites/orvel_sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using InputSystem::InputManager;

void SceneItemButton::Describe(Platform::Type<SceneItemButton>& type)
{
    using Self = SceneItemButton;
    type.Base<SceneItemSprite>()
        .Field("highlightedObj", &Self::highlightedObj)
        .Field("pressedObj", &Self::pressedObj)
        .Field("disabledObj", &Self::disabledObj)
        .Property("CurState", &Self::CurState)
        .Method("SetFixedState", &Self::SetFixedState)
        .Method("ResetFixedState", &Self::ResetFixedState);
}

void SceneItemButton::OrderedInit()
{
    SceneItemSprite::OrderedInit();
    const SceneBase& owner = *Ref(Scene());
    controller = owner.GetComponent<PolygonsController>();
    if (!controller)
    {
        EngineLog.ErrorFormat("SceneItemButton: Scene '{0}' require 'PolygonsController' component!",
                              owner.SceneName());
        return;
    }
    polygonData = &controller->Cache().Get(Id());
    curState = State::Normal;
    HideStateItems();
}

void SceneItemButton::SetFixedState(State state)
{
    fixedState = true;
    SetState(state);
}

void SceneItemButton::ResetFixedState()
{
    inFlag = pressedFlag = pressedIn = fixedState = false;
    SetNormalState(true);
    HideStateItems();
}

void SceneItemButton::SetState(State state)
{
    if (state != curState && controller)
    {
        // The old look goes before the new one comes, because both may be the same item. Without
        // pressedObj, going from Highlighted to Pressed switches highlightedObj off and then on
        // again; the other order would leave it hidden.
        ShowState(curState, false);
        ShowState(state, true);
        curState = state;
    }
}

void SceneItemButton::SetNormalState(bool value)
{
    // Only the renderer is switched, so the button still gets updates and pointer events while
    // another item stands in for it.
    orvelSprite->GetRenderer().SetEnabled(value);
}

void SceneItemButton::ShowState(State state, bool value)
{
    if (state == State::Pressed && pressedObj)
    {
        SetPressedState(value);
    }
    else if ((state == State::Pressed || state == State::Highlighted) && highlightedObj)
    {
        SetHighlightedState(value);
    }
    else if (state == State::Disabled && disabledObj)
    {
        SetDisabledState(value);
    }
    else
    {
        SetNormalState(value);
    }
}

void SceneItemButton::HideStateItems()
{
    for (SceneItemAbstract* item : {highlightedObj, pressedObj, disabledObj})
    {
        if (item)
        {
            item->SetActive(false);
        }
    }
}

bool SceneItemButton::FollowsPointer() const
{
    // IsHit uses the input manager and polygonData unchecked, so call it only after this has
    // returned true.
    return !fixedState && polygonData && InputManager::Instance();
}

bool SceneItemButton::IsHit(Vector2 position) const
{
    return Scene()->InFocus() && InputManager::Instance()->Enabled() && polygonData->Rect().Contains(position) &&
           controller->IsIntersectWithTouch(position, Id());
}

void SceneItemButton::OnEnable()
{
    InputManager::Events().OnPointerDownEvent.AddListener(this, &SceneItemButton::OnPointerDown);
    InputManager::Events().OnPointerUpEvent.AddListener(this, &SceneItemButton::OnPointerUp);
}

void SceneItemButton::OnDisable()
{
    InputManager::Events().OnPointerDownEvent.RemoveListenersOf(this);
    InputManager::Events().OnPointerUpEvent.RemoveListenersOf(this);
}

void SceneItemButton::OnUpdate()
{
    if (!FollowsPointer())
    {
        return;
    }
    const bool inside = IsHit(InputManager::Instance()->PointerPosition());
    // Goes on only in the frame where the pointer crosses the edge; inFlag takes the new value in
    // the same step.
    if (std::exchange(inFlag, inside) == inside)
    {
        return;
    }
    if (!inside)
    {
        SetState(State::Normal);
    }
    else if (!pressedFlag || pressedIn)
    {
        SetState(pressedFlag ? State::Pressed : State::Highlighted);
    }
}

void SceneItemButton::OnPointerDown(Vector2 position)
{
    if (FollowsPointer())
    {
        pressedFlag = true;
        pressedIn = IsHit(position);
        SetState(pressedIn ? State::Pressed : curState);
    }
}

void SceneItemButton::OnPointerUp(Vector2 position)
{
    if (FollowsPointer())
    {
        pressedFlag = false;
        // If a press began outside and was dragged in, OnUpdate showed nothing and inFlag is
        // already true, so the highlight has to come from here.
        SetState(IsHit(position) ? State::Highlighted : curState);
    }
}
} // namespace OrvelEngine
