/*
 * Listens to the input manager's pointer and drag events and to the app's update, and turns them
 * into onMove calls. OnDrag reports the finger's moves and, with inertia, tracks a smoothed
 * velocity. OnDragEnd decides whether that velocity is enough to coast, and Update then carries
 * the move on until it has decayed. A drag sets IsDrag and IsMove, while coasting is IsMove with
 * inertiaMove.
 */
#include "engine/ui/widgets/drag_helper.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/input/input_manager.h"
#include "platform/graphics/screen.h"
#include "platform/math/scalar.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

namespace
{

/// In move units a second.
constexpr float MinVelocity = 5;
/// How many times a second the velocity catches up with the finger.
constexpr float VelocitySmoothing = 10;

} // namespace

void DragHelper::Describe(Type<DragHelper>& type)
{
    type.Base<IDisposable>()
        .Constructor<bool, bool, float, bool, float>()
        .Field("IsDrag", &DragHelper::IsDrag)
        .Field("IsMove", &DragHelper::IsMove)
        .Field("isEnabledFunc", &DragHelper::isEnabledFunc)
        .Field("onDragBegin", &DragHelper::onDragBegin)
        .Field("onDragEnd", &DragHelper::onDragEnd)
        .Field("onMove", &DragHelper::onMove)
        .Field("onMoveEnd", &DragHelper::onMoveEnd)
        .Property("Active", &DragHelper::Active, &DragHelper::SetActive)
        .Property("Velocity", &DragHelper::Velocity)
        .Method("StopMoving", &DragHelper::StopMoving)
        .Method("ValidateVelocity", &DragHelper::ValidateVelocity)
        .Method("ApplyAxes", &DragHelper::ApplyAxes);
}

// A given scale is used only when positive. Otherwise, a reference height of 1080 on a screen 2160
// pixels high gives 0.5 move units per pixel.
DragHelper::DragHelper(bool axisX, bool axisY, float scale, bool inertia, float decelerationRate)
    : axisX(axisX), axisY(axisY), inertia(inertia), decelerationRate(decelerationRate),
      scale(scale > 0 ? scale : AppGlobal::Constants::DefaultSceneSize.y / Screen::Size().y),
      appMain(Container::Get<IAppMain>()), gestures(&InputSystem::InputManager::Events())
{
    // This is only logged: the helper still subscribes, and ApplyAxes then turns each move into
    // zero.
    if (!axisX && !axisY)
    {
        ConsoleLogger("DragHelper").Error("At least one axis must be enabled!");
    }
    appMain->OnUpdateEvent.AddListener(this, &DragHelper::Update);
    gestures->OnPointerDownEvent.AddListener(this, &DragHelper::OnPointerDown);
    gestures->OnDragBeginEvent.AddListener(this, &DragHelper::OnDragBegin);
    gestures->OnDragEvent.AddListener(this, &DragHelper::OnDrag);
    gestures->OnDragEndEvent.AddListener(this, &DragHelper::OnDragEnd);
}

// Mirrors the constructor: each event subscribed to there is released here, so a new subscription
// needs a line in both.
void DragHelper::Dispose()
{
    if (appMain)
    {
        appMain->OnUpdateEvent.RemoveListenersOf(this);
    }
    if (gestures)
    {
        gestures->OnPointerDownEvent.RemoveListenersOf(this);
        gestures->OnDragBeginEvent.RemoveListenersOf(this);
        gestures->OnDragEvent.RemoveListenersOf(this);
        gestures->OnDragEndEvent.RemoveListenersOf(this);
    }
    isEnabledFunc = nullptr;
    onDragBegin = onDragEnd = onMoveEnd = nullptr;
    onMove = nullptr;
}

void DragHelper::SetActive(bool value)
{
    active = value;
    if (!active)
    {
        StopMoving();
    }
}

void DragHelper::StopMoving()
{
    // The handlers after OnDragBegin require IsMove, so the rest of a drag stopped here is ignored
    // until a new one begins. The velocity keeps its last value.
    IsDrag = IsMove = inertiaMove = false;
}

bool DragHelper::ValidateVelocity() const
{
    // Each axis is tested alone, so (4, 4) counts as too slow although its length is about 5.7.
    return std::abs(velocity.x) > MinVelocity || std::abs(velocity.y) > MinVelocity;
}

Vector2 DragHelper::ApplyAxes(Vector2 vector) const
{
    return {axisX ? vector.x : 0, axisY ? vector.y : 0};
}

bool DragHelper::IsEnabled() const
{
    return active && (!isEnabledFunc || isEnabledFunc());
}

void DragHelper::OnPointerDown(Vector2 /*position*/)
{
    if (IsEnabled())
    {
        // A finger put down halts coasting at once, before it is known whether a drag will follow.
        inertiaMove = false;
    }
}

void DragHelper::OnDragBegin(const InputSystem::DragEventData& /*drag*/)
{
    if (IsEnabled())
    {
        IsDrag = IsMove = true;
        onDragBegin();
    }
}

void DragHelper::OnDrag(const InputSystem::DragEventData& drag)
{
    if (!IsMove || !IsEnabled())
    {
        return;
    }
    const Vector2 move = ApplyAxes(drag.Delta * scale);
    if (const float seconds = Time::DeltaTime(); inertia && seconds > 0)
    {
        // Moves the velocity part of the way to the finger's current speed, which evens out jerky
        // frames. In a frame of 0.02 s the weight is 0.2, so from 0 towards 100 it becomes 20. The
        // check for positive seconds avoids a division by zero.
        velocity = Lerp(velocity, move / seconds, seconds * VelocitySmoothing);
    }
    onMove(move);
}

void DragHelper::OnDragEnd(Vector2 /*position*/)
{
    if (!IsMove || !IsEnabled())
    {
        return;
    }
    // Set before the callback, so that onDragEnd can read from IsMove whether the move coasts on.
    // If it doesn't, onDragEnd is the last callback, as onMoveEnd comes only from Update.
    IsMove = inertiaMove = inertia && ValidateVelocity();
    IsDrag = false;
    onDragEnd();
}

void DragHelper::Update()
{
    if (!IsMove || !inertiaMove || !IsEnabled())
    {
        return;
    }
    const float seconds = Time::UnscaledDeltaTime();
    // The power makes the decay independent of the frame rate: at a rate of 0.25, half a second
    // leaves 50 of 100, whether it passes in one frame or in many.
    velocity = velocity * std::pow(decelerationRate, seconds);
    if (ValidateVelocity())
    {
        onMove(velocity * seconds);
        return;
    }
    IsMove = inertiaMove = false;
    onMoveEnd();
}

} // namespace OrvelEngine::UI
