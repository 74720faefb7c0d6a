#pragma once

#include "engine/core/events.h"
#include "engine/input/ui_input_events_blocker.h"
#include "engine/scenes/hittest/polygons_cache.h"

#include <optional>
#include <set>

namespace OrvelEngine
{
namespace InputSystem
{
struct DragEventData;
}

/// A location in which the player searches for objects. A touch near one of those prefers it to other items.
class IHoLocation : public virtual Object
{
public:
    virtual bool IsObjectToFind(int id) const = 0;
};

/// On a scene's root: turns clicks and drags into events with the id of the touched polygon. A touch is as wide as a
/// fingertip, so a near miss still counts.
class PolygonsController final : public Component, public UI::IInputEventsBlocker
{
public:
    static constexpr int NoPolygon = -1;

    static void Describe(Type<PolygonsController>& type);

    Events::OrvelEvent<int> onClickEvent;
    Events::OrvelEvent<int> onDragBeginEvent;
    Events::OrvelEvent<int> onDragEndEvent;

    /// While false, only the polygons named by SetAllowedPolygonNames react. Setting true forgets those.
    bool EventsEnabled() const override { return eventsEnabled; }
    void SetEventsEnabled(bool value) override;
    /// `onEvent` runs before each event of an allowed polygon. False when no polygon has one of the names.
    bool SetAllowedPolygonNames(Callback<void()> onEvent, const std::vector<std::string>& names);
    bool IsPolygonIdAllowed(int id) const { return eventsEnabled || allowedIds.contains(id); }

    int CalcTouchedItem(Vector2 position);
    bool IsActiveHo(int id) const;

    /// The intersection tests throw for an id that is not in the cache.
    bool IsIntersect(int topId, int itemId);
    bool IsIntersect(const PolygonPaths& paths, int itemId);
    bool IsIntersectWithTouch(Vector2 position, int itemId);
    /// Whether the item meets either the polygon or the player's finger.
    bool IsIntersectExt(int topId, int itemId);
    bool IsIntersectExt(const PolygonPaths& paths, int itemId);

    PolygonsCache& Cache() const;

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A polygon under the finger, with the part of it that is both visible and touched.
    struct CheckedLayer
    {
        const PolygonData* polygon;
        PolygonPaths paths;
    };

    void Click(Vector2 position);
    void DragBegin(const InputSystem::DragEventData& drag);
    void DragEnd(Vector2 position);
    void InvokeInputEvent(int id, Events::OrvelEvent<int>& event);

    void UpdateTouchPoly(Vector2 position);
    void CollectTouchedLayers(Vector2 position);
    std::vector<int> PixelHits(Vector2 position);
    int ChooseByOverlap(std::optional<int> pixelHit);
    bool IsIntersectWithPointer(int itemId);

    PolygonClipper clipper;
    std::vector<CheckedLayer> checkedLayers;
    PolygonPaths touchPoly;
    bool eventsEnabled = true;
    std::set<int> allowedIds;
    Callback<void()> onEventWithAllowedItem;
};
} // namespace OrvelEngine
