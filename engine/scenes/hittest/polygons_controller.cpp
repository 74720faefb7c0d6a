/*
 * Turns clicks and drags into polygon ids and tells whether polygons meet each other or the
 * finger. CalcTouchedItem gathers the visible, touched part of each candidate into checkedLayers,
 * tries the pixel under the touch, and then compares overlaps; InvokeInputEvent raises the event
 * with the result. The clipper, touchPoly and checkedLayers are working state shared by these
 * steps, so CollectTouchedLayers has to run before the other two. Outlines come from the
 * PolygonsCache on the same node and are as current as its last update.
 */
#include "engine/scenes/hittest/polygons_controller.h"

#include "engine/core/app_global.h"
#include "engine/core/logger.h"
#include "engine/input/input_manager.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <ranges>

namespace OrvelEngine
{
using InputSystem::InputManager;
using InputSystem::InputManagerEvent;

namespace
{
/// A hidden object with more than this share of itself under the finger wins outright.
constexpr double InsideTouchShare = 0.99;
/// One that fills more than this share of the finger beats the item under its centre.
constexpr double NoticeableTouchShare = 0.05;

// Keeps the largest area offered so far. The comparison is strict, so the first of equal areas
// stays, and an area of zero is not taken.
struct BestOverlap
{
    int id = 0;
    double area = 0;

