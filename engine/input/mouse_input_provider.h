#pragma once

#include "engine/input/input_provider.h"

namespace OrvelEngine::InputSystem
{

/// Recognises clicks and drags of the left mouse button, and the wheel as a pinch. A click belongs to the UI when it
/// begins there.
class MouseInputProvider final : public GestureProvider
{
public:
    using GestureProvider::GestureProvider;

    Vector2 ScreenPosition() const override;

private:
    void Advance() override;
    void AdvanceButtonDown(Vector2 position);
};

} // namespace OrvelEngine::InputSystem
