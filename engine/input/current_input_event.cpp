/*
 * Keeps a frame's gestures as bit flags, with a screen and world place for each flag. The Add
 * methods store the place under the index of the flag's bit and then set the flag. Clearing drops
 * the flags but leaves the places, so a place means something only while its flag is set, which
 * PlaceOf checks.
 */
#include "engine/input/current_input_event.h"

#include "platform/core/console.h"
#include "platform/types/type.h"

#include <bit>

namespace OrvelEngine::InputSystem
{

namespace
{

// Unsigned, because the functions of <bit> used below accept no signed type.
std::uint32_t BitsOf(InputManagerEvent flags)
{
    return static_cast<std::uint32_t>(flags);
}

// None has no bit to match in the loop, so the last line names it. The value 9 lists DragBegin and
// Click.
std::string NamesOf(InputManagerEvent flags)
{
    std::string names;
    for (const InputManagerEvent flag : EnumValues<InputManagerEvent>())
    {
        if (BitsOf(flags) & BitsOf(flag))
        {
            names += (names.empty() ? "" : ", ") + EnumName(flag);
        }
    }
    return names.empty() ? EnumName(flags) : names;
}

} // namespace

void ICurrentInputEvent::Describe(Type<ICurrentInputEvent>& type)
{
    type.Method("ContainsEvent", &ICurrentInputEvent::ContainsEvent)
        .Method("HasEvents", &ICurrentInputEvent::HasEvents)
        .Method("GetScreenPosition", &ICurrentInputEvent::GetScreenPosition)
        .Method("GetPosition", &ICurrentInputEvent::GetPosition)
        .Property("DragEventData", &ICurrentInputEvent::GetDragEventData)
        .Property("PinchEventData", &ICurrentInputEvent::GetPinchEventData)
        .Property("HasPointerOverUi", &ICurrentInputEvent::HasPointerOverUi);
}

void CurrentInputEvent::Describe(Type<CurrentInputEvent>& type)
{
    type.Base<ICurrentInputEvent>();
}

void CurrentInputEvent::Initialize(bool hasPointerOverUi)
{
    flags = InputManagerEvent::None;
    overUi = hasPointerOverUi;
}

void CurrentInputEvent::AddEvent(InputManagerEvent type, Vector2 screenPosition)
{
    Add(type, {screenPosition, ToWorld(screenPosition)});
}

void CurrentInputEvent::AddDragEvent(const DragEventData& record)
{
    // The record worked out its world position when it was made, so it isn't converted again.
    Add(InputManagerEvent::Drag, {record.ScreenPosition, record.Position});
    drag = record;
}

void CurrentInputEvent::AddPinchEvent(const PinchEventData& record)
{
    Add(InputManagerEvent::Pinch, {record.CenterScreenPosition, record.Center});
    pinch = record;
}

void CurrentInputEvent::Reset()
{
    if (!HasEvents())
    {
        return;
    }
    Initialize(false);
    drag.reset();
    pinch.reset();
}

bool CurrentInputEvent::ContainsEvent(InputManagerEvent type) const
{
    return (BitsOf(flags) & BitsOf(type)) != 0;
}

std::string CurrentInputEvent::ToString() const
{
    return "type: " + NamesOf(flags) + ", overUI: " + (overUi ? "True" : "False") +
           (drag ? ", drag: " + drag->ToString() : "") + (pinch ? ", pinch: " + pinch->ToString() : "");
}

void CurrentInputEvent::Add(InputManagerEvent type, Place place)
{
    // Takes a single flag: Click is 8, so its index is 3, and PinchEnd, 1024, gets the last one,
    // 10. None would give 32, at which the array's at throws.
    places.at(std::countr_zero(BitsOf(type))) = place;
    flags = flags | type;
}

CurrentInputEvent::Place CurrentInputEvent::PlaceOf(InputManagerEvent type) const
{
    // Several flags have no common place, and an unset flag may still hold one from an earlier
    // frame.
    if (std::has_single_bit(BitsOf(type)) && ContainsEvent(type))
    {
        return places.at(std::countr_zero(BitsOf(type)));
    }
    Console::Error("CurrentInputEvent: Can't get screen position for event " + NamesOf(type));
    return {};
}

} // namespace OrvelEngine::InputSystem