    void Offer(int candidateId, double candidateArea)
    {
        if (candidateArea > area)
        {
            id = candidateId;
            area = candidateArea;
        }
    }
};

// A cheap filter ahead of the exact clipping: the bounds are widened by the radius on each side.
// Bounds from x = 100 to 140 with a radius of 15 let through touches between 85 and 155, both ends
// excluded.
bool IsNear(const Rect& bounds, Vector2 point, float radius)
{
    return point.x > bounds.x - radius && point.x < bounds.XMax() + radius && point.y > bounds.y - radius &&
           point.y < bounds.YMax() + radius;
}
} // namespace

void PolygonsController::Describe(Type<PolygonsController>& type)
{
    using Self = PolygonsController;
    using ById = bool (Self::*)(int, int);
    using ByPaths = bool (Self::*)(const PolygonPaths&, int);
    type.Base<Component>()
        .Base<UI::IInputEventsBlocker>()
        .Property("onClickEvent", &Self::onClickEvent)
        .Property("onDragBeginEvent", &Self::onDragBeginEvent)
        .Property("onDragEndEvent", &Self::onDragEndEvent)
        .Method("SetAllowedPolygonNames", &Self::SetAllowedPolygonNames)
        .Method("IsPolygonIdAllowed", &Self::IsPolygonIdAllowed)
        .Method("CalcTouchedItem", &Self::CalcTouchedItem)
        .Method("IsActiveHo", &Self::IsActiveHo)
        .Method("IsIntersect", static_cast<ById>(&Self::IsIntersect))
        .Method("IsIntersect", static_cast<ByPaths>(&Self::IsIntersect))
        .Method("IsIntersectWithTouch", &Self::IsIntersectWithTouch)
        .Method("IsIntersectExt", static_cast<ById>(&Self::IsIntersectExt))
        .Method("IsIntersectExt", static_cast<ByPaths>(&Self::IsIntersectExt));
}

PolygonsCache& PolygonsController::Cache() const
{
    return GetNode().GetOrAddComponent<PolygonsCache>();
}

void PolygonsController::OnAttach()
{
    // Called only so that the node gets a PolygonsCache if it has none yet.
    Cache();
}

void PolygonsController::OnEnable()
{
    auto& input = InputManager::Events();
    input.OnClickEvent.AddListener(this, &PolygonsController::Click);
    input.OnDragBeginEvent.AddListener(this, &PolygonsController::DragBegin);
    input.OnDragEndEvent.AddListener(this, &PolygonsController::DragEnd);
}

void PolygonsController::OnDisable()
{
    auto& input = InputManager::Events();
    input.OnClickEvent.RemoveListenersOf(this);
    input.OnDragBeginEvent.RemoveListenersOf(this);
    input.OnDragEndEvent.RemoveListenersOf(this);
}

void PolygonsController::Click(Vector2 position)
{
    InvokeInputEvent(CalcTouchedItem(position), onClickEvent);
}

void PolygonsController::DragBegin(const InputSystem::DragEventData& drag)
{
    InvokeInputEvent(CalcTouchedItem(drag.Position), onDragBeginEvent);
}

void PolygonsController::DragEnd(Vector2 position)
{
    InvokeInputEvent(CalcTouchedItem(position), onDragEndEvent);
}

void PolygonsController::InvokeInputEvent(int id, Events::OrvelEvent<int>& event)
{
    if (!eventsEnabled)
    {
        // With events disabled, a touch on nothing is swallowed. With events enabled, listeners do
        // receive NoPolygon.
        if (id == NoPolygon)
        {
            return;
        }
        // Allowed ids are set together with this callback, so a touched polygon at this point
        // implies that SetAllowedPolygonNames has run.
        onEventWithAllowedItem();
    }
    event.Invoke(id);
}

void PolygonsController::SetEventsEnabled(bool value)
{
    eventsEnabled = value;
    if (value)
    {
        onEventWithAllowedItem = nullptr;
        allowedIds.clear();
    }
}

bool PolygonsController::SetAllowedPolygonNames(Callback<void()> onEvent, const std::vector<std::string>& names)
{
    if (eventsEnabled)
    {
        EngineLog.Error("PolygonsController: SetAllowedPolygonNames method should be use when EventsEnabled is false.");
        return false;
    }
    // Both the callback and the ids of an earlier call are replaced, even when no name matches.
    onEventWithAllowedItem = std::move(onEvent);
    allowedIds.clear();
    // Names are resolved to ids now, against the cache's present list. Several polygons may share
    // a name, and then each of them is allowed.
    for (const PolygonData* polygon : Cache().SortedList())
    {
        if (std::ranges::any_of(names,
                                [&](const auto& name) { return Strings::EqualsIgnoreCase(name, polygon->Name()); }))
        {
            allowedIds.insert(polygon->Id());
        }
    }
    return !allowedIds.empty();
}

bool PolygonsController::IsActiveHo(int id) const
{
    const auto* hoLocation = GetComponent<IHoLocation>();
    return hoLocation && hoLocation->IsObjectToFind(id);
}

int PolygonsController::CalcTouchedItem(Vector2 position)
{
    CollectTouchedLayers(position);
    if (checkedLayers.empty())
    {
        return NoPolygon;
    }
    const std::vector<int> pixelHits = PixelHits(position);
    // Hits run from the bottom up, as SortedList does, so in reverse the topmost object to find
    // comes first.
    for (const int id : pixelHits | std::views::reverse)
    {
        if (IsActiveHo(id))
        {
            return id;
        }
    }
    // None of the hits is an object to find by now, so the one passed on, the lowest, is an
    // ordinary item.
    return ChooseByOverlap(pixelHits.empty() ? std::nullopt : std::optional(pixelHits.front()));
}

// Rebuilds touchPoly as a single path: the finger outline from AppGlobal, shifted to the touch
// position and truncated to whole units.
void PolygonsController::UpdateTouchPoly(Vector2 position)
{
    touchPoly.resize(1);
    touchPoly[0].clear();
    for (const auto& [x, y] : AppGlobal::TouchPoly())
    {
        touchPoly[0].push_back({static_cast<int>(position.x + static_cast<float>(x)),
                                static_cast<int>(position.y + static_cast<float>(y))});
    }
}

void PolygonsController::CollectTouchedLayers(Vector2 position)
{
    std::vector<const PolygonData*> candidates;
    std::vector<const PolygonPaths*> outlines;
    for (const PolygonData* polygon : Cache().SortedList())
    {
        // The bounds test comes first, so Active, which may call into an owner, is asked only near
        // the touch. A polygon rejected here doesn't hide what lies beneath it either.
        if (IsNear(polygon->Rect(), position, AppGlobal::TouchPolyRadius()) && polygon->Active() &&
            IsPolygonIdAllowed(polygon->Id()))
        {
            candidates.push_back(polygon);
            outlines.push_back(&polygon->Paths());
        }
    }

    UpdateTouchPoly(position);
    checkedLayers.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        // The list ascends, so the outlines after i lie above it. Of three candidates, the lowest
        // is cut by the other two, the middle one by the last, and the last by none.
        const PolygonPaths visible = clipper.Difference(*outlines[i], std::span(outlines).subspan(i + 1));
        PolygonPaths touched = clipper.Intersection(visible, touchPoly);
        if (!touched.empty())
        {
            checkedLayers.push_back({candidates[i], std::move(touched)});
        }
    }
}

