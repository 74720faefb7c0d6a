#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine::UI
{

/// The switches of the floating "+N" popups. The service is optional.
class IPopupRewardsHandler : public virtual Object
{
public:
    static void Describe(Type<IPopupRewardsHandler>& type);

    /// Rewards that come meanwhile get no popup.
    virtual bool Disabled() const = 0;
    virtual void SetDisabled(bool value) = 0;
    /// Rewards that come meanwhile get theirs afterwards.
    virtual bool Wait() const = 0;
    virtual void SetWait(bool value) = 0;

    /// These two push and pop `Disabled`.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
};

} // namespace OrvelEngine::UI
