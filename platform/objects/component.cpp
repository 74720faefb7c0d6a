/*
 * Sets a component's flags and passes the news on to the World, which acts on it.
 */
#include "platform/objects/component.h"

#include "platform/objects/world.h"

namespace Platform
{

Component::Component() : id(World::Get().NextId()) {}

void Component::SetEnabled(bool value)
{
    enabled = value;
    // Until the component is created, only the flag is kept.
    if (created)
    {
        World::Get().Refresh(*this);
    }
}

void Component::Destroy()
{
    if (!std::exchange(marked, true))
    {
        World::Get().MarkForDestruction(*this);
    }
}

std::string Component::ToString() const
{
    return (node ? node->Name() : "") + " (" + Object::ToString() + ")";
}

} // namespace Platform
