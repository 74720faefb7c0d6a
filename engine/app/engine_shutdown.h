#pragma once

namespace OrvelEngine
{
/// What follows the root's destruction: cancels pending tasks, disposes the services, ends the singletons and unloads
/// every resource. A new root can start afterwards.
void ReleaseEngine();

/// The same, and forgets what a soft restart keeps, as the end of the process would.
void ResetEngine();
} // namespace OrvelEngine
