#pragma once

#include "engine/scenes/items/scene_item_sprite.h"

namespace OrvelEngine
{
class PolygonData;
class PolygonsController;

/// A sprite that shows other items while the pointer is over it or presses it. It only shows states: what a touch
/// does is up to the scene's click handling. It needs a Polygon.
class SceneItemButton : public SceneItemSprite
{
public:
    enum class State
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled,
    };

    static void Describe(Platform::Type<SceneItemButton>& type);

    SceneItemType Type() const override { return SceneItemType::Button; }
    void OrderedInit() override;

    State CurState() const { return curState; }
    /// Stops following the pointer until ResetFixedState.
    void SetFixedState(State state);
    void ResetFixedState();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    virtual void SetState(State state);
    virtual void SetNormalState(bool value);
    virtual void SetHighlightedState(bool value) { highlightedObj->SetActive(value); }
    virtual void SetPressedState(bool value) { pressedObj->SetActive(value); }
    virtual void SetDisabledState(bool value) { disabledObj->SetActive(value); }

private:
    /// A state without an item of its own borrows the look of a simpler one.
    void ShowState(State state, bool value);
    void HideStateItems();
    bool FollowsPointer() const;
    bool IsHit(Vector2 position) const;
    void OnPointerDown(Vector2 position);
    void OnPointerUp(Vector2 position);

    Ref<SceneItemAbstract> highlightedObj;
    Ref<SceneItemAbstract> pressedObj;
    Ref<SceneItemAbstract> disabledObj;
    State curState = State::Normal;
    Ref<PolygonsController> controller;
    Ref<PolygonData> polygonData;
    bool inFlag = false;
    bool pressedFlag = false;
    bool pressedIn = false;
    bool fixedState = false;
};
} // namespace OrvelEngine
