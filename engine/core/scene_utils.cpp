/*
 * Converts points between screen, canvas and world, and offers small helpers for node trees,
 * delayed calls, button checks and rectangles. The conversions meet in a fraction of the visible
 * area: one side divides a position by its extent, the other multiplies the canvas's extent by
 * that fraction. Delayed calls run on the shared routine host, so stopping all its routines also
 * cancels them.
 */
#include "engine/core/scene_utils.h"

#include "engine/core/app_global.h"
#include "engine/core/routine_starter.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/math/scalar.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace OrvelEngine
{
namespace
{

constexpr std::size_t BottomLeft = 0;
constexpr std::size_t TopRight = 2;

// Divides component by component; neither part of the divisor may be 0.
Vector2 Divide(Vector2 dividend, Vector2 divisor)
{
    return {dividend.x / divisor.x, dividend.y / divisor.y};
}

/// The point at a fraction of the canvas's width and height.
Vector3 CanvasPointAt(Vector2 fraction, const Canvas& canvas)
{
    // Two opposite corners span the canvas along world x and y, which presumes that it is not
    // rotated. Fractions are not clamped, so one above 1 lies outside.
    const auto corners = canvas.GetRectTransform().WorldCorners();
    return corners[BottomLeft] + (corners[TopRight] - corners[BottomLeft]).XY() * fraction;
}

void CollectDescendants(const Node& node, std::vector<Node*>& nodes)
{
    for (int index = 0; index < node.ChildCount(); ++index)
    {
        nodes.push_back(&node.Child(index));
        CollectDescendants(node.Child(index), nodes);
    }
}

// The parameters are taken by value because the routine outlives the call that started it.
Routine<> CallAfter(float delay, Callback<void()> method)
{
    co_await Seconds(delay);
    method();
}

} // namespace

namespace Utils
{

Vector2 RotatePoint(Vector2 point, float angle)
{
    const double radians = angle * RadiansPerDegree;
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2, where `std::round` would
    // give -3.
    const auto round = [](double value) { return static_cast<float>(std::floor(value + 0.5)); };
    return {round(std::cos(radians) * point.x - std::sin(radians) * point.y),
            round(std::sin(radians) * point.x + std::cos(radians) * point.y)};
}

Vector3 CanvasToScreenPoint(Vector2 pos, const Canvas& canvas)
{
    const auto corners = canvas.GetRectTransform().WorldCorners();
    return Divide(pos - corners[BottomLeft].XY(), (corners[TopRight] - corners[BottomLeft]).XY()) * Screen::Size();
}

Vector3 ScreenToCanvasPoint(Vector2 pos, const Canvas& canvas)
{
    return CanvasPointAt(Divide(pos, Screen::Size()), canvas);
}

Vector3 WorldToCanvasPoint(Vector3 pos, const Camera& camera, const Canvas& canvas)
{
    // The orthographic size is half the visible height, so these are half extents. With aspect 1.5
    // and size 10 they are (15, 10), and a point 15 to the right of the camera gets the fraction
    // (30 / 30, 10 / 20), the middle of the right edge.
    const Vector2 extents = Vector2{AppGlobal::ScreenAspectRatio(), 1} * camera.OrthographicSize();
    return CanvasPointAt(Divide(extents + (pos - camera.GetNode().Position()).XY(), extents * 2), canvas);
}

std::vector<Node*> AllObjectsOf(Node& root, bool includingRoot)
{
    std::vector<Node*> nodes;
    if (includingRoot)
    {
        nodes.push_back(&root);
    }
    CollectDescendants(root, nodes);
    return nodes;
}

void InvokeWithDelay(float delay, Callback<void()> method)
{
    if (method)
    {
        RoutineStarter::StartRoutine(CallAfter(delay, std::move(method)));
    }
}

bool IsButtonInteractable(const Button& button)
{
    return button.IsActiveAndEnabled() && button.Interactable() && IsRaycastEnabled(button.GetNode());
}

bool IsRaycastEnabled(const Node& tr)
{
    const auto* group = tr.GetComponentInParent<CanvasGroup>(true);
    return !group || group->BlocksRaycasts();
}

} // namespace Utils

namespace OrvelEngineExtensions
{

void SetPivot(RectTransform& transform, Vector2 pivot)
{
    Node& node = transform.GetNode();
    // Has to be computed while the old pivot is still set. For a width of 100 and a pivot going
    // from 0 to 0.5, x moves by +50, which is where the new pivot lies in the unmoved rectangle.
    const Vector3 position = node.LocalPosition() - transform.Size() * (transform.Pivot() - pivot);
    transform.SetPivot(pivot);
    node.SetLocalPosition(position);
}

Affine TransformTo(const Node& from, const Node& to)
{
    // Applied from right to left: out of `from` into the world, then from the world into `to`.
    return to.LocalToWorld().Inverse() * from.LocalToWorld();
}

Rect RectRelativeTo(const RectTransform& transform, const Node& to)
{
    const Affine mapping = TransformTo(transform.GetNode(), to);
    // Only two corners are mapped, so the result fits the rectangle when the two spaces are not
    // rotated against each other.
    return Rect::FromCorners(mapping.Apply(transform.LocalRect().Min()), mapping.Apply(transform.LocalRect().Max()));
}

} // namespace OrvelEngineExtensions
} // namespace OrvelEngine