std::vector<int> PolygonsController::PixelHits(Vector2 position)
{
    const Vector2Int low{static_cast<int>(position.x), static_cast<int>(position.y)};
    const Vector2Int high{static_cast<int>(position.x + 1), static_cast<int>(position.y + 1)};
    // A unit square rather than a point, because an intersection needs an area. A touch at (10.4,
    // 20.7) gives the square from (10, 20) to (11, 21).
    const PolygonPaths pixelPoly{{low, {low.x, high.y}, high, {high.x, low.y}}};

    std::vector<int> hits;
    for (const CheckedLayer& layer : checkedLayers)
    {
        // The layer's paths are its visible part, so a polygon covered at this spot is not hit. A
        // square lying across a border can hit several.
        if (!clipper.Intersection(layer.paths, pixelPoly).empty())
        {
            hits.push_back(layer.polygon->Id());
        }
    }
    return hits;
}

int PolygonsController::ChooseByOverlap(std::optional<int> pixelHit)
{
    std::vector<BestOverlap> inside;
    BestOverlap hiddenObject;
    BestOverlap otherItem;
    for (const CheckedLayer& layer : checkedLayers)
    {
        const int id = layer.polygon->Id();
        // Measured on the full outline, not the visible part: an object that is partly covered
        // still counts with its whole overlap, provided some visible part was touched.
        const double area = PolygonClipper::Area(clipper.Intersection(layer.polygon->Paths(), touchPoly));
        const bool isHidden = IsActiveHo(id);
        (isHidden ? hiddenObject : otherItem).Offer(id, area);
        // The share is that of the object, so this suits objects smaller than the finger. With 199
        // of 200 units covered it is 0.995 and qualifies; with 190 it is 0.95 and does not.
        if (isHidden && area / layer.polygon->Area() > InsideTouchShare)
        {
            inside.push_back({id, area});
        }
    }

    if (!inside.empty())
    {
        // Among equals the lowest wins, and after it the highest.
        BestOverlap best = inside.front();
        // Areas of 50, 80 and 80 from the bottom up give the third, while 80, 80 and 50 give the
        // first.
        for (const BestOverlap& candidate : inside | std::views::reverse)
        {
            best.Offer(candidate.id, candidate.area);
        }
        return best.id;
    }
    // Without a pixel hit, any overlap will do. With one, the share of the finger decides: 60 of
    // 1000 units is 0.06 and beats the hit, while 40 is 0.04 and leaves the hit to win.
    if (hiddenObject.area > 0 && (!pixelHit || hiddenObject.area / AppGlobal::TouchPolyArea() > NoticeableTouchShare))
    {
        return hiddenObject.id;
    }
    return pixelHit.value_or(otherItem.id);
}

bool PolygonsController::IsIntersect(int topId, int itemId)
{
    // A disallowed id ends the test before Get, so an unknown id throws only when it passes as
    // allowed, as any id does while events are enabled.
    return IsPolygonIdAllowed(topId) && IsIntersect(Cache().Get(topId).Paths(), itemId);
}

bool PolygonsController::IsIntersect(const PolygonPaths& paths, int itemId)
{
    return IsPolygonIdAllowed(itemId) && !clipper.Intersection(Cache().Get(itemId).Paths(), paths).empty();
}

bool PolygonsController::IsIntersectWithTouch(Vector2 position, int itemId)
{
    UpdateTouchPoly(position);
    return IsIntersect(touchPoly, itemId);
}

bool PolygonsController::IsIntersectExt(int topId, int itemId)
{
    return IsIntersect(topId, itemId) || IsIntersectWithPointer(itemId);
}

bool PolygonsController::IsIntersectExt(const PolygonPaths& paths, int itemId)
{
    return IsIntersect(paths, itemId) || IsIntersectWithPointer(itemId);
}

bool PolygonsController::IsIntersectWithPointer(int itemId)
{
    const auto* input = InputManager::Instance();
    if (!input)
    {
        return false;
    }
    const auto& event = input->CurrentEvent();
    // For a drop, the position recorded with the DragEnd event is tested instead of the pointer's
    // present one.
    const bool dropped = event.ContainsEvent(InputManagerEvent::DragEnd);
    return IsIntersectWithTouch(dropped ? event.GetPosition(InputManagerEvent::DragEnd) : input->PointerPosition(),
                                itemId);
}
} // namespace OrvelEngine
