#pragma once

#include "platform/os/files.h"
#include "platform/routines/completion.h"

/// Whole-file replacements whose syncs do not hold up the game's thread.
namespace Platform::Files
{

/// Replaces the file as WriteAtomically does, without waiting for the device: the new content is written to a
/// temporary file beside it, and a thread of its own syncs that, renames it over the file and syncs the folder, so that
/// a loss of power leaves the old content or the new, never a part. The file operations of this process see the new
/// content at once (they wait for it), and the completion comes on the main thread once it is on the disk, or with
/// the failure, which leaves the old content in place unless only the folder's sync failed after the rename; whatever
/// must survive a kill or a loss of power waits for it.
/// Missing folders are created.
Completion<Result<>> WriteAtomicallyAside(const Path& path, std::string_view bytes, Access access = Access::Default);
/// Logs a warning when a write aside fails, at once or at its sync. From the main thread.
void WarnIfFails(const Completion<Result<>>& write);
/// Blocks until every file written aside before is on the disk, as the program's end does.
void FlushAsideWrites();
/// Blocks until what was written aside to `path`, or to a file under it, is in place, however the path is spelt.
void WaitForAsideWrites(const Path& path);

} // namespace Platform::Files
