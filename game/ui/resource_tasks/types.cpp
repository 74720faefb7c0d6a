/*
 * Registers the scroll layout component as a type through a single free function.
 */
#include "game/ui/resource_tasks/types.h"

#include "game/ui/resource_tasks/resource_task_rect_layout.h"
#include "platform/types/type.h"

namespace Game::Helpers
{

void RegisterResourceTaskTypes()
{
    RegisterType<RectLayout::ResourceTaskRectLayout>();
}

} // namespace Game::Helpers
