/*
 * Passes the two ends of a scene's start-up to the IScenesManager in the container, the begin
 * marker when it is created and the end marker when it starts.
 */
#include "engine/scenes/manager/scene_markers.h"

#include "engine/core/container.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
void ScenesManagerHelperBegin::Describe(Type<ScenesManagerHelperBegin>& type)
{
    type.Base<Component>();
}

void ScenesManagerHelperBegin::OnCreate()
{
    GetNode().SetActive(false);
    // With no manager registered, nothing here switches the root on again.
    if (auto* scenes = Container::Get<IScenesManager>())
    {
        scenes->SceneInitBegin(*this);
    }
}

void ScenesManagerHelperEnd::Describe(Type<ScenesManagerHelperEnd>& type)
{
    type.Base<Component>();
}

void ScenesManagerHelperEnd::OnStart()
{
    if (auto* scenes = Container::Get<IScenesManager>())
    {
        scenes->SceneInitEnd(*this);
    }
}
} // namespace OrvelEngine
