/*
 * Raycasts the UI at the pointer's position. The yes-or-no answer is cached until reset, while the
 * full list is gathered anew on each call into one reused vector.
 */
#include "engine/input/ui_raycast_provider.h"

#include "platform/input/input.h"
#include "platform/ui/events/event_system.h"

namespace OrvelEngine::InputSystem
{

bool UiRaycastProvider::HasPointerOverUIObject()
{
    if (!cachedAnswer)
    {
        cachedAnswer = EventSystem::RaycastTopmost(Input::PointerPosition()).node != nullptr;
    }
    return *cachedAnswer;
}

const std::vector<RaycastResult>& UiRaycastProvider::GetRaycastResults()
{
    EventSystem::RaycastAll(Input::PointerPosition(), results);
    return results;
}

} // namespace OrvelEngine::InputSystem
