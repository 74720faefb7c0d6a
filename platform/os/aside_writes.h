#pragma once

#include "platform/os/files.h"
#include "platform/routines/completion.h"

/// Whole-file replacements whose syncs do not hold up the game's thread.
namespace Platform::Files
{

/// Replaces the file as WriteAtomically does, without waiting for the device: the new content is in place when it
/// returns, so a process that is killed loses nothing, and a thread of its own then syncs the file and its folder. The
/// completion comes on the main thread once both are on the disk, or with the failure; whatever must survive a loss of
/// power waits for it. Missing folders are created.
Completion<Result<>> WriteAtomicallyAside(const Path& path, std::string_view bytes, Access access = Access::Default);
/// Logs a warning when a write aside fails, at once or at its sync. From the main thread.
void WarnIfFails(const Completion<Result<>>& write);
/// Blocks until every file written aside before is on the disk, as the program's end does.
void FlushAsideWrites();

} // namespace Platform::Files
