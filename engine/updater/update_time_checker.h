#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

/// The two waiting periods of the update policy, kept where they survive restarts. The game supplies them.
namespace OrvelEngine::UpdateSystem
{

/// Whether enough time has passed since the last completed content check.
class IUpdateTimeChecker : public virtual Object
{
public:
    virtual bool IsTimeToUpdate() const = 0;
    virtual void RenewLastUpdateTime() = 0;
    virtual void ResetLastUpdateTime() = 0;

    static void Describe(Type<IUpdateTimeChecker>& type);
};

/// Whether the player may still put off a newer application version.
class IAppUpdateSkipTimeChecker : public virtual Object
{
public:
    /// Starts the window when none was started.
    virtual bool CanSkip() = 0;
    virtual void RenewTime() = 0;
    virtual void ResetTime() = 0;

    static void Describe(Type<IAppUpdateSkipTimeChecker>& type);
};

} // namespace OrvelEngine::UpdateSystem
