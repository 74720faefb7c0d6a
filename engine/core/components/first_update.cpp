#include "engine/core/components/first_update.h"

#include "platform/core/guarded.h"
#include "platform/types/type.h"

#include <vector>

namespace OrvelEngine
{
namespace
{

std::vector<Ref<IFirstUpdateAfterEnable>> objList;

bool TakeOffList(const IFirstUpdateAfterEnable* instance)
{
    return std::erase_if(objList, [instance](const auto& listed) { return listed.Get() == instance; }) > 0;
}

} // namespace

void FirstUpdateEventSender::OnEnableEvent(IFirstUpdateAfterEnable& instance)
{
    TakeOffList(&instance);
    objList.emplace_back(&instance);
}

void FirstUpdateEventSender::OnDisableEvent(IFirstUpdateAfterEnable& instance)
{
    TakeOffList(&instance);
}

void FirstUpdateEventSender::OnUpdate()
{
    // Over a copy, because a call may enable or disable other objects.
    for (const Ref<IFirstUpdateAfterEnable>& instance : std::vector(objList))
    {
        if (TakeOffList(instance) && instance)
        {
            Guarded([&instance] { instance->FirstUpdateAfterEnable(); });
        }
    }
}

void FirstUpdateEventSender::Describe(Type<FirstUpdateEventSender>& type)
{
    type.Base<Component>();
}

} // namespace OrvelEngine
