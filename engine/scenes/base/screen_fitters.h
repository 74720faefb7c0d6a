#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

// Small components that adapt a part of a scene to the screen.

namespace OrvelEngine
{
/// Scales the canvas on its node by the graphic profile's pixels per unit.
class SceneCanvasSetUp final : public Component
{
public:
    static void Describe(Type<SceneCanvasSetUp>& type);

protected:
    void OnCreate() override;
};

/// Moves a UI rectangle, or narrows a stretched one, on a screen more than twice as wide as high.
class XWidePosCorrector final : public Component
{
public:
    static void Describe(Type<XWidePosCorrector>& type);

protected:
    void OnCreate() override;

private:
    int x1Value = 0;
    int x2Value = 0;
};

/// Marks a camera that only serves to lay a scene out. It does nothing in the game.
class SceneEditorCamera final : public Component
{
public:
    static void Describe(Type<SceneEditorCamera>& type);
};
} // namespace OrvelEngine
