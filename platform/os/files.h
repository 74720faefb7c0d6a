#pragma once

#include "platform/time/date_time.h"
#include "platform/types/result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// File operations that report failures instead of throwing. Error texts name the path.
namespace Platform::Files
{

using Path = std::filesystem::path;

enum class Access
{
    Default,
    OwnerOnly,
};

bool IsFile(const Path& path);
bool IsFolder(const Path& path);
std::optional<int64_t> Size(const Path& path);
/// In UTC.
std::optional<DateTime> LastWriteTime(const Path& path);

/// The file's bytes, unchanged.
Result<std::string> ReadText(const Path& path);
Result<std::vector<uint8_t>> ReadBytes(const Path& path);

/// Replaces the file so that a crash or power loss leaves either the old content or the new, never a
/// mixture. Missing folders are created. Success means the new content is on the disk; a failure leaves the old
/// content, except one to sync the folder after the rename, when the new content is in place but a loss of power may
/// still undo it.
Result<> WriteAtomically(const Path& path, std::string_view bytes, Access access = Access::Default);
/// The tails of the temporary files that atomic writes make beside their files, as "NAME.PID-SERIAL" and the tail.
inline constexpr std::string_view AtomicTemporaryTail = ".atomic.tmp";
inline constexpr std::string_view AsideTemporaryTail = ".aside.tmp";
/// Removes the temporary files that atomic writes of processes which have ended left in `folder`, once in a run for
/// each folder; those of a writer that still runs stay. Each atomic write calls it for its folder.
void SweepLeftTemporaries(const Path& folder);
/// A plain write, for files that can be lost. Missing folders are created.
Result<> Write(const Path& path, std::string_view bytes);
Result<> Append(const Path& path, std::string_view bytes);

/// Creates the folder and its parents; succeeds when it exists.
Result<> CreateFolder(const Path& path);
/// Removes a file, or a folder with all it holds; succeeds when there is nothing to remove.
Result<> Remove(const Path& path);
/// Both replace an existing target file.
Result<> Move(const Path& from, const Path& to);
Result<> Copy(const Path& from, const Path& to);

/// Full paths sorted by name; empty for a missing folder.
std::vector<Path> ListFiles(const Path& folder, bool recursive = false);
std::vector<Path> ListFolders(const Path& folder);

/// Whether a name from outside (an archive entry, a catalogue) stays inside the folder it is joined to.
bool IsSafeRelativePath(std::string_view name);

/// Bytes available on the storage that holds the path, or would hold it.
std::optional<int64_t> FreeSpace(const Path& path);

} // namespace Platform::Files
