#pragma once

#include "engine/core/disposable.h"
#include "engine/core/vocabulary.h"
#include "engine/input/input_events.h"

namespace OrvelEngine
{
class IAppMain;
}

namespace OrvelEngine::UI
{

/// Turns the input manager's drags into moves along chosen axes, and lets them run out after the finger is lifted.
class DragHelper final : public IDisposable
{
public:
    static void Describe(Type<DragHelper>& type);

    /// `scale` is in move units per pixel; without a positive one, the screen is as high as the reference scene.
    /// `decelerationRate` is the share of the velocity that is left after one second.
    DragHelper(bool axisX, bool axisY, float scale, bool inertia, float decelerationRate);
    void Dispose() override;

    bool Active() const { return active; }
    /// Switching it off stops the move.
    void SetActive(bool value);
    /// Ends a drag or an inertial move without a callback.
    void StopMoving();

    /// In move units a second.
    Vector2 Velocity() const { return velocity; }
    /// Whether the velocity is high enough to keep moving.
    bool ValidateVelocity() const;
    /// The vector with zero on the disabled axes.
    Vector2 ApplyAxes(Vector2 vector) const;

    bool IsDrag = false;
    /// A drag or an inertial move.
    bool IsMove = false;

    /// While it gives false, gestures are ignored and an inertial move pauses. Empty counts as true.
    Callback<bool()> isEnabledFunc;
    Callback<void()> onDragBegin;
    Callback<void()> onDragEnd;
    Callback<void(Vector2)> onMove;
    /// An inertial move has run out.
    Callback<void()> onMoveEnd;

private:
    bool IsEnabled() const;
    void OnPointerDown(Vector2 position);
    void OnDragBegin(const InputSystem::DragEventData& drag);
    void OnDrag(const InputSystem::DragEventData& drag);
    void OnDragEnd(Vector2 position);
    void Update();

    bool axisX;
    bool axisY;
    bool inertia;
    float decelerationRate;
    float scale;
    bool active = true;
    bool inertiaMove = false;
    Vector2 velocity;
    Ref<IAppMain> appMain;
    Ref<InputSystem::InputManagerEvents> gestures;
};

} // namespace OrvelEngine::UI
