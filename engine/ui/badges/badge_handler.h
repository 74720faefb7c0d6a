#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/object.h"

#include <string>

namespace OrvelEngine::UI::Badges
{

class IBadge;

/// The stored counters that tell the player something new waits behind a button. A view shows the one of its name.
class IBadgeHandler : public virtual Object
{
public:
    virtual void RegisterBadge(IBadge& badge) = 0;
    virtual void UnregisterBadge(IBadge& badge) = 0;
    virtual void SetBadgeStatus(const std::string& badgeName, int value) = 0;
    /// Adds to the stored value.
    virtual void UpdateBadgeStatus(const std::string& badgeName, int delta) = 0;
    virtual void ResetAll() = 0;
    /// For a view whose value has changed.
    virtual void OnUpdateBadge(IBadge& badge) = 0;
};

} // namespace OrvelEngine::UI::Badges
