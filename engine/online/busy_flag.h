#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

namespace OrvelEngine::Services
{

/// Raises a flag of `owner` for as long as it lives, so that a routine stopped in mid-wait still lowers it. A routine
/// outlives its owner until the next frame, so the flag is touched only while the owner is there.
class BusyFlag
{
public:
    BusyFlag(const Object& owner, bool& flag) : owner(&owner), flag(flag) { flag = true; }
    ~BusyFlag()
    {
        if (owner)
        {
            flag = false;
        }
    }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    Ref<const Object> owner;
    bool& flag;
};

} // namespace OrvelEngine::Services
