#pragma once

#include "engine/input/current_input_event.h"
#include "engine/input/ui_raycast_provider.h"

namespace OrvelEngine::InputSystem
{

/// Turns the raw pointer state of each frame into gesture events and a snapshot.
class IInputProvider : public virtual Object
{
public:
    virtual void Update() = 0;
    virtual const ICurrentInputEvent& CurrentEvent() const = 0;
    /// Drops the gesture in progress without its end events.
    virtual void Reset() = 0;
    virtual Vector2 ScreenPosition() const = 0;
};

/// The steps of a press, a tap and a drag, which fingers and the mouse share. Each step sets the state before it raises
/// events, so that a listener's Reset holds.
class GestureProvider : public IInputProvider
{
public:
    GestureProvider(std::shared_ptr<InputManagerEvents> events, std::shared_ptr<IUiRaycastProvider> uiRaycastProvider);

    void Update() final;
    const ICurrentInputEvent& CurrentEvent() const final { return snapshot; }
    void Reset() final;

protected:
    enum class InputState
    {
        Idle,
        Pressed,
        Drag,
        Pinch,
    };

    /// Acts on this frame's input; the snapshot is empty.
    virtual void Advance() = 0;

    bool IsOverUi() { return uiRaycastProvider->HasPointerOverUIObject(); }
    float DistanceFromPress(Vector2 position) const { return (position - downPosition).Magnitude(); }

    /// Remembers where a gesture starts, and whether that is over UI.
    void StartGesture(Vector2 position);
    void Press();
    // With `silent`, a step is recorded in the snapshot but raises no events.
    void Hold(Vector2 position, bool silent);
    void BeginDrag(Vector2 position, bool silent);
    void ContinueDrag(Vector2 position);
    void EndDrag(Vector2 position);
    void Tap(Vector2 position, bool overUi);
    /// Between gestures, a turn of the mouse wheel is a pinch about the pointer, so that a desktop player can zoom.
    void AdvanceWheel(Vector2 position);

    const std::shared_ptr<InputManagerEvents> events;
    CurrentInputEvent snapshot;
    InputState inputState = InputState::Idle;
    Vector2 downPosition;
    bool beginActionOverUi = false;

private:
    DragEventData NextDragRecord(Vector2 position);

    const std::shared_ptr<IUiRaycastProvider> uiRaycastProvider;
    Vector2 dragPrevPos;
    /// Of a tap that may become the first half of a double click.
    std::optional<double> lastTapTime;
};

} // namespace OrvelEngine::InputSystem
