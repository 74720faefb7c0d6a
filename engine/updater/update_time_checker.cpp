/*
 * Describes the two waiting-period interfaces to the type system, each member under its own name.
 * IsTimeToUpdate is registered as a property, while CanSkip is a method, since asking it can start
 * the window.
 */
#include "engine/updater/update_time_checker.h"

#include "platform/types/type.h"

namespace OrvelEngine::UpdateSystem
{

void IUpdateTimeChecker::Describe(Type<IUpdateTimeChecker>& type)
{
    type.Property("IsTimeToUpdate", &IUpdateTimeChecker::IsTimeToUpdate)
        .Method("RenewLastUpdateTime", &IUpdateTimeChecker::RenewLastUpdateTime)
        .Method("ResetLastUpdateTime", &IUpdateTimeChecker::ResetLastUpdateTime);
}

void IAppUpdateSkipTimeChecker::Describe(Type<IAppUpdateSkipTimeChecker>& type)
{
    type.Method("CanSkip", &IAppUpdateSkipTimeChecker::CanSkip)
        .Method("RenewTime", &IAppUpdateSkipTimeChecker::RenewTime)
        .Method("ResetTime", &IAppUpdateSkipTimeChecker::ResetTime);
}

} // namespace OrvelEngine::UpdateSystem
