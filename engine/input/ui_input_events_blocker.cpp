/*
 * Publishes the pointer input switch as a readable and writable property, and reports an error on
 * creation if no canvas group is set.
 */
#include "engine/input/ui_input_events_blocker.h"

#include "platform/core/console.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

void IInputEventsBlocker::Describe(Type<IInputEventsBlocker>& type)
{
    type.Property("EventsEnabled", &IInputEventsBlocker::EventsEnabled, &IInputEventsBlocker::SetEventsEnabled);
}

void UiInputEventsBlocker::Describe(Type<UiInputEventsBlocker>& type)
{
    // Registering the field lets the type system reach the private rootCanvasGroup, which no
    // method of this class assigns.
    type.Base<Component>().Base<IInputEventsBlocker>().Field("rootCanvasGroup", &UiInputEventsBlocker::rootCanvasGroup);
}

void UiInputEventsBlocker::OnCreate()
{
    if (!rootCanvasGroup)
    {
        Console::Error("UiInputEventsBlocker. Please setup root canvas group.");
    }
}

} // namespace OrvelEngine::UI
