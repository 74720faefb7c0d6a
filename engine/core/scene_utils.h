#pragma once

// Helpers over nodes, canvases and cameras.

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/math/rect.h"
#include "platform/objects/node.h"

#include <vector>

namespace Platform
{
class Button;
class Camera;
class Canvas;
class RectTransform;
} // namespace Platform

namespace OrvelEngine
{

/// A component that sorts what its node draws, and so must hear of new renderers there.
class ISortingOrderProvider : public virtual Object
{
public:
    virtual void ManualUpdate() = 0;
};

namespace Utils
{

inline constexpr Vector2 vector2Half{0.5f, 0.5f};

/// Turns `point` counter-clockwise about the origin by `angle` degrees and rounds it to whole numbers.
Vector2 RotatePoint(Vector2 point, float angle);

/// A canvas point is a world position on the canvas's rectangle; a screen point is in pixels.
Vector3 CanvasToScreenPoint(Vector2 pos, const Canvas& canvas);
Vector3 ScreenToCanvasPoint(Vector2 pos, const Canvas& canvas);
/// The canvas point that covers `pos` as `camera` sees it.
Vector3 WorldToCanvasPoint(Vector3 pos, const Camera& camera, const Canvas& canvas);

/// Everything below `root`, active or not: depth first, a parent before its children.
std::vector<Node*> AllObjectsOf(Node& root, bool includingRoot);

/// Calls `method` after `delay` seconds of game time.
void InvokeWithDelay(float delay, Callback<void()> method);

/// Whether a press on the button would reach it.
bool IsButtonInteractable(const Button& button);
/// The nearest canvas group at or above `tr` decides; true when there is none.
bool IsRaycastEnabled(const Node& tr);

} // namespace Utils

namespace OrvelEngineExtensions
{

/// Adds a component that must take part in its node's sorting order.
template <class T>
T& AddComponentOrvel(Node& node)
{
    T& component = node.AddComponent<T>();
    if (auto* provider = node.GetComponent<ISortingOrderProvider>())
    {
        provider->ManualUpdate();
    }
    return component;
}

/// Changes the pivot while the rectangle stays where it is.
void SetPivot(RectTransform& transform, Vector2 pivot);
/// Maps points of `from`'s space into `to`'s.
Affine TransformTo(const Node& from, const Node& to);
Rect RectRelativeTo(const RectTransform& transform, const Node& to);

} // namespace OrvelEngineExtensions
} // namespace OrvelEngine
