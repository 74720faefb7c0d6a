#pragma once

#include "platform/routines/completion.h"

namespace Platform
{
enum class DependencyStatus
{
    Available,
    Unavailable,
};

/// Whether the SDK behind analytics and remote configuration has what it needs. The desktop's is a local one, which
/// needs nothing.
inline Completion<DependencyStatus> CheckAndFixSdkDependencies()
{
    Completion<DependencyStatus> status;
    status.Complete(DependencyStatus::Available);
    return status;
}
} // namespace Platform
