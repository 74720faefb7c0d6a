/*
 * Stamps the start and end of a load in real seconds; MarkLoaded alone sets the loaded flag, and
 * MarkLoadStarted leaves it as it was.
 */
#include "engine/resources/resource.h"

#include "platform/time/clock.h"

namespace OrvelEngine::ResourceSystem
{

ResourceBase::ResourceBase(ResourceType type, std::string key) : type(type), key(std::move(key)) {}

void ResourceBase::MarkLoadStarted(bool async)
{
    asyncMode = async;
    loadStartTime = static_cast<float>(Clock::RealSeconds());
}

void ResourceBase::MarkLoaded()
{
    loaded = true;
    loadEndTime = static_cast<float>(Clock::RealSeconds());
}

} // namespace OrvelEngine::ResourceSystem
