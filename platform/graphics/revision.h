#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/screen_changes.h"

namespace Platform
{

/// Stamps a state of a mesh, texture or material. No stamp is given out twice, so equal stamps mean the same object
/// in the same state, and the renderer can compare two frames without holding on to anything. A new stamp is a change
/// that the screen may show.
using Revision = std::uint64_t;

inline Revision NextRevision()
{
    static std::atomic<Revision> last = 0;
    ScreenChanges::Mark();
    return ++last;
}

} // namespace Platform
