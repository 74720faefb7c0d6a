#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/object.h"

namespace OrvelEngine::UI
{

/// The switch of the floating "+N" pop-ups. It is optional: use `Container::TryGet`.
class IPopupRewardsHandler : public virtual Object
{
public:
    virtual bool Disabled() const = 0;
    virtual void SetDisabled(bool value) = 0;
    virtual bool Wait() const = 0;
    virtual void SetWait(bool value) = 0;
    /// Pushes the `Disabled` flag on a stack, and pops it back.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
};

} // namespace OrvelEngine::UI
