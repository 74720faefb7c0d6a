#pragma once

#include "engine/input/input_provider.h"
#include "platform/input/input.h"

namespace OrvelEngine::InputSystem
{

/// Recognises taps, drags and pinches of fingers. A tap belongs to the UI when it ends there, a drag or a pinch when it
/// begins there.
class TouchInputProvider final : public GestureProvider
{
public:
    using GestureProvider::GestureProvider;

    Vector2 ScreenPosition() const override { return screenPosition; }

private:
    void Advance() override;
    void AdvanceIdle();
    void AdvanceOneTouch();
    void AdvanceDrag();
    void AdvancePinch();
    bool TrySwitchToPinch();
    PinchEventData RecordPinch(const Touch& first, const Touch& second, bool isFirstRecord);
    /// The gesture's finger; one that is no longer reported counts as lifted where it was pressed.
    Touch FollowFinger();

    std::array<int, 2> fingers{};
    Vector2 screenPosition;
    float pinchPrevDistance = 0;
    Vector2 pinchCenter;
};

} // namespace OrvelEngine::InputSystem
