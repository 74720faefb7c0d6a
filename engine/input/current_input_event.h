#pragma once

#include "engine/input/input_events.h"

#include <array>
#include <optional>

namespace OrvelEngine::InputSystem
{

enum class InputManagerEvent : std::int32_t
{
    None = 0,
    DragBegin = 1,
    Drag = 2,
    DragEnd = 4,
    Click = 8,
    DoubleClick = 16,
    PointerDown = 32,
    PointerPressed = 64,
    PointerUp = 128,
    PinchBegin = 256,
    Pinch = 512,
    PinchEnd = 1024,
};

constexpr InputManagerEvent operator|(InputManagerEvent a, InputManagerEvent b)
{
    return static_cast<InputManagerEvent>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

/// The gestures of the present frame, over UI or not, for code that polls.
class ICurrentInputEvent : public virtual Object
{
public:
    static void Describe(Type<ICurrentInputEvent>& type);

    /// True when any of the flags happened.
    virtual bool ContainsEvent(InputManagerEvent type) const = 0;
    virtual bool HasEvents() const = 0;
    /// For a single flag that happened; anything else logs an error and gives (0, 0).
    virtual Vector2 GetScreenPosition(InputManagerEvent type) const = 0;
    virtual Vector2 GetPosition(InputManagerEvent type) const = 0;
    virtual const std::optional<DragEventData>& GetDragEventData() const = 0;
    virtual const std::optional<PinchEventData>& GetPinchEventData() const = 0;
    virtual bool HasPointerOverUi() const = 0;
};

/// The snapshot as a provider fills it.
class CurrentInputEvent final : public ICurrentInputEvent
{
public:
    static void Describe(Type<CurrentInputEvent>& type);

    /// Clears the flags but keeps the drag and pinch records.
    void Initialize(bool hasPointerOverUi);
    void AddEvent(InputManagerEvent type, Vector2 screenPosition);
    void AddDragEvent(const DragEventData& record);
    void AddPinchEvent(const PinchEventData& record);
    /// Clears everything, if anything happened.
    void Reset();

    bool ContainsEvent(InputManagerEvent type) const override;
    bool HasEvents() const override { return flags != InputManagerEvent::None; }
    Vector2 GetScreenPosition(InputManagerEvent type) const override { return PlaceOf(type).screen; }
    Vector2 GetPosition(InputManagerEvent type) const override { return PlaceOf(type).world; }
    const std::optional<DragEventData>& GetDragEventData() const override { return drag; }
    const std::optional<PinchEventData>& GetPinchEventData() const override { return pinch; }
    bool HasPointerOverUi() const override { return overUi; }
    std::string ToString() const override;

private:
    static constexpr int FlagCount = 11;

    struct Place
    {
        Vector2 screen;
        Vector2 world;
    };

    void Add(InputManagerEvent type, Place place);
    Place PlaceOf(InputManagerEvent type) const;

    InputManagerEvent flags = InputManagerEvent::None;
    std::optional<DragEventData> drag;
    std::optional<PinchEventData> pinch;
    bool overUi = false;
    std::array<Place, FlagCount> places;
};

} // namespace OrvelEngine::InputSystem
