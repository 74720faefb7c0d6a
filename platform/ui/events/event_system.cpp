/*
 * Finds what lies under a screen point, tracks the node that has the keyboard and drives the input
 * module each frame. Raycast sorts the canvases that can be hit, walks their graphics from the top
 * down and checks each candidate's ancestors; RaycastAll and RaycastTopmost differ in whether
 * their callback lets it go on. Living systems are listed in order of creation, so Current is the
 * last.
 */
#include "platform/ui/events/event_system.h"

#include "platform/graphics/camera.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/masks.h"
#include "platform/ui/events/handlers.h"
#include "platform/ui/events/input_module.h"
#include "platform/ui/events/raycast_barrier.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace Platform
{

namespace
{

// Pointers without ownership: OnCreate adds and OnDestroy removes, so when the newest system goes,
// the one before it becomes current.
std::vector<EventSystem*> systems;

// A sort key compared from left to right, where greater means nearer the top. A canvas without a
// camera gets the largest depth and comes above those with ordinary depths; z is negated so that a
// smaller z wins, and the id settles ties.
auto DrawingOrder(const Canvas* canvas)
{
    const Camera* camera = canvas->ViewCamera();
    return std::tuple(camera ? camera->Depth() : std::numeric_limits<float>::max(), canvas->SortingLayerId(),
                      canvas->SortingOrder(), -canvas->GetNode().Position().z, canvas->Id());
}

bool CanBeHit(const Canvas& canvas, Vector2 screenPoint)
{
    const Camera* camera = canvas.ViewCamera();
    if (camera && !(camera->IsActiveAndEnabled() && camera->PixelRect().Contains(screenPoint)))
    {
        return false;
    }
    return canvas.TakesInput() && canvas.IsDrawnBy(camera);
}

bool Covers(const Node& node, const Rect& localArea, Vector2 worldPoint)
{
    const Affine& toWorld = node.LocalToWorld();
    // Equal products mean a determinant of 0, as with the axes (2, 0) and (0, 0): the node has no
    // area and its transform no inverse.
    const bool isFlattened = toWorld.xAxis.x * toWorld.yAxis.y == toWorld.xAxis.y * toWorld.yAxis.x;
    return !isFlattened && localArea.Contains(toWorld.Inverse().Apply(worldPoint));
}

/// Whether the nested canvases, masks and filters from a hit node up to its canvas let the hit through.
bool IsExposed(const Node& hit, const Canvas& canvas, Vector2 screenPoint, Vector2 worldPoint)
{
    // Stops at the canvas's parent, so masks and filters on the canvas's own node count too. The
    // hit node must lie under the canvas.
    for (const Node* node = &hit; node != canvas.GetNode().Parent(); node = node->Parent())
    {
        // The canvas itself is left out here because CanBeHit has already tested it.
        const auto* nested = node == &canvas.GetNode() ? nullptr : node->GetComponent<Canvas>();
        if (nested && (nested->IsLeftOutByParent() || !nested->TakesInput()))
        {
            return false;
        }

        const RectTransform* rect = RectTransform::Of(node);
        const MaskBase* mask = rect ? rect->GetParts().mask : nullptr;
        if (mask && !Covers(*node, mask->Area(), worldPoint))
        {
            return false;
        }

        for (const auto& component : node->Components())
        {
            auto* filter = UiEvents::AsHandler<IRaycastFilter>(*component);
            if (filter && !filter->IsRaycastLocationValid(screenPoint, canvas.ViewCamera()))
            {
                return false;
            }
        }
    }
    // Tested after the filters, so a node that one of them destroyed is no hit.
    return !hit.IsDestroyed() && CanvasGroup::AllowsRaycasts(hit);
}

/// Reports the hits from the top down for as long as `report` gives true.
template <class Report>
void Raycast(Vector2 screenPoint, Report report)
{
    static std::vector<Canvas*> canvases;
    // A copy, so that removing and sorting do not touch the canvases' own list.
    canvases = Canvas::AllEnabled();
    std::erase_if(canvases, [&](const Canvas* canvas) { return !CanBeHit(*canvas, screenPoint); });
    std::ranges::sort(canvases, std::greater(), DrawingOrder);

    for (Canvas* canvas : canvases)
    {
        const Vector2 worldPoint = canvas->ScreenToWorldPoint(screenPoint);
        const auto entries = canvas->Entries();
        // Backwards, as later entries lie above earlier ones.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        {
            const Graphic* graphic = entry->rect->GetParts().graphic;
            if (!graphic || !graphic->RaycastTarget())
            {
                continue;
            }
            Node& node = graphic->GetNode();
            // The test of the rectangle comes first and spares most graphics the walk up the tree.
            // A RaycastBarrier ends the search without being reported, hiding what lies below it
            // in this canvas and in those beneath.
            if (Covers(node, graphic->HitRect(), worldPoint) && IsExposed(node, *canvas, screenPoint, worldPoint) &&
                (node.GetComponent<RaycastBarrier>() ||
                 !report(RaycastResult{&node, canvas->ViewCamera(), worldPoint})))
            {
                return;
            }
        }
    }
}

} // namespace

void EventSystem::Describe(Type<EventSystem>& type)
{
    type.Base<Component>()
        .Field("dragThreshold", &EventSystem::dragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Property("Selected", &EventSystem::Selected, &EventSystem::SetSelected)
        .StaticProperty("Current", &EventSystem::Current)
        .StaticMethod("NodeAt", [](Vector2 screenPoint) { return RaycastTopmost(screenPoint).node; });
}

EventSystem* EventSystem::Current()
{
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results)
{
    results.clear();
    Raycast(screenPoint, [&](RaycastResult hit) {
        results.push_back(std::move(hit));
        return true;
    });
}

// The callback gives false at the first hit, which ends the search. Without a hit the result stays
// as constructed.
RaycastResult EventSystem::RaycastTopmost(Vector2 screenPoint)
{
    RaycastResult topmost;
    Raycast(screenPoint, [&](RaycastResult hit) {
        topmost = std::move(hit);
        return false;
    });
    return topmost;
}

void EventSystem::SetSelected(Node* node)
{
    Node* previous = selected;
    if (node == previous)
    {
        return;
    }
    // Stored before the handlers run, so they already see the new selection.
    selected = node;
    UiEvents::ForEachHandler<ISelectionHandler>(previous, [](ISelectionHandler& handler) { handler.OnDeselect(); });
    // OnDeselect may itself select another node. That nested call has then told its own node, and
    // this one must not send OnSelect to a node that has lost the keyboard.
    if (selected == node)
    {
        UiEvents::ForEachHandler<ISelectionHandler>(node, [](ISelectionHandler& handler) { handler.OnSelect(); });
    }
}

void EventSystem::Process()
{
    InputModule& module = GetNode().GetOrAddComponent<InputModule>();
    if (IsActiveAndEnabled() && module.Enabled())
    {
        module.Process();
    }
    else
    {
        // Runs in each frame while either one is disabled, so no press or drag outlasts the
        // switch.
        module.CancelPointers();
    }
}

void EventSystem::OnCreate()
{
    systems.push_back(this);
}

void EventSystem::OnDestroy()
{
    std::erase(systems, this);
}

} // namespace Platform
